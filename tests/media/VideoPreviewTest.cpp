// The video preview window: its black child over the client area, its painting,
// and video-size reports handed from the reader thread to the window, here from
// the scripted peer standing in as the player.
#include <gtest/gtest.h>

#include <functional>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "media/VideoPreviewWnd.h"
#include "tests/media/PeerScript.h"
#include "tests/media/PlayerSink.h"

using media_tests::ParentWindow;
using media_tests::PeerScript;

namespace {

// Drives a real preview dialog inside a parent window and reads its state from the test's own
// thread. A size the player reports waits in a queue until that thread dispatches messages, so the
// playing tests go through PumpUntil before they expect a new source size. Each test gets its own
// parent and preview from the fixture, and the playing ones feed the player a script of output
// lines.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned subtraction stays right even when the tick count wraps to zero during the
        // wait.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    return true;
}

class VideoPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = CDialog::BuildTemplate(WS_CHILD | WS_VISIBLE, 0, 60, 40);
        m_preview.SetTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(m_preview.Create(m_parent.Get()));
        // 210 - 10 by 130 - 10 gives the 200 x 120 client area the tests expect, so the child has
        // to follow a resize made after creation.
        m_preview.MoveWindow(CRect(10, 10, 210, 130));
    }

    // Declared before the preview so that it is destroyed after it; the parent window outlives its
    // child.
    ParentWindow m_parent;
    CVideoPreviewWnd m_preview;
};

TEST_F(VideoPreviewTest, ABlackChildCoversTheClientArea) {
    HWND child = m_preview.GetChildWindow();
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(m_preview.GetSafeHwnd(), GetParent(child));
    EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE);
    RECT area = {};
    GetWindowRect(child, &area);
    // A RECT is two POINTs in a row, hence the count of 2: both corners go from screen to client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, m_preview.GetSafeHwnd(), reinterpret_cast<POINT*>(&area), 2);
    EXPECT_EQ(CRect(0, 0, 200, 120), CRect(area));
    EXPECT_EQ(static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(GetStockObject(BLACK_BRUSH))),
              GetClassLongPtrW(child, GCLP_HBRBACKGROUND));
}

TEST_F(VideoPreviewTest, PaintsBlackWithTheWordPreviewAtTheTopLeft) {
    CMemDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDIB32(200, 120));
    CSelectObject select(dc, bitmap);
    // White beforehand, so a pixel the erase leaves unpainted is not black and fails the corner
    // check below.
    dc.FillSolidRect(CRect(0, 0, 200, 120), RGB(255, 255, 255));
    EXPECT_EQ(TRUE, m_preview.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())));
    int text = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            if (c == RGB(0, 0, 0)) continue;
            ++text;
            EXPECT_TRUE(x < 80 && y < 30) << "text only at the top-left, found at " << x << "," << y;
        }
    }
    // Without this a plain black fill with no word on it would pass.
    EXPECT_GT(text, 10);
}

TEST_F(VideoPreviewTest, AVideoSizeReportStoresTheSourceSizeAndStretchesTheVideo) {
    PeerScript script("say ID_LENGTH=60\nsay VO: [null] 720x576 => 640x480 Planar YV12\nhold\n");
    // Far smaller than the 200 x 120 child, so the final rectangle proves that the report resized
    // the video.
    const RECT corner = {0, 0, 32, 24};
    ASSERT_TRUE(m_preview.Player().Play(script.Path(), m_preview.GetChildWindow(), &corner, L""));
    ASSERT_TRUE(PumpUntil([&] { return m_preview.GetSourceWidth() != 0; }));
    // The size before the arrow is stored, not the 640x480 after it.
    EXPECT_EQ(720, m_preview.GetSourceWidth());
    EXPECT_EQ(576, m_preview.GetSourceHeight());
    RECT video = {};
    GetWindowRect(m_preview.Player().GetVideoWindow(), &video);
    MapWindowPoints(HWND_DESKTOP, m_preview.GetChildWindow(), reinterpret_cast<POINT*>(&video), 2);
    EXPECT_EQ(CRect(0, 0, 200, 120), CRect(video));
    m_preview.Player().Stop();
}

TEST_F(VideoPreviewTest, ASizeReportReachesTheWindowOnItsThreadAndNoneAfterItWent) {
    // Each "volume" lets the player tell a video size; the length after the
    // second says that one has been reported.
    PeerScript script("say ID_LENGTH=60\nwait volume\nsay VO: [null] 720x576 => 640x480 Planar YV12\n"
                      "wait volume\nsay VO: [null] 320x240 => 320x240 Planar YV12\nsay ID_LENGTH=61\nhold\n");
    const RECT corner = {0, 0, 32, 24};
    CMPlayer& player = m_preview.Player();
    ASSERT_TRUE(player.Play(script.Path(), m_preview.GetChildWindow(), &corner, L""));
    player.SetVolume(10);
    const DWORD start = GetTickCount();
    // Sleeps without dispatching messages: the report may be queued but must not be taken yet,
    // which the zero width below confirms.
    while (m_preview.Reports().Waiting(CPlayerReports::EKind::VideoSize) == 0 && GetTickCount() - start < 10000)
        Sleep(5);
    EXPECT_EQ(0, m_preview.GetSourceWidth()) << "taken on the window's thread";
    ASSERT_TRUE(PumpUntil([&] { return m_preview.GetSourceWidth() == 720; }));
    EXPECT_EQ(576, m_preview.GetSourceHeight());

    m_preview.DestroyWindow();
    // Releases the second size, 320x240, when the window is already gone but the player still
    // runs.
    player.SetVolume(20);
    // The script says 61 after the second size, so once this duration shows, that size line has
    // been read.
    ASSERT_TRUE(PumpUntil([&] { return player.GetDuration() == 61.0; }));
    // The condition never holds; this just dispatches messages for 100 ms, giving a late report
    // time to do harm.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(720, m_preview.GetSourceWidth());
    player.Stop();
}

}  // namespace
