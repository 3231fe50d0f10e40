// The host's own services: settings that survive a restart, variables, the
// language service (identity, dictionary, never past its buffer), the module
// registry of the host object and the main module's command record.
#include <windows.h>

#include <cwctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "module/AppModuleZelvio.h"
#include "host/HostApp.h"
#include "host/TextFile.h"
#include "media/TransitionEffects.h"

namespace {

// A file name of its own in the temporary folder, removed afterwards.
class CTempFile {
public:
    // Only makes up a name and clears whatever has it; no file exists until the code under test
    // writes one. The tick count moves in steps of several milliseconds, so two objects made in a
    // row need different stems to get different files.
    explicit CTempFile(const wchar_t* stem) {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        m_path.Format(L"%s%s-%lu-%lu.txt", folder, stem, GetCurrentProcessId(), GetTickCount());
        DeleteFileW(m_path);
    }
    ~CTempFile() { DeleteFileW(m_path); }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// Also expects S_OK for a name that was never set: a missing setting reads as an empty text and
// not as an error.
CString GetSetting(IAppSettings& settings, const wchar_t* name) {
    wchar_t buffer[260] = {};
    EXPECT_EQ(S_OK, settings.GetString(name, buffer, 260, 0));
    return buffer;
}

TEST(HostSettings, SurviveARestartOfTheHost) {
    CTempFile file(L"zelvio-settings");
    {
        // The inner block ends this object before the next one is made, so what the second knows
        // can only come from the file.
        CHostServicesModule services(file.Path());
        EXPECT_EQ(CString(), GetSetting(services, L"LastOpenPath"));
        EXPECT_EQ(S_OK, services.SetString(L"LastOpenPath", L"C:\\Videos\\Holiday", 0));
        // The equals sign, the percent sign, the backslash at the end and the line break below are
        // characters that a file of name=value lines has to keep apart from its own marks.
        EXPECT_EQ(S_OK, services.SetString(L"CurrentSkinPath", L"D:\\skins\\blue=dark%\\", 0));
        EXPECT_EQ(S_OK, services.SetString(L"AppName", L"Line one\r\nline two", 0));
        // Setting names ignore case, so this replaces the first value and the restart must bring
        // back the later one.
        EXPECT_EQ(S_OK, services.SetString(L"lastopenpath", L"C:\\Videos\\Later", 0));  // same setting
    }
    CHostServicesModule restarted(file.Path());
    EXPECT_EQ(CString(L"C:\\Videos\\Later"), GetSetting(restarted, L"LastOpenPath"));
    EXPECT_EQ(CString(L"D:\\skins\\blue=dark%\\"), GetSetting(restarted, L"CurrentSkinPath"));
    EXPECT_EQ(CString(L"Line one\r\nline two"), GetSetting(restarted, L"AppName"));
}

TEST(HostSettings, CutValuesToTheCallersBufferAndRefuseBadArguments) {
    CTempFile file(L"zelvio-settings");
    CHostServicesModule services(file.Path());
    services.SetString(L"SkinPath", L"0123456789", 0);
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    // The size counts the terminating null: 4 leaves room for "012". The fifth character is a
    // guard that must stay x.
    EXPECT_EQ(S_OK, services.GetString(L"SkinPath", small, 4, 0));
    EXPECT_STREQ(L"012", small);
    EXPECT_EQ(L'x', small[4]);
    EXPECT_EQ(E_INVALIDARG, services.GetString(nullptr, small, 4, 0));
    EXPECT_EQ(E_POINTER, services.GetString(L"SkinPath", nullptr, 4, 0));
    EXPECT_EQ(E_INVALIDARG, services.SetString(nullptr, L"a", 0));
    // A null value is allowed, unlike a null name, and leaves the setting empty.
    EXPECT_EQ(S_OK, services.SetString(L"SkinPath", nullptr, 0));
    EXPECT_EQ(CString(), GetSetting(services, L"SkinPath"));
}

TEST(HostVariables, AreKeptForTheRunOnly) {
    CTempFile file(L"zelvio-settings");
    CHostServicesModule services(file.Path());
    // Starts with an x, so the empty text checked below must have been written by the failed
    // lookup.
    wchar_t buffer[64] = {L'x'};
    // An unknown variable answers S_FALSE, where an unknown setting answers S_OK.
    EXPECT_EQ(S_FALSE, services.GetVariable(L"Job", buffer, 64));
    EXPECT_STREQ(L"", buffer);
    EXPECT_EQ(S_OK, services.SetVariable(L"Job", L"merge"));
    EXPECT_EQ(S_OK, services.GetVariable(L"JOB", buffer, 64));
    EXPECT_STREQ(L"merge", buffer);
    EXPECT_EQ(E_INVALIDARG, services.SetVariable(nullptr, L"x"));
    // The settings file was never created, so the variable has not been written there.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.Path()));
}

class HostLanguage : public testing::Test {
protected:
    // The order of the members matters: they are built from the top and destroyed from the bottom,
    // so the services get a finished settings path and are gone before the two files are deleted.
    // The stems differ so that the two names do too.
    CTempFile settings{L"zelvio-settings"};
    CTempFile dictionary{L"zelvio-language"};
    CHostServicesModule services{settings.Path()};
};

TEST_F(HostLanguage, IsTheIdentityWithoutADictionary) {
    // Buffers for the language calls must have the full kLanguageBufferChars, since the calls take
    // no size and rely on it.
    wchar_t buffer[kLanguageBufferChars] = L"Open Files";
    EXPECT_EQ(S_OK, services.TranslateBuffer(buffer, L"MediaMergeDialog"));
    EXPECT_STREQ(L"Open Files", buffer);
    EXPECT_EQ(S_OK, services.TranslateText(buffer, L"Invalid media file", L"Key1"));
    EXPECT_STREQ(L"Invalid media file", buffer);
    EXPECT_EQ(E_POINTER, services.TranslateBuffer(nullptr, nullptr));
    EXPECT_EQ(E_POINTER, services.TranslateText(nullptr, L"a", nullptr));
}

TEST_F(HostLanguage, TranslatesFromADictionaryWithSections) {
    // Entries above the first section header hold for every caller; those under [ClipDialog] hold
    // for that section and win over the general ones there.
    ASSERT_TRUE(WriteUtf8File(dictionary.Path(), L"# Cancel=a comment, no translation\nOpen Files=Dateien öffnen\n"
                                                 L"[ClipDialog]\nOpen Files=Clip öffnen\nCancel=Abbrechen\n"));
    ASSERT_TRUE(services.LoadDictionary(dictionary.Path()));
    struct SCase {
        const wchar_t* section;
        const wchar_t* text;
        const wchar_t* expected;
    };
    // A section without entries falls back to the general ones, and section names ignore case.
    // Cancel is translated for ClipDialog only, so without a section it stays as it is, and a text
    // with no entry comes back unchanged.
    const SCase cases[] = {
        {L"MediaMergeDialog", L"Open Files", L"Dateien öffnen"},
        {L"clipdialog", L"Open Files", L"Clip öffnen"},
        {nullptr, L"Cancel", L"Cancel"},
        {L"ClipDialog", L"Cancel", L"Abbrechen"},
        {L"ClipDialog", L"Unknown", L"Unknown"},
        {nullptr, L"# Cancel", L"# Cancel"},
    };
    for (const SCase& c : cases) {
        wchar_t buffer[kLanguageBufferChars] = {};
        wcscpy(buffer, c.text);
        services.TranslateBuffer(buffer, c.section);
        EXPECT_STREQ(c.expected, buffer);
    }
    wchar_t buffer[kLanguageBufferChars] = {};
    services.TranslateText(buffer, L"Open Files", nullptr);
    EXPECT_STREQ(L"Dateien öffnen", buffer);
    EXPECT_FALSE(services.LoadDictionary(L"C:\\no\\such\\dictionary.txt"));
}

// The English file the host reads by default gives every transition of the
// slideshow's list a name in words, asked for as the dialog asks (the name is
// its own section).
TEST_F(HostLanguage, TheShippedEnglishNamesEveryTransitionInWords) {
    const CString english = CHostApp::DefaultLanguagePath();
    ASSERT_TRUE(services.LoadDictionary(english)) << english.GetString();
    std::set<std::wstring> names;
    for (const STransitionEffect& effect : g_transitionEffects) {
        wchar_t buffer[kLanguageBufferChars] = {};
        wcscpy(buffer, effect.name);
        EXPECT_EQ(S_OK, services.TranslateBuffer(buffer, effect.name));
        const std::wstring name(buffer);
        // A text without an entry comes back unchanged, so an equal name here means that the file
        // lacks this transition.
        EXPECT_NE(std::wstring(effect.name.GetString()), name);
        EXPECT_FALSE(name.empty());
        for (wchar_t c : name)
            EXPECT_TRUE(iswalpha(c) || c == L' ' || c == L'-') << effect.name.GetString() << ": " << name;
        names.insert(name);
    }
    // A set keeps equal names once, so the sizes agree only if every name is different.
    EXPECT_EQ(static_cast<size_t>(g_transitionEffectCount), names.size()) << "two transitions share a name";
}

TEST_F(HostLanguage, NeverWritesPastItsBuffer) {
    // Both lengths must stay above kLanguageBufferChars, or nothing would be cut. The key is just
    // as long, so the lookup has to work with the whole text and not with a cut one.
    std::wstring longText(5000, L'a');
    std::wstring translation(5000, L'b');
    ASSERT_TRUE(WriteUtf8File(dictionary.Path(), CString((longText + L"=" + translation + L"\n").c_str())));
    ASSERT_TRUE(services.LoadDictionary(dictionary.Path()));
    // One guard character after a buffer of exactly the documented size.
    std::wstring area(kLanguageBufferChars + 1, L'#');
    services.TranslateText(&area[0], longText.c_str(), nullptr);
    // The last character inside the buffer is the terminating null, so kLanguageBufferChars - 1
    // characters of the translation remain.
    EXPECT_EQ(L'\0', area[kLanguageBufferChars - 1]);
    EXPECT_EQ(L'#', area[kLanguageBufferChars]);
    EXPECT_EQ(std::wstring(kLanguageBufferChars - 1, L'b'), std::wstring(area.c_str()));

    // An unterminated buffer is read no further than its size either.
    std::wstring unterminated(kLanguageBufferChars, L'c');
    unterminated += L'#';
    services.TranslateBuffer(&unterminated[0], nullptr);
    // The text filled the buffer to its last character, which is given up for the terminating
    // null.
    EXPECT_EQ(L'\0', unterminated[kLanguageBufferChars - 1]);
    EXPECT_EQ(L'#', unterminated[kLanguageBufferChars]);
}

TEST_F(HostLanguage, TranslatesMenusAndRegisteredWindows) {
    ASSERT_TRUE(WriteUtf8File(dictionary.Path(), L"Delete=Löschen\nPlay=Abspielen\nZelvio=Zelvio DE\n"));
    ASSERT_TRUE(services.LoadDictionary(dictionary.Path()));
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 2, L"Play");
    AppendMenuW(menu, MF_STRING, 1, L"Delete");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Other");
    // The dictionary has no ScrapList section, so the general entries apply, in the submenu as
    // well.
    EXPECT_EQ(S_OK, services.TranslateMenu(menu, L"ScrapList"));
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"Löschen", text);
    // Position 2, because the separator counts as position 1. Other has no entry and keeps its
    // text.
    GetMenuStringW(menu, 2, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"Other", text);
    GetMenuStringW(sub, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"Abspielen", text);
    // Destroys the submenu too, since it is attached to this menu.
    DestroyMenu(menu);

    HWND window = CreateWindowExW(0, L"STATIC", L"Zelvio", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    HWND child = CreateWindowExW(0, L"STATIC", L"Play", WS_CHILD, 0, 0, 5, 5, window, nullptr, nullptr, nullptr);
    // Registering translates the window's title and its child's text at once, so both can be read
    // straight afterwards.
    EXPECT_EQ(S_OK, services.RegisterWindow(window, L"ClipDialog"));
    GetWindowTextW(window, text, 64);
    EXPECT_STREQ(L"Zelvio DE", text);
    GetWindowTextW(child, text, 64);
    EXPECT_STREQ(L"Abspielen", text);
    EXPECT_EQ(1u, services.RegisteredWindows().size());
    DestroyWindow(window);
    EXPECT_EQ(E_INVALIDARG, services.RegisterWindow(nullptr, L"x"));
}

TEST(HostObject, AnswersRegisteredModulesByGuid) {
    CTempFile file(L"zelvio-settings");
    CHostApp host(file.Path());
    IUnknown* module = nullptr;
    ASSERT_EQ(S_OK, host.GetModule(CLSID_HostServicesModule, &module));
    void* settings = nullptr;
    EXPECT_EQ(S_OK, module->QueryInterface(IID_IAppSettings, &settings));
    // The services object has several interfaces, each of which may lie at its own address inside
    // it. The cast picks the address that belongs to IAppSettings; comparing with the plain
    // object's address could fail.
    EXPECT_EQ(static_cast<IAppSettings*>(&host.Services()), settings);
    for (const GUID* iid : {&IID_IAppLanguage, &IID_IAppVariables}) {
        void* part = nullptr;
        EXPECT_EQ(S_OK, module->QueryInterface(*iid, &part));
    }
    ASSERT_EQ(S_OK, host.GetModule(CLSID_HostMainModule, &module));
    void* part = nullptr;
    EXPECT_EQ(S_OK, module->QueryInterface(IID_ICommandExecutive, &part));
    EXPECT_EQ(S_OK, module->QueryInterface(IID_IVantorAppModuleUICtrl, &part));
    // The main module does not answer for interfaces that belong to the services module.
    EXPECT_EQ(E_NOINTERFACE, module->QueryInterface(IID_IAppSettings, &part));

    ASSERT_EQ(S_OK, host.GetModule(CLSID_SnapshotModule, &module));
    EXPECT_EQ(S_OK, module->QueryInterface(IID_ISnapshotService, &part));
    EXPECT_EQ(static_cast<ISnapshotService*>(&host.Snapshots()), part);

    const GUID unknown = {0x1c0ffee1, 0x1234, 0x4321, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Set to something other than null, so that the check below shows GetModule clearing the
    // result when it fails.
    module = reinterpret_cast<IUnknown*>(&host);
    EXPECT_EQ(E_NOINTERFACE, host.GetModule(unknown, &module));
    EXPECT_EQ(nullptr, module);
    EXPECT_EQ(E_POINTER, host.GetModule(CLSID_HostMainModule, nullptr));
    host.UnregisterModule(CLSID_HostMainModule);
    EXPECT_FALSE(host.IsRegistered(CLSID_HostMainModule));
}

TEST(HostObject, MainModuleRecordsTheMergeDialogClose) {
    CTempFile file(L"zelvio-settings");
    CHostApp host(file.Path());
    CAppModuleZelvio module;
    // The module reaches the main module through its host, so the host must be set before the
    // notification is sent.
    module.SetHost(&host);
    module.NotifyMergeDlgClose(TRUE, 7);
    std::vector<SReceivedCommand> received = host.MainModule().ReceivedCommands();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(CString(L"OnMergeDlgClose"), received[0].name);
    EXPECT_TRUE(received[0].hasParam);
    // The two arguments arrive separately, TRUE as m_value and 7 as m_data, so a swap would show.
    EXPECT_EQ(TRUE, received[0].param.m_value);
    EXPECT_EQ(7, received[0].param.m_data);
}

TEST(HostObject, HasAVisibleMainWindow) {
    CTempFile file(L"zelvio-settings");
    CHostApp host(file.Path());
    HWND window = host.MainWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    // Asking again gives the same window and does not make a second one.
    EXPECT_EQ(window, host.MainWindow());
}

}  // namespace
