// The crop and watermark overlay driven by posted mouse input: the crop moved
// and resized within the picture, its minimum size and shape, the watermark box
// moved, the subtitle line dragged; keys that never close it; its painting.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/effects/EffectsGeometry.h"
#include "dialogs/effects/LayerDlg.h"
#include "framework/DC.h"

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// The owner window beside the sink: records the subtitle line's messages.
class COwnerWindow : public CWnd {
public:
    bool Make() {
        return CreateEx(WS_EX_TOOLWINDOW, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(50, 50, 450, 300), nullptr,
                        0);
    }
    std::vector<int> m_lineMoves;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_SUBTITLE_LINE_MOVED) {
            m_lineMoves.push_back(static_cast<int>(wp));
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class CRecordingOwner : public ILayerOwner {
public:
    void UpdateCropFromLayer(const RECT* rect) override { m_crops.push_back(*rect); }
    void UpdateWatermarkFromLayer(const RECT* rect) override { m_watermarks.push_back(*rect); }
    std::vector<CRect> m_crops;
    std::vector<CRect> m_watermarks;
};

class LayerDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_ownerWindow.Make());
        ASSERT_TRUE(m_layer.Create(m_ownerWindow.GetSafeHwnd()));
        m_layer.SetOwner(&m_owner);
        const CRect picture(0, 0, kW, kH);
        m_layer.SetPictureRect(&picture);
        m_layer.MoveWindow(CRect(100, 100, 100 + kW, 100 + kH), FALSE);
        m_layer.ShowWindow(SW_SHOWNOACTIVATE);
        // The real pointer rests away from the overlay.
        ::SetCursorPos(5, 5);
        Pump();
    }
    static void Pump() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    void Post(UINT msg, CPoint p, WPARAM keys = 0) { m_layer.PostMessage(msg, keys, MAKELPARAM(p.x, p.y)); }
    // A press at from, one move half way, the release at to; then everything is handled.
    void Drag(CPoint from, CPoint to) {
        Post(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Post(WM_MOUSEMOVE, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), MK_LBUTTON);
        Post(WM_LBUTTONUP, to);
        Pump();
    }
    void SetCrop(const CRect& r) { m_layer.SetCropRect(&r); }
    COLORREF Printed(int x, int y) {
        CMemDC dc;
        CBitmap bitmap;
        bitmap.CreateDIB32(kW, kH);
        CSelectObject select(dc, bitmap);
        dc.FillSolidRect(CRect(0, 0, kW, kH), RGB(0, 255, 0));
        m_layer.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
        return dc.GetPixel(x, y);
    }

    COwnerWindow m_ownerWindow;
    CRecordingOwner m_owner;
    CLayerDlg m_layer;
};

TEST_F(LayerDlgTest, StartsInCropModeOverTheWholePictureWithKeepAspect) {
    EXPECT_EQ(LAYER_MODE_CROP, m_layer.m_nMode);
    EXPECT_EQ(CRect(0, 0, kW, kH), m_layer.m_cropTracker.m_rect);
    EXPECT_EQ(CRect(0, 0, kW, kH), m_layer.m_cropTracker.m_rcBounds);
    EXPECT_EQ(CRect(0, 0, kW, kH), m_layer.m_wmTracker.m_rcBounds);
    EXPECT_FLOAT_EQ(320.0f / 180.0f, m_layer.m_cropTracker.m_fAspect);
    EXPECT_TRUE(m_layer.m_cropTracker.m_bKeepAspect);
    EXPECT_EQ(42u, m_layer.m_cropTracker.m_nStyle);
    EXPECT_EQ(m_ownerWindow.GetSafeHwnd(), ::GetParent(m_layer.GetSafeHwnd()));
}

TEST_F(LayerDlgTest, TheCropMovesWithinThePicture) {
    SetCrop(CRect(80, 45, 240, 135));
    Drag(CPoint(160, 90), CPoint(360, 90));  // far past the right edge
    EXPECT_EQ(CRect(160, 45, 320, 135), m_layer.m_cropTracker.m_rect);
    ASSERT_EQ(1u, m_owner.m_crops.size());
    EXPECT_EQ(CRect(160, 45, 320, 135), m_owner.m_crops.back());
    Drag(CPoint(200, 90), CPoint(100, -100));  // up past the top edge
    EXPECT_EQ(CRect(60, 0, 220, 90), m_layer.m_cropTracker.m_rect);
}

TEST_F(LayerDlgTest, ResizingKeepsThePicturesShapeAndStaysInside) {
    SetCrop(CRect(80, 45, 240, 135));
    Drag(CPoint(160, 133), CPoint(160, 163));  // the bottom edge's handle, 30 down
    EXPECT_EQ(CRect(54, 45, 266, 165), m_layer.m_cropTracker.m_rect);
    EXPECT_EQ(CRect(54, 45, 266, 165), m_owner.m_crops.back());

    m_layer.m_cropTracker.m_bKeepAspect = FALSE;
    SetCrop(CRect(80, 45, 240, 135));
    Drag(CPoint(238, 133), CPoint(500, 400));  // the bottom-right corner, far outside
    EXPECT_EQ(CRect(80, 45, kW, kH), m_layer.m_cropTracker.m_rect);
}

TEST_F(LayerDlgTest, ACropNeverShrinksBelowItsMinimumSize) {
    m_layer.m_cropTracker.m_bKeepAspect = FALSE;
    SetCrop(CRect(80, 45, 240, 135));
    Drag(CPoint(238, 90), CPoint(-100, 90));  // the right edge past the left one
    const CSize minimum = m_layer.m_cropTracker.m_sizeMin;
    EXPECT_EQ(CRect(80, 45, 80 + minimum.cx, 135), m_layer.m_cropTracker.m_rect);
    Drag(CPoint(90, 133), CPoint(90, -100));  // the bottom-right corner past the top edge
    EXPECT_EQ(CRect(80, 45, 80 + minimum.cx, 45 + minimum.cy), m_layer.m_cropTracker.m_rect);
}

TEST_F(LayerDlgTest, APressThatMovesNothingTellsTheOwnerNothing) {
    SetCrop(CRect(80, 45, 240, 135));
    Drag(CPoint(160, 90), CPoint(160, 90));
    Drag(CPoint(300, 170), CPoint(250, 150));  // off the tracker: no drag at all
    EXPECT_TRUE(m_owner.m_crops.empty());
    EXPECT_EQ(CRect(80, 45, 240, 135), m_layer.m_cropTracker.m_rect);
}

TEST_F(LayerDlgTest, TheWatermarkBoxMovesButNeverResizes) {
    m_layer.m_nMode = LAYER_MODE_WATERMARK;
    m_layer.m_strWatermark = L"Hello";
    m_layer.SetWatermarkPosition(80, 45);
    m_layer.UpdateWatermarkRect();
    const CRect box = m_layer.m_wmTracker.m_rect;
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(CPoint(80, 45), box.TopLeft());

    Drag(CPoint(81, 46), CPoint(81, 46));
    Drag(CPoint(10, 10), CPoint(60, 60));  // outside the box
    EXPECT_TRUE(m_owner.m_watermarks.empty());

    Drag(CPoint(82, 47), CPoint(102, 57));
    ASSERT_EQ(1u, m_owner.m_watermarks.size());
    CRect moved = box;
    moved.OffsetRect(20, 10);
    EXPECT_EQ(moved, m_owner.m_watermarks.back());
    int horz = 0, vert = 0;
    ASSERT_TRUE(WatermarkPercent(moved.TopLeft(), CSize(kW, kH), &horz, &vert));
    EXPECT_EQ(31, horz);
    EXPECT_EQ(30, vert);

    Drag(CPoint(105, 60), CPoint(1000, 60));  // past the right edge: it stops there
    EXPECT_EQ(kW, m_layer.m_wmTracker.m_rect.right);
    EXPECT_EQ(box.Width(), m_layer.m_wmTracker.m_rect.Width());
    EXPECT_TRUE(m_owner.m_crops.empty());
}

TEST_F(LayerDlgTest, TheSubtitleLineFollowsTheMouseWhileTheButtonIsDown) {
    m_layer.m_nMode = LAYER_MODE_SUBTITLE;
    m_layer.m_nSubtitlePos = 50;  // the line at y 90
    Post(WM_LBUTTONDOWN, CPoint(100, 91), MK_LBUTTON);
    Post(WM_MOUSEMOVE, CPoint(100, 135), MK_LBUTTON);
    Post(WM_MOUSEMOVE, CPoint(100, 140), 0);  // the button is up: the drag ends
    Post(WM_MOUSEMOVE, CPoint(100, 150), MK_LBUTTON);
    Pump();
    EXPECT_EQ(std::vector<int>{75}, m_ownerWindow.m_lineMoves);
    EXPECT_EQ(75, m_layer.m_nSubtitlePos);

    Post(WM_LBUTTONDOWN, CPoint(100, 140), MK_LBUTTON);  // more than a pixel off the line at 135
    Post(WM_MOUSEMOVE, CPoint(100, 20), MK_LBUTTON);
    Pump();
    EXPECT_EQ(std::vector<int>{75}, m_ownerWindow.m_lineMoves);
}

TEST_F(LayerDlgTest, EnterEscapeAndAltF4NeverCloseIt) {
    for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
        MSG msg = {m_layer.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        if (!m_layer.PreTranslateMessage(&msg)) ::DispatchMessageW(&msg);
        Pump();
        EXPECT_TRUE(m_layer.IsWindowVisible()) << key;
    }
    MSG altF4 = {m_layer.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F4, 1 << 29, 0, {}};
    EXPECT_TRUE(m_layer.PreTranslateMessage(&altF4));
    MSG enter = {m_layer.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(m_layer.PreTranslateMessage(&enter));
    m_layer.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    m_layer.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    EXPECT_TRUE(::IsWindow(m_layer.GetSafeHwnd()));
    EXPECT_TRUE(m_layer.IsWindowVisible());
}

TEST_F(LayerDlgTest, CropModeDimsTheOutsideAndShowsRedHandles) {
    SetCrop(CRect(80, 45, 240, 135));
    EXPECT_EQ(RGB(128, 128, 128), Printed(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), Printed(1, 0));
    EXPECT_EQ(RGB(0, 0, 0), Printed(0, 2));
    EXPECT_EQ(RGB(128, 128, 128), Printed(1, 2));
    EXPECT_EQ(RGB(0, 0, 0), Printed(150, 90)) << "the crop shows the video";
    EXPECT_EQ(RGB(255, 0, 0), Printed(82, 47)) << "a corner handle";
    EXPECT_EQ(RGB(255, 0, 0), Printed(160, 132)) << "an edge handle";
}

TEST_F(LayerDlgTest, WatermarkModeDrawsTheTextAndItsGuideLines) {
    m_layer.m_nMode = LAYER_MODE_WATERMARK;
    m_layer.m_strWatermark = L"WWWW";
    m_layer.SetWatermarkPosition(80, 45);
    m_layer.UpdateWatermarkRect();
    SetCrop(CRect(0, 0, kW, kH));
    EXPECT_EQ(RGB(255, 0, 0), Printed(300, 45)) << "the line through the box's top";
    EXPECT_EQ(RGB(255, 0, 0), Printed(80, 170)) << "the line down its left edge";
    const CRect box = m_layer.m_wmTracker.m_rect;
    int white = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left + 1; x < box.right; ++x) white += Printed(x, y) == RGB(255, 255, 255) ? 1 : 0;
        if (white) break;
    }
    EXPECT_GT(white, 0) << "the text in white";
    EXPECT_NE(RGB(255, 0, 0), Printed(2, 2)) << "no handles in watermark mode";
}

TEST_F(LayerDlgTest, SubtitleModeIsBlackApartFromTheRedLine) {
    m_layer.m_nMode = LAYER_MODE_SUBTITLE;
    m_layer.m_nSubtitlePos = 75;
    m_layer.m_strWatermark = L"Hidden";
    m_layer.SetWatermarkPosition(10, 10);
    m_layer.UpdateWatermarkRect();
    EXPECT_EQ(RGB(255, 0, 0), Printed(0, 135));
    EXPECT_EQ(RGB(255, 0, 0), Printed(kW - 1, 135));
    EXPECT_EQ(RGB(0, 0, 0), Printed(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), Printed(12, 12));
    EXPECT_EQ(RGB(0, 0, 0), Printed(100, 134));
}

TEST_F(LayerDlgTest, TheDimPatternGrowsWithALargerPicture) {
    const CRect small(0, 0, 100, 60);
    m_layer.SetPictureRect(&small);
    m_layer.MoveWindow(CRect(100, 100, 200, 160), FALSE);
    SetCrop(CRect(50, 30, 60, 40));
    EXPECT_EQ(RGB(128, 128, 128), Printed(1, 2));
    const CRect large(0, 0, kW, kH);
    m_layer.SetPictureRect(&large);
    m_layer.MoveWindow(CRect(100, 100, 100 + kW, 100 + kH), FALSE);
    SetCrop(CRect(0, 0, 10, 10));
    EXPECT_EQ(RGB(128, 128, 128), Printed(301, 170));
    EXPECT_EQ(RGB(0, 0, 0), Printed(300, 170));
}

TEST_F(LayerDlgTest, ItsWindowCanBeMadeAgainAfterItsOwnerWent) {
    m_ownerWindow.DestroyWindow();
    EXPECT_FALSE(m_layer.GetSafeHwnd());
    ASSERT_TRUE(m_ownerWindow.Make());
    EXPECT_TRUE(m_layer.Create(m_ownerWindow.GetSafeHwnd()));
}

}  // namespace

// The overlay lies over a dialog a person works in: it must leave the activation
// and the keyboard to that dialog, or the dialog's keys go to the overlay and,
// once the dialog is clicked and active again, the overlay can end up beneath it.
class LayerActivationTest : public LayerDlgTest {
protected:
    // Handles messages for ms milliseconds.
    static void PumpFor(DWORD ms) {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < ms) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            Pump();
        }
    }
    // Whether window comes before other in the top-level z-order (nearer the top).
    static bool Above(HWND window, HWND other) {
        for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (w == window) return true;
            if (w == other) return false;
        }
        return false;
    }
};

TEST_F(LayerActivationTest, ItNeverTakesTheActivationOrTheFocusFromItsOwner) {
    HWND owner = m_ownerWindow.GetSafeHwnd();
    m_layer.DestroyWindow();
    ::SetActiveWindow(owner);
    Pump();
    ASSERT_EQ(owner, ::GetActiveWindow());

    ASSERT_TRUE(m_layer.Create(owner));
    m_layer.MoveWindow(CRect(100, 100, 100 + kW, 100 + kH), FALSE);
    m_layer.ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    HWND layer = m_layer.GetSafeHwnd();
    EXPECT_EQ(owner, ::GetActiveWindow());
    EXPECT_NE(layer, ::GetFocus());
    EXPECT_TRUE(Above(layer, owner));

    // A click on it leaves the owner active.
    EXPECT_EQ(MA_NOACTIVATE, m_layer.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(layer),
                                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    Drag(CPoint(160, 90), CPoint(170, 90));
    EXPECT_EQ(owner, ::GetActiveWindow());
    EXPECT_TRUE(Above(layer, owner));

    // Another window (a message box without an owner, say) is active and goes:
    // whichever window the system activates next, the owner ends up active with
    // the overlay above it.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, CRect(600, 50, 700, 150), nullptr, 0));
    ::SetActiveWindow(other.GetSafeHwnd());
    Pump();
    other.DestroyWindow();
    PumpFor(1000);
    EXPECT_EQ(owner, ::GetActiveWindow());
    EXPECT_TRUE(Above(layer, owner));

    // The owner raised over it behind its back (as a window system that raises
    // the window it gives the keyboard to can do): the overlay comes back on top.
    ::SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    PumpFor(1000);
    EXPECT_TRUE(Above(layer, owner));
    EXPECT_EQ(owner, ::GetActiveWindow());
}
