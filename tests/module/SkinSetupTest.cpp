// Where a view finds its skin, as a table over the host's settings and the marker
// file, and views opened on skins that are missing or broken.
#include <windows.h>

#include <gtest/gtest.h>

#include "module/ViewFactory.h"
#include "skin/controls/BitmapBtn.h"
#include "dialogs/DialogTemplates.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/SkinSetup.h"
#include "tests/support/SkinTestUtil.h"
#include "tests/support/ViewTestDoubles.h"

using namespace viewtest;

namespace {

// Every row runs with its own temporary module folder and its own fake settings, so a value or
// marker file of one row cannot reach the next.
TEST(SkinPathResolution, FromTheHostsSettingsOrTheFolderBesideTheModule) {
    struct SCase {
        const char* what;
        const wchar_t* setting;      // wide "CurrentSkinPath"; NULL: unset
        const char* setting8;        // 8-bit "CurrentSkinPath" in the marker mode
        bool marker;                 // "multibyte.txt" beside the module
        const wchar_t* expected;     // relative to the module folder when it starts with '+'
        int writes;
    } cases[] = {
        {"setting set", L"D:\\skins\\blue\\", nullptr, false, L"D:\\skins\\blue\\", 0},
        {"setting empty", nullptr, nullptr, false, L"+skins\\default\\", 2},
        {"8-bit setting", nullptr, "E:\\skins\\red\\", true, L"E:\\skins\\red\\", 0},
        {"8-bit setting empty", nullptr, "", true, L"", 0},
    };
    for (const SCase& c : cases) {
        skintest::TempFolder moduleFolder;
        const CString folder = moduleFolder.Folder() + L"\\";
        // The marker is written with no content, so its presence beside the module is what counts.
        // The fake services are put into the same 8-bit mode two lines on.
        if (c.marker) {
            ASSERT_TRUE(skintest::WriteFile(folder + L"multibyte.txt", ""));
        }
        CFakeServices services;
        services.eightBit = c.marker;
        // A NULL in the table leaves the key out, while the "" of the last row is stored as a
        // present but empty 8-bit value. That row expects an empty folder and no writes, where the
        // missing wide setting falls back to the default folder and is written back.
        if (c.setting) services.values[L"CurrentSkinPath"] = c.setting;
        if (c.setting8) services.values8["CurrentSkinPath"] = c.setting8;
        CString expected(c.expected);
        // The temporary folder's name is known only at run time, so the table marks relative
        // paths: "+skins\default\" loses its first character and becomes the module folder
        // followed by "skins\default\".
        if (expected.Left(1) == L"+") expected = folder + expected.Mid(1);
        EXPECT_EQ(expected, nsSkin::ResolveSkinFolder(&services, folder)) << c.what;
        // Fatal on a mismatch, because the checks below index the first two writes. The order
        // matters too: CurrentSkinPath is written before SkinPath, both with the resolved folder.
        ASSERT_EQ(static_cast<size_t>(c.writes), services.writes.size()) << c.what;
        if (c.writes) {
            EXPECT_EQ(L"CurrentSkinPath=" + std::wstring(expected.GetString()), services.writes[0]);
            EXPECT_EQ(L"SkinPath=" + std::wstring(expected.GetString()), services.writes[1]);
        }
    }
    // Without a settings service the answer is an empty path, not the default folder. The 8-bit
    // conversion cuts 400 characters to 259, one below MAX_PATH.
    EXPECT_EQ(L"", nsSkin::ResolveSkinFolder(nullptr, L"C:\\m\\"));
    EXPECT_EQ(259, nsSkin::SkinPathToAnsi(CString(L'a', 400)).GetLength());
}

// Opens the subtitle panel on damaged skins. The fake host offers the settings service but no host
// views, and each test sets or omits CurrentSkinPath before calling Open, which is when the skin
// is looked up.
class BrokenSkinTest : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        host.Add(CLSID_HostServicesModule, static_cast<IAppSettings*>(&services));
        module.SetHost(&host);
    }
    void TearDown() override {
        // Walks a copy of the list, because DestroyView takes views out of the module's own list
        // and would invalidate the iteration.
        for (IVantorAppModuleView* v : std::vector<IVantorAppModuleView*>(module.Views())) module.DestroyView(v);
        // The path is a global that outlives the views; left set, it would carry over into the
        // next test.
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }
    CSkinDialogEx* Open() {
        RECT rect = {0, 0, 300, 200};
        IVantorAppModuleView* view = nullptr;
        // An ASSERT cannot be used in a function that returns a value. On failure the view stays
        // null, the cast below yields null too, and callers check for that.
        EXPECT_EQ(S_OK, module.CreateView(L"SubtitleDialog", parent, &rect, L"", &view));
        Pump();
        return dynamic_cast<CSkinDialogEx*>(view);
    }

    core_test::CFakeHost host;
    CFakeServices services;
    CSpyModule module;
    CTopWindow parent{400, 300};
};

TEST_F(BrokenSkinTest, MissingSkinFolderOpensAPlainViewAndSaysSo) {
    // The setting is not empty, so it is taken as it stands and the default skin is not tried.
    services.values[L"CurrentSkinPath"] = L"C:\\no\\such\\skin\\folder\\";
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(view->SkinFound());
    EXPECT_TRUE(IsWindow(view->GetHwnd()));
    EXPECT_EQ(nullptr, view->FindSkinControl(L"Mute"));
    view->UpdateUI(L"");  // nothing to refresh, nothing breaks
}

TEST_F(BrokenSkinTest, BrokenSkinOpensWithWhatCouldBeRead) {
    skintest::TempFolder skin;
    // Empty keys count differently by section: "2=" ends the button list, so key 3 is not read,
    // while the empty key 1 under TEXTINFO is passed over and LabVPos at key 2 is still found.
    ASSERT_TRUE(skintest::WriteFile(skin.Path(L"skin.ini"),
                                    "[SKININFO]\r\nImageList=nothere.bmp\r\nCursorFileName=nothere.cur\r\n"
                                    "[ENUMS]\r\n1=BROKEN,9,1,-5\r\n"
                                    "[SubtitleDialog]\r\nMain=missing.bmp\r\nWindowtype=zz\r\n"
                                    "TopParam=a,b,c\r\nLeftParam=99999999999,-4,7,,,\r\nOtherColor=red\r\n"
                                    "ResizingMask=nomask.bmp\r\nInitSize=x,y\r\n"
                                    "[SubtitleDialog/BUTTONS]\r\n1=Mute,abc,5,,,\"tip,F,NOMASK,BROKEN,,Cap,NoFont\r\n"
                                    "2=\r\n3=Never,1,1,1,1\r\n"
                                    "[SubtitleDialog/TRACKBARINFO]\r\n1=Slider,,,,,1,2,3,4\r\n"
                                    "[SubtitleDialog/TEXTINFO]\r\n1=\r\n2=LabVPos,,,,,,,,,1,2,30,10,Hello\r\n"
                                    "[SubtitleDialog/PROGRESSINFO]\r\n1=PlayProgress\r\n"
                                    "[SubtitleDialog/STRINGSINFO]\r\n1=\r\n2=Text\r\n"
                                    "[SubtitleDialog/EDITS]\r\n1=Edt,9,9\r\n"
                                    "[SubtitleDialog/LISTBOXS]\r\n1=,x,y,-5,-5,,,,,\r\n"
                                    "[SubtitleDialog/COMBOBOXINFO]\r\n1=Cmb,1,2\r\n2=Find,0,0,50,20,GroupFind,q\r\n"
                                    "[SubtitleDialog/APPVIEWS]\r\n1=NoSuchView,1,2,3,4\r\n"));
    services.values[L"CurrentSkinPath"] = skin.Folder().GetString();
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->SkinFound());
    EXPECT_NE(nullptr, view->FindButton(L"Mute"));
    EXPECT_EQ(nullptr, view->FindButton(L"Never"));  // after the first empty button key
    EXPECT_EQ(nullptr, view->FindSlider(L"Slider"));  // its thumbs do not load
    EXPECT_NE(nullptr, view->FindLabel(L"LabVPos"));
    EXPECT_NE(nullptr, view->FindProgress(L"PlayProgress"));
    EXPECT_EQ(1u, view->m_strings.size());
    // The skin spells it "Edt" and gives just two numbers; the edit is built all the same, and the
    // lookup ignores letter case.
    EXPECT_NE(nullptr, view->FindSkinControl(L"EDT"));
    // An entry with no name, letters for its position and negative sizes still makes a list box.
    EXPECT_EQ(1u, view->m_listBoxes.size());
    EXPECT_EQ(2u, view->m_comboBoxes.size());
    EXPECT_TRUE(view->AppViews().empty());
    // The refresh and the text reload have no results to compare; they must get through controls
    // whose pictures, texts or numbers are missing.
    view->UpdateUI(L"");
    view->Update(nullptr, WM_VIEW_RELOADTEXTS);
}

TEST_F(BrokenSkinTest, EmptySettingFallsBackToTheSkinBesideTheModule) {
    CSkinDialogEx* view = Open();
    ASSERT_NE(nullptr, view);
    // Guards the index below. Each write is recorded as "name=path", and the module's folder
    // differs between machines, so the next check looks for the tail of the path.
    ASSERT_EQ(2u, services.writes.size());
    EXPECT_NE(std::wstring::npos, services.writes[0].find(L"skins\\default\\"));
    // The default skin beside the test program has this panel.
    EXPECT_TRUE(view->SkinFound());
    EXPECT_NE(nullptr, view->FindButton(L"BtnEnableSubtitle"));
}

}  // namespace
