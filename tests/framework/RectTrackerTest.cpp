// The rectangle tracker: its handles and hit codes, the rectangle a drag
// proposes, and Track driven by posted mouse and key messages.
#include <gtest/gtest.h>

#include <vector>

#include "framework/GdiObject.h"
#include "framework/RectTracker.h"

namespace {

// Taken from the WM_APP range, where it cannot collide with a system message.
constexpr UINT kCountedMessage = WM_APP + 1;

// A borderless popup of 400 by 300, so its client coordinates run from 0 to 399 and 0 to 299. It
// counts one private message, which shows whether a drag still dispatches messages that are not
// its own.
class CTrackWindow : public CWnd {
public:
    bool Make() {
        return CreateEx(WS_EX_TOOLWINDOW, nullptr, L"tracker", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400),
                        nullptr, 0);
    }
    int m_counted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kCountedMessage) {
            ++m_counted;
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Records the hooks and can hold the width to a limit, as a derived tracker would.
class CRecordingTracker : public CRectTracker {
public:
    using CRectTracker::CRectTracker;
    void AdjustRect(int handle, LPRECT rect) override {
        m_adjusted.push_back(handle);
        // The limit moves the right edge and leaves the left one in place. A limit of 0 means
        // none.
        if (m_maxWidth > 0 && rect->right - rect->left > m_maxWidth) rect->right = rect->left + m_maxWidth;
    }
    // Keeps the rectangle passed as the old one, so a test can follow the sequence of changes.
    void OnChangedRect(const CRect& old) override { m_changedFrom.push_back(old); }

    std::vector<int> m_adjusted;
    std::vector<CRect> m_changedFrom;
    int m_maxWidth = 0;
};

LPARAM At(CPoint p) { return MAKELPARAM(p.x, p.y); }

// Track runs its own message loop, so a test cannot act while it is running. Each test therefore
// posts the whole drag first, ending with a message that stops it, and then calls Track.
class RectTrackerTrack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_window.Make());
        // The real pointer rests on the window away from the tracker, so that no
        // move of its own lands on the rectangle.
        ::SetCursorPos(110, 390);
        // Messages left from creating the window and moving the pointer are cleared, so Track
        // reads the posted ones from a clean start.
        DrainMessages();
    }
    void DrainMessages() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    // Points are in client coordinates, the same as the tracker's rectangle.
    void Post(UINT msg, CPoint p, WPARAM keys = 0) { m_window.PostMessage(msg, keys, At(p)); }

    CTrackWindow m_window;
    CRecordingTracker m_tracker{CRect(100, 100, 200, 160), CRectTracker::resizeInside | CRectTracker::dottedLine};
};

// Handles are squares of 6 pixels: 0 to 3 are the corners clockwise from the top-left, 4 to 7 the
// edge middles clockwise from the top. An edge handle is centred, so handle 4 starts at 150 - 3 =
// 147. Code 8 is the inside and has an empty box.
TEST(RectTracker, HandlesSitInsideOrOutsideTheRectangle) {
    CRectTracker inside(CRect(100, 100, 200, 160), CRectTracker::resizeInside);
    struct Row {
        int handle;
        CRect expected;
    } rows[] = {
        {0, CRect(100, 100, 106, 106)}, {1, CRect(194, 100, 200, 106)}, {2, CRect(194, 154, 200, 160)},
        {3, CRect(100, 154, 106, 160)}, {4, CRect(147, 100, 153, 106)}, {5, CRect(194, 127, 200, 133)},
        {6, CRect(147, 154, 153, 160)}, {7, CRect(100, 127, 106, 133)}, {8, CRect()},
    };
    for (const Row& row : rows) {
        CRect box;
        inside.GetHandleRect(row.handle, &box);
        EXPECT_EQ(row.expected, box) << row.handle;
    }
    // Outside handles touch the rectangle from without: 100 - 6 = 94 at the top-left. The true
    // rectangle grows by the same 6 pixels on each side.
    CRectTracker outside(CRect(100, 100, 200, 160), CRectTracker::resizeOutside);
    CRect box;
    outside.GetHandleRect(0, &box);
    EXPECT_EQ(CRect(94, 94, 100, 100), box);
    outside.GetHandleRect(2, &box);
    EXPECT_EQ(CRect(200, 160, 206, 166), box);
    CRect whole;
    outside.GetTrueRect(&whole);
    EXPECT_EQ(CRect(94, 94, 206, 166), whole);

    // Bit n stands for handle n. A 12 by 12 rectangle keeps just its corners, 0x0F. At 40 by 12
    // the top and bottom middles have room too, bits 4 and 6, which add 0x50. Without a resize
    // style there are no handles.
    EXPECT_EQ(0xFFu, inside.GetHandleMask());
    EXPECT_EQ(0x0Fu, CRectTracker(CRect(0, 0, 12, 12), CRectTracker::resizeInside).GetHandleMask());
    EXPECT_EQ(0x0Fu | 0x50u, CRectTracker(CRect(0, 0, 40, 12), CRectTracker::resizeInside).GetHandleMask());
    EXPECT_EQ(0u, CRectTracker(CRect(0, 0, 100, 100), CRectTracker::dottedLine).GetHandleMask());
}

// The plain tracker has no handles, so a point within it gives 8. The point (200, 160) is outside
// for both, since the right and bottom edges do not belong to the rectangle.
TEST(RectTracker, HitCodesNameTheHandleTheInsideOrNothing) {
    CRectTracker handles(CRect(100, 100, 200, 160), CRectTracker::resizeInside);
    CRectTracker plain(CRect(100, 100, 200, 160), 0);
    struct Row {
        CPoint p;
        int withHandles;
        int plain;
    } rows[] = {
        {CPoint(101, 101), 0, 8},  {CPoint(199, 101), 1, 8}, {CPoint(199, 159), 2, 8},
        {CPoint(101, 159), 3, 8},  {CPoint(150, 101), 4, 8}, {CPoint(199, 130), 5, 8},
        {CPoint(150, 159), 6, 8},  {CPoint(101, 130), 7, 8}, {CPoint(150, 130), 8, 8},
        {CPoint(250, 130), -1, -1}, {CPoint(200, 160), -1, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.withHandles, handles.HitTestHandles(row.p)) << row.p.x << "," << row.p.y;
        EXPECT_EQ(row.plain, plain.HitTestHandles(row.p)) << row.p.x << "," << row.p.y;
    }
    // HitTest also counts the band drawn around the rectangle.
    CRectTracker bordered(CRect(100, 100, 200, 160), CRectTracker::hatchedBorder);
    // Three pixels left of the rectangle is outside for the handles but within the hatched band,
    // where HitTest reports the inside code. Ten pixels left is beyond the band.
    EXPECT_EQ(-1, bordered.HitTestHandles(CPoint(97, 130)));
    EXPECT_EQ(8, bordered.HitTest(CPoint(97, 130)));
    EXPECT_EQ(-1, bordered.HitTest(CPoint(90, 130)));
}

TEST(RectTracker, InvertedRectanglesSwapTheirHitCodes) {
    // Left is 200 and right is 100, so only codes with a horizontal side swap: 0 with 1 and 7 with
    // 5. The top middle and the inside keep theirs.
    CRectTracker mirrored(CRect(200, 100, 100, 160), CRectTracker::resizeInside);
    EXPECT_EQ(1, mirrored.NormalizeHit(0));
    EXPECT_EQ(5, mirrored.NormalizeHit(7));
    EXPECT_EQ(4, mirrored.NormalizeHit(4));
    EXPECT_EQ(8, mirrored.NormalizeHit(8));
    // The handle drawn at the top-left drags the rectangle's right edge.
    EXPECT_EQ(1, mirrored.HitTestHandles(CPoint(101, 101)));
    // Here top and bottom are exchanged, so top-left 0 becomes bottom-left 3 and top 4 becomes
    // bottom 6.
    CRectTracker flipped(CRect(100, 160, 200, 100), CRectTracker::resizeInside);
    EXPECT_EQ(3, flipped.NormalizeHit(0));
    EXPECT_EQ(6, flipped.NormalizeHit(4));
}

TEST(RectTracker, DraggingAHandleMovesItsEdgesAndKeepsTheMinimumSize) {
    CRectTracker tracker(CRect(100, 100, 200, 160), CRectTracker::resizeInside);
    // Each row is computed from this same start, so the rows do not build on one another.
    const CRect start = tracker.m_rect;
    struct Row {
        const char* what;
        int handle;
        CSize delta;
        bool allowInvert;
        CRect expected;
    } rows[] = {
        {"bottom-right corner", 2, CSize(30, 20), false, CRect(100, 100, 230, 180)},
        {"top-left corner", 0, CSize(-10, 5), false, CRect(90, 105, 200, 160)},
        {"right edge ignores the vertical", 5, CSize(10, 40), false, CRect(100, 100, 210, 160)},
        {"left edge past the right one", 7, CSize(150, 0), false, CRect(188, 100, 200, 160)},
        {"top edge past the bottom one", 4, CSize(0, 100), false, CRect(100, 148, 200, 160)},
        {"inverted when allowed", 7, CSize(150, 0), true, CRect(250, 100, 200, 160)},
        {"the middle moves everything", 8, CSize(10, -5), false, CRect(110, 95, 210, 155)},
    };
    // Without inversion an edge stops at the minimum size from the opposite one. The left edge
    // would reach 100 + 150 = 250 but stops at 200 - 12 = 188, and the top stops at 160 - 12 =
    // 148. With inversion allowed, 250 stands and left lies beyond right.
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected, tracker.DraggedRect(row.handle, start, row.delta, row.allowInvert)) << row.what;
    }
    // A larger minimum acts on the dragged edge: right would be 200 - 90 = 110 but is held at 100
    // + 40 = 140, and bottom is held at 100 + 30 = 130.
    tracker.m_sizeMin = CSize(40, 30);
    EXPECT_EQ(CRect(100, 100, 140, 160), tracker.DraggedRect(5, start, CSize(-90, 0), false));
    EXPECT_EQ(CRect(100, 100, 200, 130), tracker.DraggedRect(6, start, CSize(0, -90), false));
}

TEST_F(RectTrackerTrack, ADragFollowsTheMouseUntilTheButtonGoesUp) {
    // The grab point lies one pixel inside the corner. The drag counts the distance from this
    // point, so the corner moves by (30, 20) and does not jump to the mouse.
    const CPoint grab(199, 159);  // the bottom-right handle
    Post(WM_MOUSEMOVE, grab + CSize(10, 5), MK_LBUTTON);
    m_window.PostMessage(kCountedMessage);
    Post(WM_LBUTTONUP, grab + CSize(30, 20));
    EXPECT_TRUE(m_tracker.Track(&m_window, grab));
    EXPECT_EQ(CRect(100, 100, 230, 180), m_tracker.m_rect);
    // AdjustRect ran for the move and again for the button release, both times with handle 2.
    EXPECT_EQ((std::vector<int>{2, 2}), m_tracker.m_adjusted);
    // Each entry is the rectangle before a change: first the start, then the one made by the move
    // of (10, 5).
    EXPECT_EQ((std::vector<CRect>{CRect(100, 100, 200, 160), CRect(100, 100, 210, 165)}), m_tracker.m_changedFrom);
    EXPECT_EQ(1, m_window.m_counted) << "other messages are dispatched during the drag";
    // Mouse capture must be given back when the drag ends.
    EXPECT_NE(m_window.GetSafeHwnd(), ::GetCapture());
}

TEST_F(RectTrackerTrack, MovingTheInsideKeepsTheSize) {
    const CPoint grab(150, 130);
    // No move comes first: the release itself carries the final position, giving 100 - 40 = 60 and
    // 100 + 25 = 125.
    Post(WM_LBUTTONUP, grab + CSize(-40, 25));
    EXPECT_TRUE(m_tracker.Track(&m_window, grab));
    EXPECT_EQ(CRect(60, 125, 160, 185), m_tracker.m_rect);
    EXPECT_EQ((std::vector<int>{8}), m_tracker.m_adjusted);
}

TEST_F(RectTrackerTrack, AdjustRectShapesTheResult) {
    m_tracker.m_maxWidth = 120;
    const CPoint grab(199, 130);  // the right edge
    // The right edge would go to 280, a width of 180. AdjustRect cuts that to 120, so the edge
    // ends at 220.
    Post(WM_LBUTTONUP, grab + CSize(80, 0));
    EXPECT_TRUE(m_tracker.Track(&m_window, grab));
    EXPECT_EQ(CRect(100, 100, 220, 160), m_tracker.m_rect);
}

TEST_F(RectTrackerTrack, AResizeStopsAtTheMinimumSize) {
    const CPoint grab(199, 130);
    Post(WM_LBUTTONUP, grab + CSize(-300, 0));
    EXPECT_TRUE(m_tracker.Track(&m_window, grab));
    EXPECT_EQ(CRect(100, 100, 100 + m_tracker.m_sizeMin.cx, 160), m_tracker.m_rect);
}

// A drag with no net movement makes Track return false, and OnChangedRect is not called.
TEST_F(RectTrackerTrack, ReleasingWhereItStartedReportsNoChange) {
    const CPoint grab(150, 130);
    Post(WM_LBUTTONUP, grab);
    EXPECT_FALSE(m_tracker.Track(&m_window, grab));
    EXPECT_EQ(CRect(100, 100, 200, 160), m_tracker.m_rect);
    EXPECT_TRUE(m_tracker.m_changedFrom.empty());
}

TEST_F(RectTrackerTrack, EscapeOrTheRightButtonCancelAndPutTheRectangleBack) {
    for (UINT cancel : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_RBUTTONDOWN)}) {
        // Both cancel messages run in one fixture, so the state of the first round has to be
        // reset.
        m_tracker.m_rect = CRect(100, 100, 200, 160);
        m_tracker.m_changedFrom.clear();
        const CPoint grab(199, 159);
        Post(WM_MOUSEMOVE, grab + CSize(20, 20), MK_LBUTTON);
        if (cancel == WM_KEYDOWN) {
            m_window.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            Post(WM_RBUTTONDOWN, grab + CSize(20, 20));
        }
        Post(WM_LBUTTONUP, grab + CSize(40, 40));  // after the end of the drag: left in the queue
        EXPECT_FALSE(m_tracker.Track(&m_window, grab));
        EXPECT_EQ(CRect(100, 100, 200, 160), m_tracker.m_rect);
        // Cancelling is itself reported as a change: the second entry is the dragged rectangle
        // just before it was put back.
        EXPECT_EQ((std::vector<CRect>{CRect(100, 100, 200, 160), CRect(100, 100, 220, 180)}),
                  m_tracker.m_changedFrom);
        MSG left;
        // Finding the release proves that Track stopped at the cancel. Removing it matters too, or
        // it would end the next round's drag.
        EXPECT_TRUE(::PeekMessageW(&left, m_window.GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    }
}

// Track returns at once for a press that hits nothing, so the posted release is still in the queue
// afterwards.
TEST_F(RectTrackerTrack, APressOffTheTrackerRunsNoDrag) {
    Post(WM_LBUTTONUP, CPoint(300, 300));
    EXPECT_FALSE(m_tracker.Track(&m_window, CPoint(300, 300)));
    MSG left;
    EXPECT_TRUE(::PeekMessageW(&left, m_window.GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        << "the queue was not read";
    EXPECT_TRUE(m_tracker.m_adjusted.empty());
}

TEST_F(RectTrackerTrack, ClipToKeepsTheMouseInsideThatWindow) {
    const CPoint grab(199, 159);
    Post(WM_LBUTTONUP, CPoint(900, 900));
    EXPECT_TRUE(m_tracker.Track(&m_window, grab, FALSE, &m_window));
    // The mouse at (900, 900) is held at the last client pixel, (399, 299). The distance from the
    // grab is then (200, 140), which gives a corner at (400, 300).
    EXPECT_EQ(CRect(100, 100, 200 + (399 - 199), 160 + (299 - 159)), m_tracker.m_rect);
}

TEST_F(RectTrackerTrack, DrawPaintsTheBorderAndHandles) {
    CMemDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDIB32(300, 200));
    CSelectObject select(dc, bitmap);
    // Green is neither black nor white, so whatever the tracker paints stands out from the
    // background.
    dc.FillSolidRect(CRect(0, 0, 300, 200), RGB(0, 255, 0));
    m_tracker.Draw(&dc);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(102, 102)) << "handle";
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(150, 157)) << "edge handle";
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(150, 130)) << "the inside is left alone";
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(50, 50)) << "outside";
    bool black = false, white = false;
    // This stretch of the top edge lies between the corner handle, which ends at 106, and the
    // middle one, which starts at 147, so it meets only the border.
    for (int x = 110; x < 140; ++x) {
        black |= dc.GetPixel(x, 100) == RGB(0, 0, 0);
        white |= dc.GetPixel(x, 100) == RGB(255, 255, 255);
    }
    EXPECT_TRUE(black && white) << "a dotted border shows on any background";
}

}  // namespace
