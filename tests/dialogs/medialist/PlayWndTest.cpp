// The preview play window: the time text and progress it keeps in the command
// table, its painting (which always settles), the image mode, and the shared
// helpers FormatPlayTime and IsImageFile.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/medialist/PlayTime.h"
#include "dialogs/medialist/PlayWnd.h"
#include "tests/dialogs/medialist/DialogFixture.h"

namespace {

using namespace dialogtest;

// Each field is carried separately: 3725 s is 1 h (3600) + 2 min (120) + 5 s, so 01:02:05. The
// 59/60 pair sits on either side of the carry from seconds to minutes.
TEST(PlayTimeTest, FormatsPositionAndLength) {
    struct SCase {
        int position, length;
        const wchar_t* expected;
    } cases[] = {
        {0, 0, L"00:00:00/00:00:00"},
        {1, 3, L"00:00:01/00:00:03"},
        {3725, 7200, L"01:02:05/02:00:00"},
        {59, 60, L"00:00:59/00:01:00"},
    };
    for (const SCase& c : cases) EXPECT_EQ(CString(c.expected), FormatPlayTime(c.position, c.length));
}

// Case does not matter and only the last extension decides, so l.jpg.avi is no image. The whole
// extension has to match (m.jp fails), and a null path gives FALSE.
TEST(PlayTimeTest, KnowsTheImageExtensions) {
    struct SCase {
        const wchar_t* path;
        BOOL image;
    } cases[] = {
        {L"C:\\a.jpg", TRUE},  {L"b.JPEG", TRUE}, {L"c.Bmp", TRUE},  {L"d.png", TRUE},   {L"e.gif", TRUE},
        {L"f.jpe", TRUE},      {L"g.tif", TRUE},  {L"h.TIFF", TRUE}, {L"i.wmf", TRUE},   {L"j.emf", TRUE},
        {L"k.avi", FALSE},     {L"noext", FALSE}, {L"l.jpg.avi", FALSE}, {L"m.jp", FALSE}, {nullptr, FALSE},
    };
    for (const SCase& c : cases) EXPECT_EQ(c.image, IsImageFile(c.path)) << (c.path ? "" : "NULL");
}

class PlayWndTest : public DialogTest {
protected:
    // A fatal ASSERT needs a function returning void, so a failed creation is only recorded here
    // and null comes back; each test asserts on the pointer before using it.
    CPlayWnd* Open() {
        CPlayWnd* wnd = nullptr;
        RECT rect = {20, 20, 170, 170};
        IVantorAppModuleView* view = nullptr;
        SSkinViewArgs args;
        args.skinName = L"PlayWndM";
        args.parent = mainWindow;
        args.rect = &rect;
        args.templateId = IDD_PLAY_WINDOW;
        EXPECT_EQ(S_OK, CreateSkinView(module, args, &wnd, &view));
        if (wnd) {
            owned = wnd;
            wnd->MoveWindow(rect, TRUE);
            wnd->ShowWindow(SW_SHOW);
        }
        Pump();
        return wnd;
    }
    void TearDown() override {
        // Destroyed ahead of the base teardown, as the window was created on the fixture's module
        // and mainWindow. It stays null when Open made no window.
        if (owned) owned->Destroy();
        DialogTest::TearDown();
    }
    // Paint messages while the window is left alone for a while after a repaint request.
    int PaintsAfterInvalidate(CPlayWnd& wnd) {
        wnd.Invalidate(TRUE);
        // Invalidate only marks the area; WM_PAINT arrives once messages are pumped, so a count
        // read here still leaves the requested paint in the difference.
        const int before = wnd.PaintCount();
        PumpFor(300);
        return wnd.PaintCount() - before;
    }
    CPlayWnd* owned = nullptr;
};

TEST_F(PlayWndTest, ReadsItsPlayerRectangleFromTheSkin) {
    CPlayWnd* wnd = Open();
    ASSERT_NE(nullptr, wnd);
    EXPECT_EQ(5, wnd->PlayerRect().left);
    EXPECT_EQ(145, wnd->PlayerRect().right);
    EXPECT_EQ(105, wnd->PlayerRect().bottom);
    EXPECT_NE(nullptr, wnd->FindButton(L"PlayPause"));
}

TEST_F(PlayWndTest, PaintingSettlesInEveryMode) {
    CPlayWnd* wnd = Open();
    ASSERT_NE(nullptr, wnd);
    RECT update = {};
    // A paint handler that invalidated its own window, or left the area invalid, would go on
    // painting for the whole 300 ms and far exceed 2.
    EXPECT_LE(PaintsAfterInvalidate(*wnd), 2) << "no file";
    EXPECT_FALSE(GetUpdateRect(wnd->m_hWnd, &update, FALSE));

    wnd->SetFile(L"C:\\clip.avi");
    EXPECT_FALSE(wnd->IsImageMode());
    EXPECT_LE(PaintsAfterInvalidate(*wnd), 2) << "video mode";

    wnd->SetFile(L"C:\\photo.JPG");
    EXPECT_TRUE(wnd->IsImageMode());
    EXPECT_LE(PaintsAfterInvalidate(*wnd), 2) << "image mode, stopped";
    EXPECT_FALSE(GetUpdateRect(wnd->m_hWnd, &update, FALSE));

    // The skin background is still painted: its erase comes through BeginPaint.
    HDC screen = GetDC(wnd->m_hWnd);
    // The window is 150 x 150 and the player rectangle ends at 145 across and 105 down, so this
    // pixel shows skin background, not the player.
    EXPECT_EQ(RGB(250, 250, 252), GetPixel(screen, 146, 140));
    ReleaseDC(wnd->m_hWnd, screen);
}

TEST_F(PlayWndTest, PositionReportsWriteTimeAndProgressAndTheEndResetsThem) {
    CPlayWnd* wnd = Open();
    ASSERT_NE(nullptr, wnd);
    // The fraction is cut, not rounded: 65.9 s shows as 00:01:05. The second argument reaches the
    // progress value unchanged.
    wnd->OnPosition(65.9, 40);
    EXPECT_EQ(CString(L"00:01:05/00:00:00"), Text(L"MediaTime"));  // no play: no length
    EXPECT_EQ(40, Value(L"PlayProgressMM"));
    wnd->OnLength(12.7);
    // Enabled and checked first, so that the zero and disabled states expected below can only come
    // from OnEnd.
    module.SetEnabled(L"PlayProgressMM", TRUE, FALSE);
    module.SetValue(L"PlayPause", CMD_STATE_CHECKED, FALSE);
    wnd->OnEnd();
    EXPECT_EQ(CString(L"00:00:00/00:00:00"), Text(L"MediaTime"));
    EXPECT_EQ(0, Value(L"PlayProgressMM"));
    EXPECT_EQ(0, Value(L"PlayPause"));
    EXPECT_FALSE(module.IsEnabled(L"PlayProgressMM"));
}

TEST_F(PlayWndTest, MissingFileMakesPlayPauseDoNothing) {
    CPlayWnd* wnd = Open();
    ASSERT_NE(nullptr, wnd);
    module.SetValue(L"PlayPause", 0, FALSE);
    wnd->SetFile(L"Z:\\no\\such\\file.avi");
    // The command still counts as handled, though nothing starts and the button stays unchecked.
    EXPECT_TRUE(wnd->OnSkinCommand(L"PlayPause"));
    EXPECT_FALSE(wnd->Player().IsPlaying());
    EXPECT_EQ(0, Value(L"PlayPause"));
}

TEST_F(PlayWndTest, ImageModeStepsThroughItsImagesAndEnds) {
    CPlayWnd* wnd = Open();
    ASSERT_NE(nullptr, wnd);
    const CString picture = DialogSkinFolder() + L"placeholder.bmp";
    // The extension alone selects image mode; m_images is still empty.
    wnd->SetFile(L"first.bmp");
    // Without images the mode has nothing to show and runs no timer.
    wnd->PlayPause();
    PumpFor(50);
    EXPECT_EQ(0, Value(L"PlayPause"));

    wnd->m_images = {picture, picture, picture};
    wnd->PlayPause();  // 3 images x 10 ticks x 10 ms
    EXPECT_TRUE(PumpUntil([&] { return Value(L"PlayProgressMM") > 0; })) << "the elapsed share of the images' time";
    // The helper pumps for 300 ms, about 30 ticks of 10 ms, so 40 leaves a little room for the
    // requested paint.
    EXPECT_LE(PaintsAfterInvalidate(*wnd), 40) << "painting keeps up with the timer, no more";
    EXPECT_TRUE(PumpUntil([&] { return Text(L"MediaTime") == CString(L"00:00:00/00:00:00"); }))
        << "the last image ends the mode";
    EXPECT_EQ(0, Value(L"PlayProgressMM"));
    // Back to the idle limit: after the end no timer keeps repainting the window.
    EXPECT_LE(PaintsAfterInvalidate(*wnd), 2);
}

}  // namespace
