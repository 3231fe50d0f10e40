// The clip dialog in-process, built by the view factory and run by the editing
// operations exactly as the host does, against the scripted player (tools/peer
// as player\krovet.exe beside this program): positions come from the script
// when the dialog seeks (or when it sets the volume, which the dialog never does
// itself: a test's way to have the player report once more), so every begin and
// length is known in advance. Also the dialog with no player program at all
// (the same tests built into a folder without one), a failing snapshot service,
// the tooltip, the markers, the scrap list, a second run of one dialog object
// and a disc title.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "dialogs/clip/DlgClip.h"
#include "host/HostApp.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewFactory.h"
#include "skin/format/SkinFormat.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"
#include "tests/support/CoreTestDoubles.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SkinPictureCheck.h"
#include "tests/support/TempFolders.h"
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

// The player's answers: each position after the command that starts with its
// prefix ("seek", "volume"). As from the real player, every question about the
// place gets one answer: each position said answers one, and a seek first
// answers those still open with the place of before. The media's length as the
// player says it; after the answers the player holds, or does what `last` says
// ("exit 0": the play ends).
struct SAnswer {
    const char* after;
    double position;
};
std::string PlayerAnswering(const std::vector<SAnswer>& answers, const char* length = "100.00",
                            const char* last = "hold") {
    std::string text =
        std::string("answer\nsay ID_LENGTH=") + length + "\nsay VO: [gl] 640x360 => 640x360 Planar YV12\n";
    for (const SAnswer& a : answers)
        text += std::string("wait ") + a.after + "\nsay ANS_TIME_POSITION=" + std::to_string(a.position) + "\n";
    return text + last + "\n";
}

std::string PlayerWithPositions(const std::vector<double>& positions) {
    std::vector<SAnswer> answers;
    for (double p : positions) answers.push_back({"seek", p});
    return PlayerAnswering(answers);
}

// Waits (at most 5 s) until the reader has reported (a position by default) and
// the report still waits for the dialog's thread: what that thread does next
// runs with the report waiting behind it.
bool WaitForQueuedReport(const CDlgClip& dialog, CPlayerReports::EKind report = CPlayerReports::EKind::Position) {
    const DWORD start = GetTickCount();
    while (dialog.Reports().Waiting(report) == 0) {
        if (GetTickCount() - start > 5000) return false;
        Sleep(2);
    }
    return true;
}

// While it lives, the first message sent on this thread after the player's
// position has become `sought` (a seek made on this thread stores it) waits
// until the player's reader has stored `stale` over it: the player answered a
// question asked before the seek, as a reader busy with a line does when the
// seek comes.
class CStalePositionAfterSeek {
public:
    CStalePositionAfterSeek(CMPlayer& player, double sought, double stale)
        : m_player(player), m_sought(sought), m_stale(stale) {
        Current() = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~CStalePositionAfterSeek() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        Current() = nullptr;
    }
    CStalePositionAfterSeek(const CStalePositionAfterSeek&) = delete;
    CStalePositionAfterSeek& operator=(const CStalePositionAfterSeek&) = delete;
    bool stored = false;  // the stale position came in between

private:
    static CStalePositionAfterSeek*& Current() {
        static CStalePositionAfterSeek* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        CStalePositionAfterSeek* self = Current();
        if (code == HC_ACTION && self && !self->m_done && self->m_player.GetPosition() == self->m_sought) {
            self->m_done = true;
            self->m_player.SetVolume(50);  // the player's script answers it with the stale position
            const DWORD start = GetTickCount();
            while (self->m_player.GetPosition() != self->m_stale && GetTickCount() - start < 5000) Sleep(2);
            self->stored = self->m_player.GetPosition() == self->m_stale;
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }

    CMPlayer& m_player;
    double m_sought, m_stale;
    bool m_done = false;
    HHOOK m_hook = nullptr;
};

// A click handled at once, as when the dialog's thread takes the click while
// the player's reports wait in its queue.
void SendClick(HWND control, int x = 2, int y = 2) {
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// TMP set to a path too long for a temporary folder while it lives: the
// system then has no temporary folder to give.
class CNoTemporaryFolder : public testing_support::CTemporaryFolderAs {
public:
    CNoTemporaryFolder() : CTemporaryFolderAs(TooLong()) {}
};

// Puts a window procedure in front of a window's own: the window's moves by its
// caption (WM_SYSCOMMAND SC_MOVE, which DefWindowProc sends for a caption
// press) are counted and go no further, so no system move loop starts.
class CMoveCatcher {
public:
    explicit CMoveCatcher(HWND window) : m_window(window) {
        Current() = this;
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMoveCatcher::Proc)));
    }
    ~CMoveCatcher() { Remove(); }
    CMoveCatcher(const CMoveCatcher&) = delete;
    CMoveCatcher& operator=(const CMoveCatcher&) = delete;

    int moves = 0;

    void Remove() {
        if (m_previous && IsWindow(m_window))
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        m_previous = nullptr;
        if (Current() == this) Current() = nullptr;
    }

private:
    static CMoveCatcher*& Current() {
        static CMoveCatcher* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
        CMoveCatcher* self = Current();
        WNDPROC previous = self ? self->m_previous : nullptr;
        if (self && msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MOVE) {
            ++self->moves;
            return 0;
        }
        if (self && msg == WM_NCDESTROY) self->Remove();
        return previous ? CallWindowProcW(previous, window, msg, wp, lp) : DefWindowProcW(window, msg, wp, lp);
    }
    HWND m_window;
    WNDPROC m_previous = nullptr;
};

// The host's snapshot service as a test sees it: writes a small file, or fails.
// Held, each call waits until the test lets it go on (Allow), so that a test
// can act while a picture is being made.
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
        std::unique_lock<std::mutex> lock(m_lock);
        const int call = static_cast<int>(calls.size());
        calls.push_back({file, jpeg, seconds});
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_hold || call < m_allowed; });
        const bool failing = fail;
        lock.unlock();
        if (!failing) std::ofstream(Narrow(jpeg).c_str(), std::ios::binary) << "jpeg";
        lock.lock();
        ++m_finished;
        m_changed.notify_all();
        return failing ? E_FAIL : S_OK;
    }

    void Hold() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = true;
    }
    // Lets the calls before `count` go on.
    void Allow(int count) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_allowed = count;
        m_changed.notify_all();
    }
    int Started() {
        std::lock_guard<std::mutex> guard(m_lock);
        return static_cast<int>(calls.size());
    }
    // Every call goes on; waits (at most 5 s) until each has returned.
    bool ReleaseAll() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_hold = false;
        m_changed.notify_all();
        return m_changed.wait_for(lock, std::chrono::seconds(5),
                                  [&] { return m_finished == static_cast<int>(calls.size()); });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hold = false;
    int m_allowed = 0;
    int m_finished = 0;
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
        EXPECT_TRUE(snapshots.ReleaseAll());  // no call of the worker's may outlive the service
        if (record) record->Release();
        if (view) module.DestroyView(view);
        module.Uninitialize();
        host.reset();
        DeleteFileW(settingsPath);
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    HWND Control(LPCWSTR name) { return FindSkinControl(window, SkinIni(), L"ClipDialog", name); }
    // Whether the control is enabled both in the command table and on the screen.
    bool Enabled(LPCWSTR name) { return module.IsEnabled(name) && IsWindowEnabled(Control(name)); }
    HWND ScrapList() { return dialog->ScrapList() ? dialog->ScrapList()->m_hWnd : nullptr; }
    // A point of the scrap list's item at position: its middle, or its delete button.
    POINT ScrapItemPoint(int position, bool deleteButton) {
        RECT first = {}, button = {};
        SkinKeyRect(SkinIni(), L"ScrapList", L"FirstItem", first);
        SkinKeyRect(SkinIni(), L"ScrapItem", L"BtnDelect", button);
        const int spanH = GetPrivateProfileIntW(L"ScrapList", L"ItemSpanH", 0, SkinIni());
        const POINT cell = {first.left + position * (first.right + spanH), first.top};
        if (deleteButton) return POINT{cell.x + button.left + button.right / 2, cell.y + button.top + button.bottom / 2};
        return POINT{cell.x + first.right / 2, cell.y + first.bottom / 2};
    }
    void PressScrapList(POINT pt) { PostMouse(ScrapList(), WM_LBUTTONDOWN, pt.x, pt.y, MK_LBUTTON); }
    // Presses a marker in its middle and moves the mouse dx on with the button held;
    // the point where the mouse is then.
    POINT DragMarker(const RECT& marker, int dx) {
        const POINT from = {(marker.left + marker.right) / 2, (marker.top + marker.bottom) / 2};
        PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        PostMouse(window, WM_MOUSEMOVE, from.x + dx, from.y, MK_LBUTTON);
        return POINT{from.x + dx, from.y};
    }
    void DragBeginMarker(int dx) { DragMarker(dialog->BeginMarker(), dx); }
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
    CDialogScript& SeekTo(CDialogScript& script, int percent, const std::string& time) {
        return script.Do("seek", [this, percent] { Seek(percent); })
            .WaitUntil("at " + time, [this, time] { return Narrow(Text(L"Duration")).rfind(time, 0) == 0; });
    }
    CDialogScript& ClickWhenAt(CDialogScript& script, int percent, const std::string& time, LPCWSTR button) {
        return SeekTo(script, percent, time).Click(Narrow(button), [this, button] { return Control(button); });
    }
    // A clip marked from begin to end (seconds of the 100-second file).
    CDialogScript& MarkClip(CDialogScript& script, int begin, int end) {
        auto at = [](int seconds) {
            char time[16];
            snprintf(time, sizeof time, "00:%02d:%02d", seconds / 60, seconds % 60);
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
        AddEarlierClips(file);
        CDialogScript script;
        Playing(script);
        MarkClip(script, 30, 40);
        script.Sleep(600).Click(end, [this, button] { return Control(button); });
        return RunFile(script, file);
    }
    // Clips of an earlier run on the file: id 8 at 2-7 s, id 9 still open from 50 s.
    void AddEarlierClips(const CString& file) {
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
    RECT endBefore = {}, beginAfter = {}, beginReleased = {};
    Playing(script);
    MarkClip(script, 10, 60);
    script.Sleep(200)
        .Do("drag the begin marker past the end marker", [&] {
            endBefore = dialog->EndMarker();
            DragBeginMarker(1000);
        })
        .Sleep(200)
        .Do("release", [&] {
            beginAfter = dialog->BeginMarker();
            PostMouse(window, WM_LBUTTONUP, beginAfter.left, beginAfter.top);
        })
        .Sleep(700)
        .Do("look", [&] { beginReleased = dialog->BeginMarker(); })
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    // Pressing and dragging a marker never asked for a window move.
    EXPECT_TRUE(CCaptionDragHook::Drags().empty());
    // The begin marker stopped at the end marker's left edge.
    EXPECT_EQ(endBefore.left, beginAfter.right);
    // There it points at the clip's end, 61 s, which is no begin: the clip stays
    // as it was, its length never wrapped, and the marker went back to its begin.
    ASSERT_EQ(1u, record->Clips().size());
    const SClipSegment& segment = record->Clips()[0].m_segments[0];
    EXPECT_EQ(10u, segment.m_nBegin);
    EXPECT_EQ(51u, segment.m_nLength);
    const RECT begin = dialog->Markers().BeginAtTime(10, 100.0);
    EXPECT_TRUE(EqualRect(&begin, &beginReleased));
}

TEST_F(ClipDialog, AMarkerDragThatLosesTheMouseEndsWhereItBeganAndSetsNothing) {
    NEEDS_PLAYER();
    // What takes the drag's release away from the dialog.
    struct {
        const char* what;
        std::function<void(HWND main, HWND dialog)> interrupt;
    } rows[] = {
        {"another window takes the capture (a popup, Alt+Tab)", [](HWND main, HWND) {
             SetCapture(main);
             ReleaseCapture();
         }},
        {"the button goes up where the dialog does not hear it",
         [](HWND, HWND dialog) { PostMouse(dialog, WM_MOUSEMOVE, 300, 500); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CString file = WriteScript(PlayerWithPositions({10.0, 60.0}));
        window = nullptr;
        CDialogScript script;
        RECT before = {}, dragged = {}, lost = {}, after = {};
        bool captured = false;
        Playing(script);
        MarkClip(script, 10, 60);
        script.Sleep(200)
            .Do("drag the begin marker", [&] {
                before = dialog->BeginMarker();
                DragBeginMarker(60);
            })
            .Do("the drag is lost", [&] {
                dragged = dialog->BeginMarker();
                captured = GetCapture() == window;
                row.interrupt(host->MainWindow(), window);
            })
            .Do("a button goes up", [&] {
                lost = dialog->BeginMarker();
                PostMouse(window, WM_LBUTTONUP, before.left + 200, before.top);
            })
            .Sleep(300)
            .Do("look", [&] { after = dialog->BeginMarker(); })
            .Click("OK", [&] { return Control(L"BtnOK"); });
        EXPECT_EQ(S_OK, RunFile(script, file));
        EXPECT_TRUE(captured);
        EXPECT_EQ(before.left + 60, dragged.left);  // the drag was under way
        EXPECT_TRUE(EqualRect(&before, &lost));     // and ended where it began
        EXPECT_TRUE(EqualRect(&before, &after));
        ASSERT_FALSE(record->Clips().empty());
        const SClipSegment& segment = record->Clips().back().m_segments.at(0);
        EXPECT_EQ(10u, segment.m_nBegin);
        EXPECT_EQ(51u, segment.m_nLength);
    }
}

TEST_F(ClipDialog, AReleasedMarkerSetsTheClipWhereItWasLetGoWhateverThePlayerReportedMeanwhile) {
    NEEDS_PLAYER();
    // The clip, the marker dragged and where it is let go; each time the player
    // answers a question of before the release's seek with 35 s.
    struct SRow {
        const char* what;
        bool endMarker;
        int percent;
        UINT32 begin, end;  // the clip after OK (end = begin + length)
    };
    const SRow rows[] = {
        {"an open clip from 40 s, its end marker let go at 90%", true, 90, 40, 90},
        {"a clip of 40-60 s, its begin marker let go at 20%", false, 20, 20, 61},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        record->Clips().clear();
        const CString file = WriteScript(PlayerAnswering({{"seek", 40.2}, {"seek", 60.1}, {"volume", 35.0}}));
        window = nullptr;
        POINT at = {};
        bool stored = false;
        CDialogScript script;
        Playing(script);
        if (row.endMarker) ClickWhenAt(script, 40, "00:00:40", L"NewClip");
        else MarkClip(script, 40, 60);
        script.Sleep(200)
            .Do("drag the marker", [&] {
                const SClipMarkerGeometry& m = dialog->Markers();
                // The first x at which the marker's percent reads row.percent.
                const int x = m.ZeroX() + (m.sliderWidth * row.percent + 99) / 100;
                at = row.endMarker ? DragMarker(dialog->EndMarker(), x - dialog->EndMarker().left)
                                   : DragMarker(dialog->BeginMarker(), x - dialog->BeginMarker().right);
            })
            .Do("let it go", [&] {
                CStalePositionAfterSeek stale(dialog->Player(), row.percent, 35.0);
                SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
                stored = stale.stored;
            })
            .Sleep(200)
            .Click("OK", [&] { return Control(L"BtnOK"); });
        EXPECT_EQ(S_OK, RunFile(script, file));
        EXPECT_TRUE(stored);
        ASSERT_EQ(1u, record->Clips().size());
        ASSERT_EQ(1u, record->Clips()[0].m_segments.size());
        const SClipSegment& segment = record->Clips()[0].m_segments[0];
        EXPECT_EQ(row.begin, segment.m_nBegin);
        EXPECT_EQ(row.end, segment.m_nBegin + segment.m_nLength);
    }
}

TEST_F(ClipDialog, OkAfterThePlayEndedGivesAnOpenClipTheRestOfTheMedia) {
    NEEDS_PLAYER();
    // 30.2 s after the seek; 31 s reported once more, then the player ends.
    const CString file = WriteScript("answer\nsay ID_LENGTH=100.00\nsay VO: [gl] 640x360 => 640x360 Planar YV12\n"
                                     "wait seek\nsay ANS_TIME_POSITION=30.2\n"
                                     "wait volume\nsay ANS_TIME_POSITION=31.0\nwait volume\nexit 0\n");
    bool queued = false, ended = false;
    CDialogScript script;
    Playing(script);
    ClickWhenAt(script, 30, "00:00:30", L"NewClip");  // an open clip
    script.Sleep(200)
        .Do("the play ends with a position still waiting", [&] {
            dialog->Player().SetVolume(50);
            queued = WaitForQueuedReport(*dialog);
            dialog->Player().SetVolume(60);
            ended = WaitForQueuedReport(*dialog, CPlayerReports::EKind::End);
        })
        .WaitUntil("the dialog knows the play ended", [&] { return !Enabled(L"NewClip"); })
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    EXPECT_TRUE(queued);
    EXPECT_TRUE(ended);
    ASSERT_EQ(1u, record->Clips().size());
    ASSERT_EQ(1u, record->Clips()[0].m_segments.size());
    EXPECT_EQ(30u, record->Clips()[0].m_segments[0].m_nBegin);
    EXPECT_EQ(70u, record->Clips()[0].m_segments[0].m_nLength);
}

TEST_F(ClipDialog, APressOnAMarkerOrTheSliderBandNeverMovesTheWindow) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({}));
    // Points from the markers' homes: begin (96,368,104,384), end (488,368,496,384).
    struct SRow {
        const char* what;
        POINT (*at)(const SClipMarkerGeometry&);
        bool moves;
    };
    const SRow rows[] = {
        {"the begin marker", [](const SClipMarkerGeometry& m) { return POINT{m.beginHome.left + 2, m.beginHome.top + 2}; }, false},
        {"the end marker", [](const SClipMarkerGeometry& m) { return POINT{m.endHome.right - 2, m.endHome.bottom - 2}; }, false},
        {"between the homes", [](const SClipMarkerGeometry& m) { return POINT{m.beginHome.right + 40, m.beginHome.top + 2}; }, false},
        {"the band's top left", [](const SClipMarkerGeometry& m) { return POINT{m.beginHome.right, m.beginHome.top}; }, false},
        {"the band's bottom right", [](const SClipMarkerGeometry& m) { return POINT{m.endHome.left, m.beginHome.bottom}; }, false},
        {"just under the band", [](const SClipMarkerGeometry& m) { return POINT{m.beginHome.right + 40, m.beginHome.bottom + 1}; }, true},
        {"the title bar", [](const SClipMarkerGeometry&) { return POINT{300, 16}; }, true},
    };
    std::vector<int> moves;
    std::unique_ptr<CMoveCatcher> catcher;
    CDialogScript script;
    Playing(script).Do("catch the window's moves", [&] { catcher = std::make_unique<CMoveCatcher>(window); });
    for (const SRow& row : rows) {
        script
            .Do(std::string("press ") + row.what, [&, row] {
                CCaptionDragHook::Drags().clear();
                const POINT pt = row.at(dialog->Markers());
                PostMouse(window, WM_LBUTTONDOWN, pt.x, pt.y, MK_LBUTTON);
                PostMouse(window, WM_LBUTTONUP, pt.x, pt.y);
            })
            .Do("the window drag the frame asked for reaches the dialog", [&] {
                // The hook kept the frame's posted caption press from the dialog; it
                // goes there now, and a move it starts is caught.
                const int before = catcher->moves;
                for (const CCaptionDragHook::SDrag& drag : CCaptionDragHook::Drags())
                    SendMessageW(drag.window, WM_NCLBUTTONDOWN, HTCAPTION, drag.point);
                moves.push_back(catcher->moves - before);
            });
    }
    script.Do("let the window be", [&] { catcher.reset(); }).Click("Cancel", [&] { return Control(L"BtnCancel"); });
    EXPECT_EQ(E_ABORT, RunFile(script, file));
    ASSERT_EQ(std::size(rows), moves.size());
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(rows[i].moves ? 1 : 0, moves[i]) << rows[i].what;
}

TEST_F(ClipDialog, PositionsQueuedBeforeStopAreNotShownAfterIt) {
    NEEDS_PLAYER();
    // The first play answers the seek, then reports 35 s once as Stop is pressed;
    // the second play answers its seek with 30.2 s again.
    const CString file = WriteScript(PlayerAnswering({{"seek", 30.2}, {"volume", 35.0}}));
    bool queued = false, beginAfterStop = true, endAfterStop = true, endAgain = false;
    CString timeAfterStop;
    INT_PTR sliderAfterStop = -1;
    CDialogScript script;
    Playing(script);
    ClickWhenAt(script, 30, "00:00:30", L"NewClip");  // an open clip, selected
    script.Sleep(200)
        .Do("Stop while a report waits", [&] {
            dialog->Player().SetVolume(50);
            queued = WaitForQueuedReport(*dialog);
            SendClick(Control(L"Stop"));
        })
        .Do("look", [&] {
            timeAfterStop = Text(L"Duration");
            sliderAfterStop = module.GetValue(L"PlayProgress", 0);
            beginAfterStop = Enabled(L"BeginClip");
            endAfterStop = Enabled(L"EndClip");
        })
        .Click("Play", [&] { return Control(L"Play"); })
        .WaitUntil("the new play's length", [&] { return Enabled(L"NewClip"); });
    // The new play's reports are taken.
    SeekTo(script, 30, "00:00:30")
        .Do("look again", [&] { endAgain = Enabled(L"EndClip"); })
        .Click("Cancel", [&] { return Control(L"BtnCancel"); });
    EXPECT_EQ(E_ABORT, RunFile(script, file));
    EXPECT_TRUE(queued);
    EXPECT_EQ("00:00:00/00:01:40", Narrow(timeAfterStop));
    EXPECT_EQ(0, sliderAfterStop);
    EXPECT_FALSE(beginAfterStop);
    EXPECT_FALSE(endAfterStop);
    EXPECT_TRUE(endAgain);
}

TEST_F(ClipDialog, APositionQueuedBeforeASliderDropIsNotShownAfterIt) {
    NEEDS_PLAYER();
    // 20 s after the first seek; 25 s reported once as the slider is let go; 70.4 s
    // only when asked after the drop's seek.
    const CString file = WriteScript(PlayerAnswering({{"seek", 20.0}, {"volume", 25.0}, {"volume", 70.4}}));
    RECT slider = {};
    bool queued = false;
    CString timeAfterDrop;
    INT_PTR sliderAfterDrop = -1, sliderAtLast = -1;
    CDialogScript script;
    Playing(script);
    SeekTo(script, 20, "00:00:20")
        .Do("press the slider at 70%", [&] {
            GetClientRect(Control(L"PlayProgress"), &slider);
            PostMouse(Control(L"PlayProgress"), WM_LBUTTONDOWN, slider.right * 7 / 10, slider.bottom / 2, MK_LBUTTON);
        })
        .Do("let it go while a report waits", [&] {
            dialog->Player().SetVolume(50);
            queued = WaitForQueuedReport(*dialog);
            SendMessageW(Control(L"PlayProgress"), WM_LBUTTONUP, 0, MAKELPARAM(slider.right * 7 / 10, slider.bottom / 2));
        })
        .Do("look", [&] {
            timeAfterDrop = Text(L"Duration");
            sliderAfterDrop = module.GetValue(L"PlayProgress", 0);
        })
        .Do("the player reports after its seek", [&] { dialog->Player().SetVolume(60); })
        .WaitUntil("at 00:01:10", [&] { return Narrow(Text(L"Duration")).rfind("00:01:10", 0) == 0; })
        .Do("look again", [&] { sliderAtLast = module.GetValue(L"PlayProgress", 0); })
        .Click("Cancel", [&] { return Control(L"BtnCancel"); });
    EXPECT_EQ(E_ABORT, RunFile(script, file));
    EXPECT_TRUE(queued);
    EXPECT_EQ("00:00:20/00:01:40", Narrow(timeAfterDrop));
    EXPECT_EQ(20, sliderAfterDrop);
    EXPECT_EQ(70, sliderAtLast);
}

TEST_F(ClipDialog, TheClipCommandsFollowThePositionTheSelectionAndThePlay) {
    NEEDS_PLAYER();
    // A clip from 30.2 to 40.9 s: begin 30, length 11, so its last second is 40.
    const CString file = WriteScript(PlayerWithPositions({30.2, 40.9, 25.5, 35.0, 40.5, 45.0}));
    using Step = std::function<void(CDialogScript&)>;
    struct SRow {
        const char* what;
        Step step;
        bool begin, end;  // "BeginClip" and "EndClip" enabled afterwards
    };
    auto seek = [this](int percent, const char* time) -> Step {
        return [this, percent, time](CDialogScript& s) { SeekTo(s, percent, time); };
    };
    auto press = [this](bool deleteButton, int position) -> Step {
        return [this, deleteButton, position](CDialogScript& s) {
            s.Do("press the scrap list", [this, deleteButton, position] {
                PressScrapList(ScrapItemPoint(position, deleteButton));
            });
        };
    };
    auto click = [this](LPCWSTR button) -> Step {
        return [this, button](CDialogScript& s) { s.Click(Narrow(button), [this, button] { return Control(button); }); };
    };
    const SRow rows[] = {
        {"the length known, no clip", [](CDialogScript&) {}, true, false},
        {"a new clip at 30 s", [&](CDialogScript& s) { ClickWhenAt(s, 30, "00:00:30", L"NewClip"); }, true, true},
        {"its end at 40 s", [&](CDialogScript& s) { ClickWhenAt(s, 40, "00:00:40", L"EndClip"); }, true, true},
        {"playing before it", seek(25, "00:00:25"), true, false},
        {"playing inside it", seek(35, "00:00:35"), true, true},
        {"playing its last second", seek(40, "00:00:40"), false, true},
        {"a press on no item", press(false, 1), true, false},
        {"playing past it with none selected", seek(45, "00:00:45"), true, false},
        {"a press on its item", press(false, 0), true, true},
        {"Stop", click(L"Stop"), false, false},
        {"Play: the length known, the clip selected",
         [&](CDialogScript& s) {
             click(L"Play")(s);
             s.WaitUntil("the new play's length", [this] { return Enabled(L"NewClip"); });
         },
         false, true},
        {"playing at its begin", seek(30, "00:00:30"), true, true},
        {"its item deleted", press(true, 0), true, false},
    };
    std::vector<std::pair<bool, bool>> seen;
    std::vector<RECT> endMarkers;
    CDialogScript script;
    Playing(script);
    for (const SRow& row : rows) {
        row.step(script);
        script.Do(std::string("look after: ") + row.what, [&] {
            seen.emplace_back(Enabled(L"BeginClip"), Enabled(L"EndClip"));
            endMarkers.push_back(dialog->EndMarker());
        });
    }
    int selectedAtLast = 0;
    size_t itemsAtLast = 1;
    script.Do("the selection", [&] {
        selectedAtLast = dialog->SelectedClip();
        itemsAtLast = static_cast<size_t>(dialog->ScrapList()->GetCount());
    });
    script.Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    ASSERT_EQ(std::size(rows), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(rows[i].begin, seen[i].first) << "BeginClip after: " << rows[i].what;
        EXPECT_EQ(rows[i].end, seen[i].second) << "EndClip after: " << rows[i].what;
    }
    // Selecting the item put the end marker back on the clip's end (41 %).
    EXPECT_TRUE(EqualRect(&endMarkers[8], &static_cast<const RECT&>(dialog->Markers().EndAtTime(41, 100.0))));
    EXPECT_EQ(-1, selectedAtLast);
    EXPECT_EQ(0u, itemsAtLast);
    ASSERT_EQ(1u, record->Clips().size());
    EXPECT_TRUE(record->Clips()[0].m_segments.empty());  // the entry stays, its one clip went
}

TEST_F(ClipDialog, DeletingTheSelectedScrapItemRemovesTheSameClipFromTheRecord) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({30.2, 40.9, 60.1, 70.2}));
    AddEarlierClips(file);
    int selected = -2, selectedAfter = -2;
    RECT beginSelected = {};
    std::vector<int> itemIds;
    bool endAfter = true;
    CDialogScript script;
    Playing(script);
    MarkClip(script, 30, 40);
    MarkClip(script, 60, 70);
    script.Do("press the first clip's item", [&] { PressScrapList(ScrapItemPoint(0, false)); })
        .Do("look", [&] {
            selected = dialog->SelectedClip();
            beginSelected = dialog->BeginMarker();
        })
        .Do("press its delete button", [&] { PressScrapList(ScrapItemPoint(0, true)); })
        .Do("look again", [&] {
            selectedAfter = dialog->SelectedClip();
            endAfter = Enabled(L"EndClip");
            for (int i = 0; i < dialog->ScrapList()->GetCount(); ++i)
                itemIds.push_back(static_cast<CScrapItem*>(dialog->ScrapList()->GetItem(i))->m_nId);
        })
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    // The first clip of this run stood third in the entry, after the two earlier ones.
    EXPECT_EQ(2, selected);
    EXPECT_TRUE(EqualRect(&beginSelected, &static_cast<const RECT&>(dialog->Markers().BeginAtTime(30, 100.0))));
    EXPECT_EQ(-1, selectedAfter);
    EXPECT_FALSE(endAfter);
    ASSERT_EQ(1u, record->Clips().size());
    const std::vector<SClipSegment>& segments = record->Clips()[0].m_segments;
    ASSERT_EQ(3u, segments.size());
    EXPECT_EQ(8, segments[0].m_nId);
    EXPECT_EQ(9, segments[1].m_nId);
    EXPECT_EQ(60u, segments[2].m_nBegin);
    EXPECT_EQ(11u, segments[2].m_nLength);
    EXPECT_EQ(std::vector<int>{segments[2].m_nId}, itemIds);
}

TEST_F(ClipDialog, WithoutASliderBothMarkersStayAtTheirHomes) {
    NEEDS_PLAYER();
    // The default skin without its "PlayProgress" slider.
    const CString skin = FreshFolder(L"zelvio-clip-noslider");
    for (const CString& name : FilesIn(SkinFolder())) CopyFileW(SkinFolder() + name, skin + name, FALSE);
    ASSERT_TRUE(WritePrivateProfileStringW(L"ClipDialog/TRACKBARINFO", nullptr, nullptr, skin + L"skin.ini"));
    host->Services().SetString(L"CurrentSkinPath", skin, 0);
    const CString file = WriteScript(PlayerWithPositions({30.2, 40.9}));
    std::vector<std::pair<RECT, RECT>> markers;
    auto look = [&] { markers.emplace_back(dialog->BeginMarker(), dialog->EndMarker()); };
    CDialogScript script;
    Playing(script).Do("look", look);
    ClickWhenAt(script, 30, "00:00:30", L"NewClip").Do("look", look);
    ClickWhenAt(script, 40, "00:00:40", L"EndClip").Do("look", look);
    script.Do("press the clip's item", [&] { PressScrapList(ScrapItemPoint(0, false)); })
        .Do("look", look)
        .Click("OK", [&] { return Control(L"BtnOK"); });
    EXPECT_EQ(S_OK, RunFile(script, file));
    EXPECT_EQ(0, dialog->Markers().sliderWidth);
    ASSERT_EQ(4u, markers.size());
    for (const auto& m : markers) {
        EXPECT_TRUE(EqualRect(&m.first, &dialog->Markers().beginHome));
        EXPECT_TRUE(EqualRect(&m.second, &dialog->Markers().endHome));
    }
    ASSERT_EQ(1u, record->Clips().size());
    EXPECT_EQ(30u, record->Clips()[0].m_segments.at(0).m_nBegin);
    EXPECT_EQ(11u, record->Clips()[0].m_segments.at(0).m_nLength);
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

// A host that hands over no record: the dialog still plays the file, a person
// starts a clip and presses OK, and nothing is kept or asked for; a disc title
// likewise, closed with Cancel.
TEST_F(ClipDialog, WithoutARecordTheDialogRunsAndKeepsNothing) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({3.7}));
    CDialogScript script;
    Playing(script);
    ClickWhenAt(script, 3, "00:00:03/00:01:40", L"NewClip");
    script.Sleep(300).Click("OK", [&] { return Control(L"BtnOK"); });
    script.Start(30000);
    EXPECT_EQ(S_OK, module.EditFileClips(file, nullptr));
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.Report();
    EXPECT_TRUE(snapshots.calls.empty());

    window = nullptr;
    CDialogScript title;
    Open(title).Click("Cancel", [&] { return Control(L"BtnCancel"); });
    title.Start(30000);
    EXPECT_EQ(S_OK, module.EditTitleClips(L"D:\\VIDEO_TS", 3, 2, nullptr));
    title.Stop();
    EXPECT_TRUE(title.Finished()) << title.Report();
}

TEST_F(ClipDialog, WithoutAClipDialogViewOrADiscPathTheOperationsFail) {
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

// ---- What a person does: each sequence ends with the record compared with what
// ---- the screen showed before the dialog ended.

// Counts, while it lives, the thumbnails this thread's windows took in
// (WM_SNAPSHOT_READY handled).
class CSnapshotsTaken {
public:
    CSnapshotsTaken() {
        Count() = 0;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
    }
    ~CSnapshotsTaken() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
    }
    CSnapshotsTaken(const CSnapshotsTaken&) = delete;
    CSnapshotsTaken& operator=(const CSnapshotsTaken&) = delete;
    static int Taken() { return Count(); }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lp)->message == WM_SNAPSHOT_READY) ++Count();
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    HHOOK m_hook = nullptr;
};

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// What the screen shows, looked at just before the dialog ends.
struct SShown {
    bool looked = false;
    RECT begin = {}, end = {};  // the markers
    CString caption;            // the scrap item of this run's last clip
    CString time;               // the "Duration" label
    int slider = -1;            // the progress slider's thumb
    bool newClip = true, beginClip = true;
};

class ClipSequence;
struct SSequence {
    const char* name;
    double length;       // of the media, as the player says it
    std::string player;  // the player's script
    bool earlierClips;   // the record holds AddEarlierClips' two clips on the file
    // The person's steps, from the dialog's opening up to its end.
    std::function<void(ClipSequence&, CDialogScript&)> steps;
    // The record after the run against what the screen showed.
    std::function<void(ClipSequence&)> check;
};

void PrintTo(const SSequence& row, std::ostream* out) { *out << row.name; }

// Answers the seeks to 30 and 40 s; ends when its volume is set.
const std::string kPlayerThatEnds = PlayerAnswering({{"seek", 30.2}, {"seek", 40.9}}, "100.00", "wait volume\nexit 0");

class ClipSequence : public ClipDialog, public testing::WithParamInterface<SSequence> {
public:
    // The rows' steps drive the dialog with the fixture's own helpers.
    using ClipDialog::ClickWhenAt;
    using ClipDialog::Control;
    using ClipDialog::dialog;
    using ClipDialog::Enabled;
    using ClipDialog::MarkClip;
    using ClipDialog::module;
    using ClipDialog::Open;
    using ClipDialog::Playing;
    using ClipDialog::record;
    using ClipDialog::Seek;
    using ClipDialog::SeekTo;
    using ClipDialog::snapshots;
    using ClipDialog::Text;
    using ClipDialog::window;

    // A skinned label: its rectangle follows the font and colour in its line.
    HWND Label(LPCWSTR name) {
        RECT rect = {};
        return SkinControlRect(SkinIni(), L"ClipDialog/TEXTINFO", name, rect, 9) ? FindControlAt(window, rect) : nullptr;
    }
    void Look(CDialogScript& script) {
        script.Do("look at the screen", [this] {
            shown.looked = true;
            shown.begin = dialog->BeginMarker();
            shown.end = dialog->EndMarker();
            COwnerDrawList* list = dialog->ScrapList();
            if (list && list->GetCount() > 0)
                shown.caption = static_cast<CScrapItem*>(list->GetItem(list->GetCount() - 1))->m_strCaption;
            wchar_t text[64] = {};
            GetWindowTextW(Label(L"Duration"), text, 64);
            shown.time = text;
            shown.slider = static_cast<int>(SendMessageW(Control(L"PlayProgress"), TBM_GETPOS, 0, 0));
            shown.newClip = Enabled(L"NewClip");
            shown.beginClip = Enabled(L"BeginClip");
        });
    }
    void Ok(CDialogScript& script) {
        Look(script);
        script.Click("OK", [this] { return Control(L"BtnOK"); });
    }
    // A press and a release on the marker's middle, the mouse not moving.
    void ClickMarker(CDialogScript& script, bool endMarker) {
        script.Do("click the marker", [this, endMarker] {
            const RECT& m = endMarker ? dialog->EndMarker() : dialog->BeginMarker();
            const POINT at = {(m.left + m.right) / 2, (m.top + m.bottom) / 2};
            PostMouse(window, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
            PostMouse(window, WM_LBUTTONUP, at.x, at.y);
        });
    }
    // Drags the end marker until it points at the slider's pixel `offset` (as
    // far as it goes), and lets it go there.
    void DragEndMarkerTo(CDialogScript& script, int offset) {
        auto at = std::make_shared<POINT>();
        script
            .Do("drag the end marker",
                [this, offset, at] {
                    const RECT& m = dialog->EndMarker();
                    *at = DragMarker(m, dialog->Markers().ZeroX() + offset - m.left);
                })
            .Do("let it go", [this, at] { PostMouse(window, WM_LBUTTONUP, at->x, at->y); })
            .Sleep(300);
    }
    // A clip marked from 121.3 to 183.6 s of a 300 s file ([121, +63]), then a
    // click on one of its markers, OK.
    void MarkedThenMarkerClicked(CDialogScript& script, bool endMarker) {
        Playing(script);
        ClickWhenAt(script, 40, "00:02:01", L"NewClip");
        ClickWhenAt(script, 61, "00:03:03", L"EndClip");
        script.Sleep(200);
        ClickMarker(script, endMarker);
        script.Sleep(300);
        Ok(script);
    }
    // A clip marked from 30.2 to 40.9 s ([30, +11]); the play goes on, runs to
    // its end or is stopped, and the clip is selected again; its end marker is
    // dragged to pixel offset, OK.
    enum EAfterMarking { kPlaying, kEnded, kStopped };
    void MarkedThenEndDragged(CDialogScript& script, EAfterMarking after, int offset) {
        Playing(script);
        MarkClip(script, 30, 40);
        if (after == kEnded) PlayRunsToItsEnd(script);
        if (after == kStopped) script.Click("Stop", [this] { return Control(L"Stop"); });
        if (after == kPlaying) script.Sleep(200);
        else SelectTheClip(script);
        DragEndMarkerTo(script, offset);
        Ok(script);
    }
    CDialogScript& PlayRunsToItsEnd(CDialogScript& script) {
        return script.Do("the play runs to its end", [this] { dialog->Player().SetVolume(50); })
            .WaitUntil("it ended", [this] { return module.GetValue(L"Play", 0) == 0 && !Enabled(L"NewClip"); });
    }
    CDialogScript& SelectTheClip(CDialogScript& script) {
        return script.Do("press the clip's item", [this] { PressScrapList(ScrapItemPoint(0, false)); }).Sleep(200);
    }
    // The clip this run made: the last of the file's entry.
    const SClipSegment& RunClip() {
        static const SClipSegment none;
        if (record->Clips().empty() || record->Clips()[0].m_segments.empty()) {
            ADD_FAILURE() << "no clip in the record";
            return none;
        }
        return record->Clips()[0].m_segments.back();
    }
    // The record holds the clip [begin, +length], and the screen showed it so.
    void ExpectClipAsShown(UINT32 begin, UINT32 length) {
        ASSERT_TRUE(shown.looked);
        const SClipSegment& clip = RunClip();
        EXPECT_EQ(begin, clip.m_nBegin);
        EXPECT_EQ(length, clip.m_nLength);
        const SClipMarkerGeometry& m = dialog->Markers();
        const double media = GetParam().length;
        const RECT begins = m.BeginAtTime(clip.m_nBegin, media);
        const RECT ends = clip.m_nLength ? m.EndAtTime(static_cast<double>(clip.m_nBegin) + clip.m_nLength, media)
                                         : m.endHome;
        EXPECT_TRUE(EqualRect(&begins, &shown.begin)) << "begin marker at " << Describe(shown.begin) << ", the clip's begin at " << Describe(begins);
        EXPECT_TRUE(EqualRect(&ends, &shown.end)) << "end marker at " << Describe(shown.end) << ", the clip's end at " << Describe(ends);
        EXPECT_EQ(Narrow(FormatSeconds(static_cast<int>(clip.m_nLength))), Narrow(shown.caption));
    }

    SShown shown;
    HRESULT result = E_FAIL;
};

const SSequence kSequences[] = {
    // On a 300 s file a pixel of the 384-pixel slider is 0.78 s: the clip's
    // bounds stand at pixels 155 and 236, which a percent read back as 117 and 180 s.
    {"AClickOnTheBeginMarkerSetsNothing", 300.0, PlayerAnswering({{"seek", 121.3}, {"seek", 183.6}}, "300.00"), false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenMarkerClicked(s, false); },
     [](ClipSequence& t) { t.ExpectClipAsShown(121, 63); }},
    {"AClickOnTheEndMarkerSetsNothing", 300.0, PlayerAnswering({{"seek", 121.3}, {"seek", 183.6}}, "300.00"), false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenMarkerClicked(s, true); },
     [](ClipSequence& t) { t.ExpectClipAsShown(121, 63); }},
    // Pixel 232 stands for 60.4 s: the end is set at 60, its marker shown at 231,
    // the first pixel of 60 s.
    {"AnEndDraggedAfterThePlayEndedSetsTheEnd", 100.0, kPlayerThatEnds, false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenEndDragged(s, ClipSequence::kEnded, 232); },
     [](ClipSequence& t) { t.ExpectClipAsShown(30, 30); }},
    {"AnEndDraggedAfterStopSetsTheEnd", 100.0, kPlayerThatEnds, false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenEndDragged(s, ClipSequence::kStopped, 232); },
     [](ClipSequence& t) { t.ExpectClipAsShown(30, 30); }},
    // The end marker dragged left as far as it goes stops at the begin marker,
    // which is no end: it goes back to the clip's end.
    {"AnEndDroppedOnTheBeginGoesBack", 100.0, kPlayerThatEnds, false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenEndDragged(s, ClipSequence::kPlaying, -1000); },
     [](ClipSequence& t) { t.ExpectClipAsShown(30, 11); }},
    {"AnEndDroppedOnTheBeginAfterThePlayEndedGoesBack", 100.0, kPlayerThatEnds, false,
     [](ClipSequence& t, CDialogScript& s) { t.MarkedThenEndDragged(s, ClipSequence::kEnded, -1000); },
     [](ClipSequence& t) { t.ExpectClipAsShown(30, 11); }},
    // The player reports 70.4 s after the wheel turn: slider and time show it.
    {"AWheelTurnOnTheSliderLeavesItFollowingThePlay", 100.0, PlayerAnswering({{"seek", 20.0}, {"volume", 70.4}}),
     false,
     [](ClipSequence& t, CDialogScript& s) {
         t.Playing(s);
         t.SeekTo(s, 20, "00:00:20");
         s.Do("turn the wheel on the slider",
               [&t] {
                   HWND slider = t.Control(L"PlayProgress");
                   RECT r = {};
                   GetWindowRect(slider, &r);
                   SendMessageW(slider, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                                MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
               })
             .Sleep(200)
             .Do("the player reports its place", [&t] { t.dialog->Player().SetVolume(50); })
             .WaitUntil("the report is in", [&t] { return Narrow(t.Text(L"Duration")).rfind("00:01:10", 0) == 0; })
             .Sleep(300);
         t.Look(s);
         s.Click("Cancel", [&t] { return t.Control(L"BtnCancel"); });
     },
     [](ClipSequence& t) {
         EXPECT_EQ(E_ABORT, t.result);
         EXPECT_EQ("00:01:10/00:01:40", Narrow(t.shown.time));
         EXPECT_EQ(70, t.shown.slider);
     }},
    // Destroyed from outside, the window's run ends as by Cancel: this run's
    // clips go, and the earlier clip still open (9); the finished one stays.
    {"TheWindowDestroyedMidRunLeavesTheRecordAsCancelDoes", 100.0, PlayerWithPositions({30.2, 40.9, 60.3}), true,
     [](ClipSequence& t, CDialogScript& s) {
         t.Playing(s);
         t.MarkClip(s, 30, 40);
         t.ClickWhenAt(s, 60, "00:01:00", L"NewClip");
         s.Sleep(200).Do("the host destroys the dialog's window", [&t] { DestroyWindow(t.window); });
     },
     [](ClipSequence& t) {
         EXPECT_EQ(E_ABORT, t.result);
         ASSERT_EQ(1u, t.record->Clips().size());
         const std::vector<SClipSegment>& segments = t.record->Clips()[0].m_segments;
         ASSERT_EQ(1u, segments.size());
         EXPECT_EQ(8, segments[0].m_nId);
         EXPECT_EQ(5u, segments[0].m_nLength);
     }},
    // The snapshot of 30 s is under way when the begin moves to 35 s; it comes in,
    // OK follows at once, before the one of 35 s is made.
    {"ABeginMovedWhileItsSnapshotRunsKeepsNoPictureOfTheOldBegin", 100.0, PlayerWithPositions({30.2, 35.4}), false,
     [](ClipSequence& t, CDialogScript& s) {
         auto taken = std::make_shared<std::unique_ptr<CSnapshotsTaken>>();
         t.snapshots.Hold();
         t.Playing(s);
         t.ClickWhenAt(s, 30, "00:00:30", L"NewClip");
         s.WaitUntil("its snapshot runs", [&t] { return t.snapshots.Started() >= 1; });
         t.ClickWhenAt(s, 35, "00:00:35", L"BeginClip");
         s.Do("the snapshot of 30 s is made",
               [&t, taken] {
                   *taken = std::make_unique<CSnapshotsTaken>();
                   t.snapshots.Allow(1);
               })
             .WaitUntil("the dialog took it in", [] { return CSnapshotsTaken::Taken() >= 1; });
         t.Ok(s);
     },
     [](ClipSequence& t) {
         const SClipSegment& clip = t.RunClip();
         EXPECT_EQ(35u, clip.m_nBegin);
         // A picture the record names is one made at the clip's begin.
         if (!clip.m_strThumbnail.IsEmpty()) {
             bool atBegin = false;
             for (const auto& call : t.snapshots.calls)
                 atBegin |= call.jpeg == clip.m_strThumbnail && static_cast<UINT32>(call.seconds) == clip.m_nBegin;
             EXPECT_TRUE(atBegin) << Narrow(clip.m_strThumbnail);
         }
     }},
};

TEST_P(ClipSequence, TheRecordHoldsWhatTheScreenShows) {
    NEEDS_PLAYER();
    const CString file = WriteScript(GetParam().player);
    if (GetParam().earlierClips) AddEarlierClips(file);
    CDialogScript script;
    GetParam().steps(*this, script);
    result = RunFile(script, file);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(PersonSequences, ClipSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<SSequence>& info) { return std::string(info.param.name); });

// Stored clips of every shape (odd numbers, long and non-ASCII paths, pictures
// that are gone, another file's open clip, a disc title's), opened and ended
// with no edit, come back field by field however the run ends.
TEST_F(ClipDialog, StoredClipsComeBackUntouchedHoweverTheRunEnds) {
    NEEDS_PLAYER();
    const CString file = WriteScript(PlayerWithPositions({}));
    CString longPicture = L"C:\\Bilder\\\u00dcbersicht \u65e5\u672c\u8a9e \u0450 ";
    while (longPicture.GetLength() < 300) longPicture += L"a";
    longPicture += L".jpg";
    auto segment = [](int id, UINT32 begin, UINT32 length, const CString& picture) {
        SClipSegment s;
        s.m_nId = id;
        s.m_nBegin = begin;
        s.m_nLength = length;
        s.m_strThumbnail = picture;
        return s;
    };
    auto entry = [](int id, int title, int reserved, const CString& path, std::vector<SClipSegment> segments) {
        SClipEntry e(id);
        e.m_nTitle = title;
        e.m_nReserved = reserved;
        e.m_strFile = path;
        e.m_segments = std::move(segments);
        return e;
    };
    const std::vector<SClipEntry> stored = {
        entry(7, -1, 5, file,
              {segment(8, 0, 1, L"C:\\gone\\clip_1.jpg"), segment(9, 7, 4294967290u, longPicture),
               segment(11, 99, 1, L"")}),
        entry(12, -1, 0, L"D:\\Filme\\Stra\u00dfe \u2013 \u590f.avi", {segment(13, 5, 0, L"x.jpg")}),
        entry(14, 3, 0, L"E:\\VIDEO_TS", {segment(15, 12, 34, L"")}),
    };
    struct SRow {
        const char* end;
        HRESULT result;
        std::function<void(CDialogScript&)> close;
    };
    const SRow rows[] = {
        {"OK", S_OK, [this](CDialogScript& s) { s.Click("OK", [this] { return Control(L"BtnOK"); }); }},
        {"Cancel", E_ABORT, [this](CDialogScript& s) { s.Click("Cancel", [this] { return Control(L"BtnCancel"); }); }},
        {"Close", E_ABORT, [this](CDialogScript& s) { s.Click("Close", [this] { return Control(L"Close"); }); }},
        {"the window destroyed", E_ABORT, [this](CDialogScript& s) { s.Do("destroy", [this] { DestroyWindow(window); }); }},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.end);
        record->Clips() = stored;
        record->m_bFlag = 0x5A;
        window = nullptr;
        CDialogScript script;
        Playing(script).Sleep(300);
        row.close(script);
        EXPECT_EQ(row.result, RunFile(script, file));
        EXPECT_EQ(0x5A, record->m_bFlag);
        ASSERT_EQ(stored.size(), record->Clips().size());
        for (size_t i = 0; i < stored.size(); ++i) {
            const SClipEntry& want = stored[i];
            const SClipEntry& got = record->Clips()[i];
            EXPECT_EQ(want.m_nId, got.m_nId);
            EXPECT_EQ(want.m_nTitle, got.m_nTitle);
            EXPECT_EQ(want.m_nReserved, got.m_nReserved);
            EXPECT_EQ(Narrow(want.m_strFile), Narrow(got.m_strFile));
            ASSERT_EQ(want.m_segments.size(), got.m_segments.size()) << "entry " << want.m_nId;
            for (size_t j = 0; j < want.m_segments.size(); ++j) {
                EXPECT_EQ(want.m_segments[j].m_nId, got.m_segments[j].m_nId);
                EXPECT_EQ(want.m_segments[j].m_nBegin, got.m_segments[j].m_nBegin);
                EXPECT_EQ(want.m_segments[j].m_nLength, got.m_segments[j].m_nLength);
                EXPECT_EQ(Narrow(want.m_segments[j].m_strThumbnail), Narrow(got.m_segments[j].m_strThumbnail));
            }
        }
    }
}

}  // namespace
