// The clip dialog in-process, built by the view factory and run by the editing
// operations exactly as the host does, against the scripted player (tools/peer
// as player\krovet.exe beside this program): positions come from the script
// when the dialog seeks, so every begin and length is known in advance. Also
// the dialog with no player program at all (the same tests built into a
// folder without one), a failing snapshot service, the tooltip, the markers,
// a second run of one dialog object and a disc title.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "dialogs/clip/DlgClip.h"
#include "host/HostApp.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewFactory.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/CoreTestDoubles.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SkinPictureCheck.h"
#include "tests/support/TestPaths.h"

using namespace testing_support;

namespace {

CString BuildBin() {
    CString folder = BinFolder();  // bin\peerhost\ or bin\noclipplayer\ -
    folder = folder.Left(folder.GetLength() - 1);
    return folder.Left(folder.ReverseFind(L'\\') + 1);
}
CString SkinFolder() { return BuildBin() + L"skins\\default\\"; }
CString SkinIni() { return SkinFolder() + L"skin.ini"; }
bool HasPlayer() { return GetFileAttributesW(BinFolder() + L"player\\krovet.exe") != INVALID_FILE_ATTRIBUTES; }

std::string Narrow(const CString& text) {
    CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    return std::string(utf8.GetString());
}

CString TempFile(const wchar_t* name) {
    static LONG counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    CString path;
    path.Format(L"%szelvio-clip-%lu-%ld-%s", temp, GetCurrentProcessId(), InterlockedIncrement(&counter), name);
    return path;
}

// A peer script: the player's answers, one position for each seek the dialog makes.
CString WriteScript(const std::string& text) {
    const CString path = TempFile(L"player.txt");
    std::ofstream(Narrow(path).c_str(), std::ios::binary) << text;
    return path;
}

std::string PlayerWithPositions(const std::vector<double>& positions) {
    std::string text = "say ID_LENGTH=100.00\nsay VO: [gl] 640x360 => 640x360 Planar YV12\n";
    for (double p : positions) text += "wait seek\nsay ANS_TIME_POSITION=" + std::to_string(p) + "\n";
    return text + "hold\n";
}

// The host's snapshot service as a test sees it: writes a small file, or fails.
class CFakeSnapshots : public ISnapshotService {
public:
    struct SCall {
        CString file, jpeg;
        float seconds;
    };
    std::vector<SCall> calls;
    bool fail = false;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualGUID(iid, IID_ISnapshotService)) return E_NOINTERFACE;
        *object = static_cast<ISnapshotService*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Called on the worker's thread; the test reads the calls after the run.
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR file, LPCWSTR jpeg, float seconds, int) override {
        calls.push_back({file, jpeg, seconds});
        if (fail) return E_FAIL;
        std::ofstream(Narrow(jpeg).c_str(), std::ios::binary) << "jpeg";
        return S_OK;
    }
};

// TMP set to a path too long for a temporary folder while it lives: the
// system then has no temporary folder to give.
class CNoTemporaryFolder {
public:
    CNoTemporaryFolder() {
        m_had = GetEnvironmentVariableW(L"TMP", m_saved, MAX_PATH) > 0;
        SetEnvironmentVariableW(L"TMP", (L"C:\\" + std::wstring(300, L'x')).c_str());
    }
    ~CNoTemporaryFolder() { SetEnvironmentVariableW(L"TMP", m_had ? m_saved : nullptr); }
    CNoTemporaryFolder(const CNoTemporaryFolder&) = delete;
    CNoTemporaryFolder& operator=(const CNoTemporaryFolder&) = delete;

private:
    wchar_t m_saved[MAX_PATH] = {};
    bool m_had = false;
};

class ClipDialog : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        settingsPath = TempFile(L"host.settings");
        host = std::make_unique<CHostApp>(settingsPath);
        host->Services().SetString(L"CurrentSkinPath", SkinFolder(), 0);
        host->RegisterModule(CLSID_SnapshotModule, static_cast<ISnapshotService*>(&snapshots));
        module.SetHost(host.get());
        module.SetModuleID(CLSID_ZelvioModule);
        ASSERT_EQ(S_OK, module.Initialize());
        ASSERT_NE(nullptr, host->MainWindow());
        RECT rect = {0, 0, 640, 592};
        ASSERT_EQ(S_OK, module.CreateView(L"clipdialog", host->MainWindow(), &rect, L"", &view));
        dialog = dynamic_cast<CDlgClip*>(view);
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ(S_OK, module.CreateEditingInfo(&record));
    }
    void TearDown() override {
        if (record) record->Release();
        if (view) module.DestroyView(view);
        module.Uninitialize();
        host.reset();
        DeleteFileW(settingsPath);
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    HWND Control(LPCWSTR name) { return FindSkinControl(window, SkinIni(), L"ClipDialog", name); }
    CString Text(LPCWSTR name) { return reinterpret_cast<LPCWSTR>(module.GetValue(name, CMD_VALUE_TEXT)); }
    void Seek(int percent) {
        SCommandParam param = {};
        param.m_value = percent;
        param.m_data = percent;
        module.Execute(L"PlayProgress", 0, &param);
    }
    // The script's first steps: the dialog open, its deferred set-up done.
    CDialogScript& Open(CDialogScript& script) {
        script.WaitUntil("open", [&] { return (window = FindThreadDialog()) != nullptr; })
            .WaitUntil("set up", [&] { return dialog->TooltipWindow() != nullptr; });
        script.SetCloser([&] { ClickSkinButton(Control(L"Close")); });
        return script;
    }
    CDialogScript& Playing(CDialogScript& script) {
        return Open(script).WaitUntil("a length is known", [&] { return module.IsEnabled(L"NewClip") != FALSE; });
    }
    CDialogScript& ClickWhenAt(CDialogScript& script, int percent, const std::string& time, LPCWSTR button) {
        return script.Do("seek", [this, percent] { Seek(percent); })
            .WaitUntil("at " + time, [this, time] { return Narrow(Text(L"Duration")).rfind(time, 0) == 0; })
            .Click(Narrow(button), [this, button] { return Control(button); });
    }
    // A clip marked from begin to end (seconds of the 100-second file).
    CDialogScript& MarkClip(CDialogScript& script, int begin, int end) {
        auto at = [](int seconds) {
            char time[16];
            snprintf(time, sizeof time, "00:00:%02d", seconds);
            return std::string(time);
        };
        ClickWhenAt(script, begin, at(begin), L"NewClip");
        return ClickWhenAt(script, end, at(end), L"EndClip");
    }
    HRESULT RunFile(CDialogScript& script, const CString& file) {
        script.Start(30000);
        HRESULT hr = module.EditFileClips(file, record);
        script.Stop();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return hr;
    }
    // A record holding clips of an earlier run on the file (one finished at 2-7 s,
    // one still open from 50 s), a new clip marked from 30 to 40 s, then the
    // dialog ended by the button named.
    HRESULT ClipThirtyToFortyOverEarlierClips(const char* end, LPCWSTR button) {
        const CString file = WriteScript(PlayerWithPositions({30.2, 40.9}));
        SClipEntry earlier(7);
        earlier.m_strFile = file;
        earlier.m_nTitle = -1;
        earlier.m_segments.resize(2);
        earlier.m_segments[0].m_nId = 8;
        earlier.m_segments[0].m_nBegin = 2;
        earlier.m_segments[0].m_nLength = 5;
        earlier.m_segments[1].m_nId = 9;
        earlier.m_segments[1].m_nBegin = 50;
        record->Clips().push_back(earlier);
        CDialogScript script;
        Playing(script);
        MarkClip(script, 30, 40);
        script.Sleep(600).Click(end, [this, button] { return Control(button); });
        return RunFile(script, file);
    }

    CString settingsPath;
    std::unique_ptr<CHostApp> host;
    CFakeSnapshots snapshots;
    CAppModuleZelvio module;
    IVantorAppModuleView* view = nullptr;
    CDlgClip* dialog = nullptr;
    SEditingInfo* record = nullptr;
    HWND window = nullptr;
    CCaptionDragHook dragHook;
};

#define NEEDS_PLAYER() \
    if (!HasPlayer()) GTEST_SKIP() << "built without the scripted player beside it"
#define NEEDS_NO_PLAYER() \
    if (HasPlayer()) GTEST_SKIP() << "the scripted player stands beside this build"

TEST_F(ClipDialog, TwoClipsAndOkKeepBothWithTheirThumbnails) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({3.7, 12.2, 20.4, 0.4}));
    CDialogScript script;
    int packedAfterEnd = 0;
    Playing(script);
    ClickWhenAt(script, 3, "00:00:03/00:01:40", L"NewClip");
    ClickWhenAt(script, 12, "00:00:12/00:01:40", L"EndClip");
    script.Sleep(200).Do("read the slider", [&] { packedAfterEnd = static_cast<int>(module.GetValue(L"PlayProgress", 0)); });
    ClickWhenAt(script, 20, "00:00:20/00:01:40", L"NewClip");
    // At 0.4 s a begin is no begin: nothing changes.
    ClickWhenAt(script, 0, "00:00:00/00:01:40", L"BeginClip");
    script.Sleep(600).Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));

    ASSERT_EQ(1u, record->Clips().size());
    const SClipEntry& entry = record->Clips()[0];
    EXPECT_EQ(-1, entry.m_nTitle);
    EXPECT_EQ(file, entry.m_strFile);
    ASSERT_EQ(2u, entry.m_segments.size());
    EXPECT_EQ(entry.m_nId + 1, entry.m_segments[0].m_nId);
    EXPECT_EQ(entry.m_nId + 2, entry.m_segments[1].m_nId);
    EXPECT_EQ(3u, entry.m_segments[0].m_nBegin);
    EXPECT_EQ(10u, entry.m_segments[0].m_nLength);
    EXPECT_EQ(20u, entry.m_segments[1].m_nBegin);
    EXPECT_EQ(80u, entry.m_segments[1].m_nLength);  // OK: the rest of the 100 s
    EXPECT_EQ(PackProgressValue(3, 13, 12), packedAfterEnd);
    // Each clip's thumbnail is the file the snapshot service wrote for it, at its begin.
    for (const SClipSegment& segment : entry.m_segments) {
        EXPECT_NE(-1, segment.m_strThumbnail.Find(L"\\clip_"));
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(segment.m_strThumbnail));
        bool asked = false;
        for (const auto& call : snapshots.calls)
            asked |= call.jpeg == segment.m_strThumbnail && call.file == file &&
                     static_cast<UINT32>(call.seconds) == segment.m_nBegin;
        EXPECT_TRUE(asked) << Narrow(segment.m_strThumbnail);
    }
    // The video fits the player area keeping its shape: 640x360 into 382x286 at 17,49.
    EXPECT_TRUE(EqualRect(&dialog->VideoRect(), &static_cast<const RECT&>(RECT{17, 85, 399, 299})));
    // No press made the window move.
    EXPECT_TRUE(CCaptionDragHook::Drags().empty());
    EXPECT_NE(std::string::npos, Narrow(dialog->Player().GetCommandLine()).find("-vo gl"));
}

TEST_F(ClipDialog, CancelDropsThisRunsClipsAndKeepsTheEarlierOnes) {
    NEEDS_PLAYER();
    EXPECT_EQ(E_ABORT, ClipThirtyToFortyOverEarlierClips("Cancel", L"BtnCancel"));
    ASSERT_EQ(1u, record->Clips().size());
    ASSERT_EQ(1u, record->Clips()[0].m_segments.size());
    EXPECT_EQ(8, record->Clips()[0].m_segments[0].m_nId);
    EXPECT_EQ(5u, record->Clips()[0].m_segments[0].m_nLength);
}

TEST_F(ClipDialog, ReopeningAFileWithClipsEditsTheNewClipAndLosesNone) {
    NEEDS_PLAYER();
    EXPECT_EQ(S_OK, ClipThirtyToFortyOverEarlierClips("OK", L"BtnOK"));
    ASSERT_EQ(1u, record->Clips().size());
    const std::vector<SClipSegment>& segments = record->Clips()[0].m_segments;
    ASSERT_EQ(3u, segments.size());
    EXPECT_EQ(5u, segments[0].m_nLength);   // untouched
    EXPECT_EQ(50u, segments[1].m_nLength);  // was open: the rest of the 100 s
    EXPECT_EQ(30u, segments[2].m_nBegin);   // the new clip took the end, not an earlier one
    EXPECT_EQ(11u, segments[2].m_nLength);
    EXPECT_FALSE(segments[2].m_strThumbnail.IsEmpty());
}

TEST_F(ClipDialog, ASecondRunOfTheDialogPlaysAndEditsItsOwnRecord) {
    NEEDS_PLAYER();
    const CString first = WriteScript(PlayerWithPositions({5.0, 9.0}));
    CDialogScript run1;
    Playing(run1);
    MarkClip(run1, 5, 9);
    run1.Sleep(200).Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(run1, first));
    ASSERT_EQ(1u, record->Clips().size());
    const int firstId = record->Clips()[0].m_segments[0].m_nId;
    // The first record goes; the dialog object stays and runs on a new one.
    record->Release();
    ASSERT_EQ(S_OK, module.CreateEditingInfo(&record));
    const CString second = WriteScript(PlayerWithPositions({44.0, 47.5}));
    window = nullptr;
    CDialogScript run2;
    Playing(run2);
    MarkClip(run2, 44, 47);
    run2.Sleep(200).Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(run2, second));
    ASSERT_EQ(1u, record->Clips().size());
    ASSERT_EQ(1u, record->Clips()[0].m_segments.size());
    const SClipSegment& segment = record->Clips()[0].m_segments[0];
    EXPECT_GT(segment.m_nId, firstId);
    EXPECT_EQ(44u, segment.m_nBegin);
    EXPECT_EQ(4u, segment.m_nLength);
}

TEST_F(ClipDialog, MarkersStopAtEachOtherAndADragOnTheSliderNeverMovesTheWindow) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({10.0, 60.0}));
    CDialogScript script;
    RECT endBefore = {}, beginAfter = {};
    Playing(script);
    ClickWhenAt(script, 10, "00:00:10", L"NewClip");
    ClickWhenAt(script, 60, "00:01:00", L"EndClip");
    script.Sleep(200)
        .Do("drag the begin marker past the end marker", [&] {
            endBefore = dialog->EndMarker();
            const RECT& b = dialog->BeginMarker();
            const POINT from = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
            PostMouse(window, WM_MOUSEMOVE, from.x + 1000, from.y, MK_LBUTTON);
        })
        .Sleep(200)
        .Do("release", [&] {
            beginAfter = dialog->BeginMarker();
            PostMouse(window, WM_LBUTTONUP, beginAfter.left, beginAfter.top);
        })
        .Sleep(700)
        .Do("a press between the markers' homes", [&] {
            const RECT& home = dialog->Markers().beginHome;
            SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(home.right + 40, home.top + 2));
        })
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    // The begin marker stopped at the end marker's left edge.
    EXPECT_EQ(endBefore.left, beginAfter.right);
    // The release seeked to the marker's percent and moved the begin there; the
    // clip's end stayed at 61 s and its length never wrapped.
    ASSERT_EQ(1u, record->Clips().size());
    const SClipSegment& segment = record->Clips()[0].m_segments[0];
    EXPECT_GT(segment.m_nBegin, 10u);
    EXPECT_LT(segment.m_nBegin, 61u);
    EXPECT_EQ(61u, segment.m_nBegin + segment.m_nLength);
}

// The tooltip window exists from the start, visible with no size.
bool Showing(HWND tip) {
    RECT r = {};
    GetWindowRect(tip, &r);
    return IsWindowVisible(tip) && r.right > r.left;
}

TEST_F(ClipDialog, TheTooltipNamesAMarkerWhileTheMouseRestsOnIt) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({}));
    CDialogScript script;
    bool shownWithButton = true, shown = false, hiddenOnLeave = false;
    RECT tip = {};
    POINT screen = {};
    Open(script)
        .Do("hover with the button down", [&] {
            const RECT& b = dialog->BeginMarker();
            PostMouse(window, WM_MOUSEMOVE, b.left + 2, b.top + 2, MK_LBUTTON);
        })
        .Sleep(150)
        .Do("none", [&] { shownWithButton = Showing(dialog->TooltipWindow()); })
        .Do("leave", [&] { PostMouse(window, WM_MOUSEMOVE, 300, 20); })
        .Do("hover", [&] {
            const RECT& b = dialog->BeginMarker();
            screen = POINT{b.left + 2, b.top + 2};
            ClientToScreen(window, &screen);
            PostMouse(window, WM_MOUSEMOVE, b.left + 2, b.top + 2);
        })
        .Sleep(150)
        .Do("shown", [&] {
            shown = Showing(dialog->TooltipWindow());
            GetWindowRect(dialog->TooltipWindow(), &tip);
        })
        .Do("leave", [&] { PostMouse(window, WM_MOUSEMOVE, 300, 20); })
        .Sleep(150)
        .Do("hidden", [&] { hiddenOnLeave = !Showing(dialog->TooltipWindow()); })
        .Click("Cancel", [&] { return Control(L"BtnCancel"); });
    EXPECT_EQ(E_ABORT, RunFile(script, file));
    EXPECT_FALSE(shownWithButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(screen.x, tip.left);
    EXPECT_EQ(screen.y + 20, tip.top);
    EXPECT_GT(tip.right - tip.left, 6);
    EXPECT_TRUE(hiddenOnLeave);
}

TEST_F(ClipDialog, AFailingSnapshotServiceLeavesTheClipsWithoutThumbnails) {
    NEEDS_PLAYER();
    snapshots.fail = true;
    const CString file = WriteScript(PlayerWithPositions({4.0, 8.0}));
    CDialogScript script;
    Playing(script);
    MarkClip(script, 4, 8);
    script.Sleep(700).Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    ASSERT_EQ(1u, record->Clips().size());
    EXPECT_TRUE(record->Clips()[0].m_segments[0].m_strThumbnail.IsEmpty());
    EXPECT_EQ(5u, record->Clips()[0].m_segments[0].m_nLength);
}

TEST_F(ClipDialog, WithoutATemporaryFolderAClipGoesWithoutAThumbnail) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({4.0, 8.0}));
    std::unique_ptr<CNoTemporaryFolder> noTemp;
    CDialogScript script;
    Playing(script).Do("the temporary folder goes", [&] { noTemp = std::make_unique<CNoTemporaryFolder>(); });
    MarkClip(script, 4, 8);
    script.Sleep(700).Do("it comes back", [&] { noTemp.reset(); }).Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    noTemp.reset();
    // The service was never asked to write anywhere (such as "\clip_N.jpg" at the drive's root).
    for (const auto& call : snapshots.calls) ADD_FAILURE() << "asked for " << Narrow(call.jpeg);
    ASSERT_EQ(1u, record->Clips().size());
    const SClipSegment& segment = record->Clips()[0].m_segments.at(0);
    EXPECT_TRUE(segment.m_strThumbnail.IsEmpty());
    EXPECT_EQ(4u, segment.m_nBegin);
    EXPECT_EQ(5u, segment.m_nLength);
}

TEST_F(ClipDialog, ADiscTitleStartsAtItsBeginningAndPlayAfterStopAtTheChapter) {
    NEEDS_PLAYER();
    CString first, again;
    CDialogScript script;
    Open(script)
        .Do("the first play", [&] { first = dialog->Player().GetCommandLine(); })
        .Do("stop", [&] { module.Execute(L"Stop", 0, nullptr); })
        .Do("play", [&] { module.Execute(L"Play", 0, nullptr); })
        .Do("the next play", [&] { again = dialog->Player().GetCommandLine(); })
        .Click("Cancel", [&] { return Control(L"BtnCancel"); });
    script.Start(30000);
    EXPECT_EQ(S_OK, module.EditTitleClips(L"D:\\VIDEO_TS", 3, 2, record));  // a disc title answers S_OK after Cancel
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_NE(std::string::npos, Narrow(first).find("-dvd-device \"D:\" dvd://3")) << Narrow(first);
    EXPECT_EQ(std::string::npos, Narrow(first).find("-chapter"));
    EXPECT_NE(std::string::npos, Narrow(again).find("dvd://3 -chapter 2")) << Narrow(again);
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"Duration"));
    EXPECT_EQ(0, module.GetValue(L"PlayProgress", 0));
}

TEST_F(ClipDialog, WithoutAPlayerTheControlsStayDisabledAndOkStillEnds) {
    NEEDS_NO_PLAYER();
    bool anyEnabled = true;
    CDialogScript script;
    Open(script)
        .Sleep(500)
        .Do("look", [&] {
            anyEnabled = false;
            for (const wchar_t* name : {L"Play", L"Stop", L"NewClip", L"BeginClip", L"EndClip"})
                anyEnabled |= IsWindowEnabled(Control(name)) != FALSE;
        })
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, L"C:\\no\\such\\video.avi"));
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(0, module.GetValue(L"Play", 0));
    EXPECT_TRUE(record->Clips().empty());
}

TEST_F(ClipDialog, TheDialogShowsTheDefaultSkinWithNothingUnpainted) {
    NEEDS_NO_PLAYER();  // no video window: the bridge's player draws none under Wine
    picture::SResult result;
    CDialogScript script;
    Open(script)
        .Do("the pointer away from the dialog (no control's tooltip)", [] { SetCursorPos(1270, 1010); })
        .Sleep(800)
        .Do("look", [&] { result = picture::CheckWindow(window, SkinDialogAreas(*dialog), L"ClipDialog"); })
        .Click("Cancel", [&] { return Control(L"BtnCancel"); });
    EXPECT_EQ(E_ABORT, RunFile(script, L"C:\\no\\such\\video.avi"));
    EXPECT_TRUE(result.Ok()) << result.Describe();
}

TEST_F(ClipDialog, WithoutAClipDialogViewOrARecordTheOperationsFail) {
    EXPECT_EQ(E_POINTER, module.EditFileClips(L"a.avi", nullptr));
    EXPECT_EQ(E_POINTER, module.EditTitleClips(L"D:\\", 1, 0, nullptr));
    EXPECT_EQ(E_INVALIDARG, module.EditTitleClips(nullptr, 1, 0, record));
    // The scrap list comes from the clip dialog that exists; with the view gone, none.
    module.DestroyView(view);
    view = nullptr;
    EXPECT_EQ(nullptr, module.ClipDialog());
    EXPECT_EQ(E_POINTER, module.EditFileClips(L"a.avi", record));
    RECT rect = {0, 0, 100, 100};
    IVantorAppModuleView* list = nullptr;
    EXPECT_EQ(E_POINTER, module.CreateView(L"ScrapList", host->MainWindow(), &rect, L"", &list));
}

}  // namespace
