// The slideshow dialog in the default skin: its transition list, the preview
// timeline against the frame engine with its files, pausing, making and editing
// a slideshow item, and what an earlier item must not leave behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/medialist/MergeDlg.h"
#include "dialogs/medialist/SlideshowDlg.h"
#include "framework/App.h"
#include "framework/FileDialog.h"
#include "framework/KernelHandle.h"
#include "media/TransitionEffects.h"
#include "skin/lists/OwnerDrawList.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/support/FramePixels.h"
#include "tests/support/SkinPictureCheck.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace dialogtest;

struct SBoxes {
    std::vector<CString> texts;
} g_boxes;
int AnswerBox(HWND, LPCWSTR text, LPCWSTR, UINT) {
    g_boxes.texts.push_back(text ? text : L"");
    return IDOK;
}

CString g_music;
INT_PTR AnswerMusic(const CFileDialog& dialog, std::vector<CString>* chosen) {
    if (dialog.GetFilter().Find(L"*.mp3") < 0) return IDCANCEL;
    *chosen = {g_music};
    return IDOK;
}

class SlideshowDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
        module.Initialize();  // the photo items' look
        folder = frame_pixels::NewTempFolder(L"slideshow");
        temporaryFolder.Set(folder);
        // Three photos of their own colours and patterns.
        const std::function<uint32_t(int, int)> looks[] = {
            [](int x, int y) { return frame_pixels::Rgb(200 + x / 8, 60 + y, ((x + y) / 12) % 2 ? 40 : 90); },
            [](int x, int y) { return frame_pixels::Rgb(30 + y / 2, 120 + x / 2, ((x / 16 + y / 16) % 2) ? 210 : 160); },
            [](int x, int y) { return frame_pixels::Rgb(40 + x / 2, 50, 140 + y); },
        };
        for (int i = 0; i < 3; ++i) {
            CString path;
            path.Format(L"%s\\photo%d.bmp", folder.GetString(), i);
            frame_pixels::WriteBmp(path, 160, 120, looks[i]);
            photos.push_back(path);
        }
        g_music = folder + L"\\music.mp3";
        frame_pixels::WriteBmp(g_music, 1, 1, [](int, int) { return 0u; });  // any file will do
        g_boxes = {};
        CSkinDialogEx::SetMessageBoxHook(AnswerBox);
        CFileDialog::SetHook(AnswerMusic);

        info = new SEditingInfo();
        dlg = MakeMediaListDialog<CSlideshowDlg>(L"SlideshowDialog");
        ASSERT_NE(nullptr, dlg);
    }
    void TearDown() override {
        delete dlg;
        info->Release();
        CSkinDialogEx::SetMessageBoxHook(nullptr);
        CFileDialog::SetHook(nullptr);
        temporaryFolder.Restore();
        module.Uninitialize();
        DialogTest::TearDown();
    }
    void Open(size_t count) { OpenFiles(*dlg, {photos.begin(), photos.begin() + count}, info); }
    void Tick(std::initializer_list<int> rows) {
        for (int row : rows) ListView_SetCheckState(dlg->EffectsList()->m_hWnd, row, TRUE);
    }
    std::vector<int> Ticked() {
        std::vector<int> rows;
        for (int row = 0; row < dlg->EffectsList()->GetItemCount(); ++row)
            if (ListView_GetCheckState(dlg->EffectsList()->m_hWnd, row)) rows.push_back(row);
        return rows;
    }
    void Command(LPCWSTR name) {
        dlg->OnSkinCommand(name);
        Pump();
    }
    int FramesInMmTmp() { return frame_pixels::CountFiles(folder + L"\\mm_tmp"); }
    // Plays the preview to its end (false when it did not end within timeoutMs),
    // calling watch at every pass.
    bool PlayToTheEnd(const std::function<void()>& watch = nullptr, DWORD timeoutMs = 40000) {
        Command(L"PlayPhotos");
        return PumpUntil(
            [&] {
                if (watch) watch();
                return !dlg->IsPreviewRunning();
            },
            timeoutMs);
    }

    testing_support::CTemporaryFolderAs temporaryFolder;
    CString folder;
    std::vector<CString> photos;
    SEditingInfo* info = nullptr;
    CSlideshowDlg* dlg = nullptr;
};

}  // namespace

TEST_F(SlideshowDlgTest, ListsTheTwelveTransitionsAndReadsItsPreviewRectangle) {
    ASSERT_NE(nullptr, dlg->EffectsList());
    ASSERT_EQ(12, dlg->EffectsList()->GetItemCount());
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(static_cast<DWORD_PTR>(row), dlg->EffectsList()->GetItemData(row));
        EXPECT_EQ(g_transitionEffects[row].name, dlg->EffectsList()->GetItemText(row, 0));
    }
    EXPECT_EQ(CRect(248, 248, 568, 488), CRect(dlg->PreviewRect()));
    Open(2);
    SetForegroundWindow(dlg->m_hWnd);
    PumpFor(200);
    // The photos' pictures are decoded off the window's thread: checked once in.
    ASSERT_TRUE(PumpUntil([&] { return dlg->MediaList()->PendingThumbnails() == 0; }));
    UpdateWindow(dlg->MediaList()->m_hWnd);
    std::vector<picture::SArea> areas = SkinDialogAreas(*dlg);
    for (HWND child : {dlg->EffectsList()->m_hWnd, dlg->MediaList()->m_hWnd}) {
        CRect r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dlg->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        areas.push_back({L"list", r, picture::EKind::Input});
    }
    areas.push_back({L"preview", dlg->PreviewRect(), picture::EKind::Control});
    picture::SResult look = picture::CheckWindow(dlg->m_hWnd, areas, L"SlideshowDialog");
    EXPECT_TRUE(look.Ok()) << look.Describe();
    Tick({3, 9});
    EXPECT_EQ((std::vector<int>{3, 9}), Ticked());
    dlg->Reset();
    EXPECT_TRUE(Ticked().empty());
}

// Two photos, one transition: 168 frames of 41 ms, the time text ending at
// 00:00:06/00:00:07, the transition's 26 frames on disk while it plays and gone
// after.
TEST_F(SlideshowDlgTest, PreviewPlaysTheTimelineAndDeletesItsFrames) {
    Open(2);
    Tick({EFFECT_DEASIL});
    Command(L"PlayPhotos");
    EXPECT_TRUE(dlg->IsPreviewRunning());
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"PlayPhotos"));
    EXPECT_EQ(41, g_nSlideTimerMs);
    EXPECT_EQ(168, dlg->Engine().GetFrameCount());
    CString lastTime;
    int lastProgress = -1, mostFrames = 0;
    bool progressFell = false, captured = false;
    SetForegroundWindow(dlg->m_hWnd);
    const DWORD start = GetTickCount();
    while (dlg->IsPreviewRunning() && GetTickCount() - start < 30000) {
        Pump();
        const int progress = Value(L"PlayProgressSS");
        if (dlg->IsPreviewRunning()) {
            if (progress < lastProgress) progressFell = true;
            lastProgress = progress;
            lastTime = Text(L"MediaTime");
        }
        mostFrames = std::max(mostFrames, FramesInMmTmp());
        // The sweep half-way, kept for a look (frames 72 to 95 are the transition).
        if (dlg->PreviewFrame() == 84 && !captured) {
            captured = picture::CaptureScreen(dlg->m_hWnd).Save(picture::FailureFolder() + L"SlideshowDialog-sweep.bmp");
        }
        Sleep(5);
    }
    ASSERT_FALSE(dlg->IsPreviewRunning()) << "the preview did not end";
    EXPECT_FALSE(progressFell);
    EXPECT_GE(lastProgress, 98);
    EXPECT_EQ(CString(L"00:00:06/00:00:07"), lastTime);
    EXPECT_EQ(26, mostFrames);
    EXPECT_EQ(0, FramesInMmTmp());
    EXPECT_EQ(0, Value(L"PlayPhotos"));
    EXPECT_EQ(0, Value(L"PlayProgressSS"));
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"MediaTime"));
}

TEST_F(SlideshowDlgTest, PlayPausesAndResumesAndStopResets) {
    Open(3);
    Command(L"PlayPhotos");
    PumpFor(300);
    Command(L"PlayPhotos");
    EXPECT_TRUE(dlg->IsPreviewPaused());
    EXPECT_EQ(0, Value(L"PlayPhotos"));
    const int frame = dlg->PreviewFrame();
    EXPECT_GT(frame, 0);
    PumpFor(300);
    EXPECT_EQ(frame, dlg->PreviewFrame()) << "paused, the frame stays";
    Command(L"PlayPhotos");
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"PlayPhotos"));
    PumpFor(200);
    EXPECT_GT(dlg->PreviewFrame(), frame);
    Command(L"StopPhotos");
    EXPECT_FALSE(dlg->IsPreviewRunning());
    EXPECT_EQ(0, dlg->PreviewFrame());
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"MediaTime"));
}

TEST_F(SlideshowDlgTest, OnePhotoMakesNoMovie) {
    Open(1);
    Command(L"CreateMovie");
    ASSERT_EQ(1u, g_boxes.texts.size());
    EXPECT_EQ(CString(L"Could't Create a Movie only with one picture !"), g_boxes.texts[0]);
    EXPECT_TRUE(IsWindowVisible(dlg->m_hWnd));
    EXPECT_TRUE(info->m_items.empty());
    EXPECT_TRUE(hostMain.closes.empty());
}

// The item holds the photos, the ticked transitions, the music and the times;
// the dialog is hidden and its preview stopped before the host hears of it;
// editing the item ticks the same transitions again.
TEST_F(SlideshowDlgTest, CreateMovieStoresTheSlideshowAndEditingShowsItAgain) {
    Open(3);
    Tick({3, 9});
    Command(L"ChkAddMusic");
    EXPECT_NE(FALSE, module.IsEnabled(L"BtnAddMusic"));
    Command(L"BtnAddMusic");
    EXPECT_EQ(g_music, Text(L"EdtBkMusic"));
    Command(L"PlayPhotos");
    bool runningAtClose = true;
    struct SWatch {
        CSlideshowDlg* dlg;
        bool* running;
    } watch{dlg, &runningAtClose};
    hostMain.closeContext = &watch;
    hostMain.onClose = [](void* context) {
        auto* w = static_cast<SWatch*>(context);
        *w->running = w->dlg->IsPreviewRunning();
    };
    Command(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    const SMergeItem& item = info->m_items[0];
    EXPECT_EQ((std::vector<CString>{photos[0], photos[1], photos[2]}), item.m_files);
    EXPECT_EQ((std::vector<int>{3, 9}), item.m_movie.m_effects);
    EXPECT_FALSE(item.m_movie.m_bRandom);
    EXPECT_EQ(g_music, item.m_movie.m_strMusic);
    EXPECT_EQ(3000, item.m_movie.m_nPhotoTime);
    EXPECT_EQ(1000, item.m_movie.m_nTransitionTime);
    EXPECT_FALSE(item.m_movie.m_bHasVideo);
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_EQ(TRUE, hostMain.closes[0].created);
    EXPECT_EQ(-1, hostMain.closes[0].itemId);
    EXPECT_FALSE(hostMain.closes[0].dialogVisible);
    EXPECT_FALSE(runningAtClose);
    EXPECT_EQ(0, FramesInMmTmp());

    // Edited again: the same transitions ticked, the music back.
    Command(L"ChkRandom");
    dlg->Reset();
    dlg->LoadItem(info, item.m_nId);
    dlg->Show(SW_SHOW);
    Pump();
    EXPECT_EQ((std::vector<int>{3, 9}), Ticked());
    EXPECT_EQ(0, Value(L"ChkRandom")) << "the item's order, not the box as it was left";
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"ChkAddMusic"));
    EXPECT_EQ(g_music, Text(L"EdtBkMusic"));
    EXPECT_NE(FALSE, module.IsEnabled(L"BtnAddMusic")) << "ticked music with its controls working";
    EXPECT_NE(FALSE, module.IsEnabled(L"EdtBkMusic"));
    EXPECT_EQ(3, dlg->MediaList()->GetCount());
}

// An item without music opened after one with it shows no music, and neither
// does the item it makes; a transition id the table does not know ticks nothing.
TEST_F(SlideshowDlgTest, AnEarlierItemLeavesNothingBehind) {
    SMovieInfo withMusic;
    withMusic.m_strMusic = g_music;
    withMusic.m_effects = {1, 12, -1, 40};
    std::vector<LPCWSTR> files = {photos[0], photos[1]};
    ASSERT_EQ(S_OK, module.AddMergeItem(files.data(), 2, info, &withMusic));
    SMovieInfo plain;
    ASSERT_EQ(S_OK, module.AddMergeItem(files.data(), 2, info, &plain));
    const int first = info->m_items[0].m_nId, second = info->m_items[1].m_nId;

    dlg->Reset();
    dlg->LoadItem(info, first);
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"ChkAddMusic"));
    EXPECT_EQ((std::vector<int>{1}), Ticked());
    EXPECT_NE(FALSE, module.IsEnabled(L"BtnAddMusic"));
    dlg->Reset();
    dlg->LoadItem(info, second);
    EXPECT_EQ(0, Value(L"ChkAddMusic"));
    EXPECT_EQ(CString(), Text(L"EdtBkMusic"));
    EXPECT_EQ(FALSE, module.IsEnabled(L"BtnAddMusic"));
    EXPECT_EQ(FALSE, module.IsEnabled(L"EdtBkMusic"));
    EXPECT_TRUE(Ticked().empty());
    Command(L"CreateMovie");
    EXPECT_TRUE(info->m_items[1].m_movie.m_strMusic.IsEmpty());
}

// The module's slots: ShowSlideshowDialog opens the dialog made once as a popup
// of the application's window; EditSlideshowItem opens the same dialog on the
// item it made, with its transitions ticked.
TEST_F(SlideshowDlgTest, TheModuleOpensTheDialogAndEditsTheItemAgain) {
    AfxSetMainWnd(mainWindow);
    module.SetSlideshowDialog(nullptr);  // the module makes a dialog of its own
    std::vector<LPCWSTR> paths = {photos[0], photos[1], photos[2]};
    ASSERT_EQ(S_OK, module.ShowSlideshowDialog(paths.data(), 3, info));
    Pump();
    CSlideshowDlg* shown = nullptr;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w && !shown; w = GetWindow(w, GW_HWNDNEXT)) {
        auto* candidate = dynamic_cast<CSlideshowDlg*>(CWnd::FromHandlePermanent(w));
        if (candidate && candidate != dlg && IsWindowVisible(w)) shown = candidate;
    }
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(static_cast<HWND>(mainWindow), GetWindow(shown->m_hWnd, GW_OWNER));
    EXPECT_EQ(3, shown->MediaList()->GetCount());
    ASSERT_NE(nullptr, shown->EffectsList());
    ListView_SetCheckState(shown->EffectsList()->m_hWnd, EFFECT_MOVE_LEFT, TRUE);
    ListView_SetCheckState(shown->EffectsList()->m_hWnd, EFFECT_DEASIL, TRUE);
    shown->OnSkinCommand(L"CreateMovie");
    Pump();
    EXPECT_FALSE(IsWindowVisible(shown->m_hWnd));
    ASSERT_EQ(1u, info->m_items.size());
    EXPECT_EQ((std::vector<int>{EFFECT_MOVE_LEFT, EFFECT_DEASIL}), info->m_items[0].m_movie.m_effects);

    ASSERT_EQ(S_OK, module.EditSlideshowItem(info, info->m_items[0].m_nId));
    Pump();
    EXPECT_TRUE(IsWindowVisible(shown->m_hWnd));
    EXPECT_EQ(3, shown->MediaList()->GetCount());
    EXPECT_TRUE(ListView_GetCheckState(shown->EffectsList()->m_hWnd, EFFECT_MOVE_LEFT));
    EXPECT_TRUE(ListView_GetCheckState(shown->EffectsList()->m_hWnd, EFFECT_DEASIL));
    EXPECT_FALSE(ListView_GetCheckState(shown->EffectsList()->m_hWnd, EFFECT_FADE_IN_OUT));
    shown->OnSkinCommand(L"CloseMD");
    Pump();
    EXPECT_FALSE(IsWindowVisible(shown->m_hWnd));
    AfxSetMainWnd(nullptr);
}

// However a photo's path is written (a drive letter with "/", "..", separators
// mixed), the preview plays to its end with its frames in mm_tmp only; the
// person's file where a "../" of a path would point is left as it was.
TEST_F(SlideshowDlgTest, PhotoPathsOfEveryShapeKeepTheFramesInMmTmp) {
    CreateDirectoryW(folder + L"\\pics", nullptr);
    frame_pixels::WriteBmp(folder + L"\\pics\\a.bmp", 160, 120, [](int, int) { return frame_pixels::Rgb(200, 0, 0); });
    frame_pixels::WriteBmp(folder + L"\\pics\\b.bmp", 160, 120, [](int, int) { return frame_pixels::Rgb(0, 0, 200); });
    frame_pixels::WriteBmp(folder + L"\\victim.bmp", 160, 120, [](int, int) { return frame_pixels::Rgb(0, 200, 0); });
    const CString person = folder + L"\\victim_0.jpg";
    frame_pixels::WriteBmp(person, 2, 2, [](int, int) { return 0u; });
    CString forward = folder + L"\\pics\\a.bmp";
    forward.Replace(L"\\", L"/");
    CString mixed = folder + L"\\pics\\b.bmp";
    mixed.Replace(L"\\pics\\", L"/pics\\");
    const std::vector<CString> shapes = {forward, folder + L"\\pics\\sub/../../victim.bmp", mixed};
    OpenFiles(*dlg, shapes, info);
    ASSERT_EQ(shapes, ListPaths(*dlg));
    Tick({EFFECT_MOVE_LEFT});
    const auto before = testing_support::FilesIn(folder + L"\\");
    int mostFrames = 0;
    ASSERT_TRUE(PlayToTheEnd([&] { mostFrames = std::max(mostFrames, FramesInMmTmp()); })) << "held at frame "
                                                                                         << dlg->PreviewFrame();
    EXPECT_EQ(48, mostFrames);
    EXPECT_EQ(0, FramesInMmTmp());
    EXPECT_EQ(before, testing_support::FilesIn(folder + L"\\"));
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExW(person, GetFileExInfoStandard, &file));
    EXPECT_EQ(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 16, file.nFileSizeLow) << "written over";
}

namespace {

// Renders only once the test opens its gate.
class CGatedRenderer : public CImageSpecific {
public:
    explicit CGatedRenderer(std::shared_ptr<CKernelHandle> gate) : m_gate(std::move(gate)) {}
    BOOL MakeSlideshow(std::vector<CString>& frames, const std::vector<CString>& photos, int effect, int width,
                       int height, int seconds, BOOL keepAspect) override {
        WaitForSingleObject(m_gate->Get(), 30000);
        return CImageSpecific::MakeSlideshow(frames, photos, effect, width, height, seconds, keepAspect);
    }

private:
    std::shared_ptr<CKernelHandle> m_gate;
};

}  // namespace

// A transition not rendered yet gives "" and the preview waits at its first
// frame, time and all, until it is there; then it plays on to the end.
TEST_F(SlideshowDlgTest, PreviewWaitsForFramesNotRenderedYet) {
    auto gate = std::make_shared<CKernelHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    dlg->SetFrameRenderer([gate] { return std::make_unique<CGatedRenderer>(gate); });
    Open(2);
    Tick({EFFECT_FADE_IN_OUT});
    Command(L"PlayPhotos");
    ASSERT_TRUE(PumpUntil([&] { return dlg->PreviewFrame() == 72; }));
    PumpFor(500);
    EXPECT_EQ(72, dlg->PreviewFrame());
    EXPECT_EQ(CString(), dlg->Engine().GetFramePath(72));
    EXPECT_EQ(CString(L"00:00:02/00:00:07"), Text(L"MediaTime"));
    EXPECT_TRUE(dlg->IsPreviewRunning());
    SetEvent(gate->Get());
    ASSERT_TRUE(PumpUntil([&] { return !dlg->IsPreviewRunning(); }, 20000));
    EXPECT_EQ(0, FramesInMmTmp());
}

// Without a temporary folder no frame has a place of its own: the preview shows
// the photos without transitions, and nothing is written into the current
// folder (which the dialog's own open-file boxes may move).
TEST_F(SlideshowDlgTest, WithoutATemporaryFolderThePreviewShowsThePhotosAlone) {
    const CString current = folder + L"\\current";
    CreateDirectoryW(current, nullptr);
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(current));
    Open(2);
    Tick({EFFECT_FADE_IN_OUT});
    temporaryFolder.Set(testing_support::CTemporaryFolderAs::TooLong());
    Command(L"PlayPhotos");
    const int frames = dlg->Engine().GetFrameCount();
    int notPhotos = 0;
    for (int i = 0; i < frames; ++i) notPhotos += dlg->Engine().GetFramePath(i) == photos[i < 72 ? 0 : 1] ? 0 : 1;
    const bool ended = PumpUntil([&] { return !dlg->IsPreviewRunning(); }, 20000);
    temporaryFolder.Set(folder);
    SetCurrentDirectoryW(saved);
    EXPECT_EQ(144, frames);
    EXPECT_EQ(0, notPhotos);
    EXPECT_TRUE(ended);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(current + L"\\mm_tmp"));
}

// With no transition ticked the preview shows the photos alone: the second
// photo follows the first at once, and nothing is rendered.
TEST_F(SlideshowDlgTest, NoTransitionTickedShowsOnlyPhotos) {
    Open(2);
    Command(L"PlayPhotos");
    EXPECT_EQ(144, dlg->Engine().GetFrameCount());
    for (int i = 0; i < 144; ++i) EXPECT_EQ(photos[i < 72 ? 0 : 1], dlg->Engine().GetFramePath(i)) << i;
    bool rendered = false;
    ASSERT_TRUE(PumpUntil([&] {
        rendered = rendered || FramesInMmTmp() > 0;
        return dlg->PreviewFrame() > 74;
    }));
    EXPECT_EQ(photos[1], dlg->ShownFrame());
    EXPECT_FALSE(rendered);
    Command(L"StopPhotos");
}

// A language change fills the transition list again, every row unticked.
TEST_F(SlideshowDlgTest, ReloadingTextsUnticksEveryTransition) {
    Open(2);
    Tick({0, 5, 11});
    ASSERT_EQ((std::vector<int>{0, 5, 11}), Ticked());
    dlg->Update(nullptr, WM_VIEW_RELOADTEXTS);
    EXPECT_EQ(12, dlg->EffectsList()->GetItemCount());
    EXPECT_TRUE(Ticked().empty());
}

// What the person sets reaches the item: random order stored TRUE; music
// chosen and then unticked keeps its text in the box but is not stored; with
// no photos "CreateMovie" does nothing at all.
TEST_F(SlideshowDlgTest, TheBoxesAsLeftAreWhatTheItemStores) {
    Open(2);
    Command(L"ChkRandom");
    Command(L"ChkAddMusic");
    Command(L"BtnAddMusic");
    ASSERT_EQ(g_music, Text(L"EdtBkMusic"));
    Command(L"ChkAddMusic");
    EXPECT_EQ(FALSE, module.IsEnabled(L"BtnAddMusic"));
    EXPECT_EQ(FALSE, module.IsEnabled(L"EdtBkMusic"));
    EXPECT_EQ(g_music, Text(L"EdtBkMusic")) << "the path text stays";
    Command(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    EXPECT_TRUE(info->m_items[0].m_movie.m_bRandom);
    EXPECT_TRUE(info->m_items[0].m_movie.m_strMusic.IsEmpty());

    Open(0);
    Command(L"CreateMovie");
    EXPECT_EQ(1u, info->m_items.size());
    EXPECT_EQ(1u, hostMain.closes.size());
    EXPECT_TRUE(g_boxes.texts.empty());
    EXPECT_TRUE(IsWindowVisible(dlg->m_hWnd));
}

// The merge dialog has no music: loading a merge item with music while the
// slideshow dialog is open leaves the slideshow's music boxes, and the item
// the slideshow makes, as the person set them.
TEST_F(SlideshowDlgTest, AMergeItemWithMusicLeavesTheSlideshowsMusic) {
    Open(2);
    Command(L"ChkAddMusic");
    Command(L"BtnAddMusic");
    SMovieInfo merged;
    merged.m_strMusic = folder + L"\\other.mp3";
    std::vector<LPCWSTR> files = {photos[2]};
    ASSERT_EQ(S_OK, module.AddMergeItem(files.data(), 1, info, &merged));
    const int mergeId = info->m_items[0].m_nId;
    CMergeDlg* merge = MakeMediaListDialog<CMergeDlg>(L"MediaMergeDialog");
    ASSERT_NE(nullptr, merge);
    merge->Reset();
    merge->LoadItem(info, mergeId);
    merge->Show(SW_SHOW);
    Pump();
    EXPECT_EQ(g_music, Text(L"EdtBkMusic"));
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"ChkAddMusic"));
    hostMain.watched = dlg->m_hWnd;
    Command(L"CreateMovie");
    ASSERT_EQ(2u, info->m_items.size());
    EXPECT_EQ(g_music, info->m_items[1].m_movie.m_strMusic);
    delete merge;
}

// A dropped name longer than a path buffer is added whole.
TEST_F(SlideshowDlgTest, ALongDroppedPathIsAddedWhole) {
    Open(1);
    CString longPath = folder + L"\\";
    while (longPath.GetLength() < 296) longPath += L"x";
    longPath += L".jpg";
    ASSERT_EQ(300, longPath.GetLength());
    HDROP drop = MakeDrop({longPath});
    dlg->MediaList()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    Pump();
    EXPECT_EQ((std::vector<CString>{photos[0], longPath}), ListPaths(*dlg));
}
