// The frame of a skinned dialog as pure geometry: cutting, drawing areas, border
// hit test, drag rectangles, control placement after resize and minimum size.
#include <gtest/gtest.h>

#include "skin/window/FrameGeometry.h"

using namespace nsSkin;

namespace {

// The frame of the "frame" test skin: 100 x 80, top and bottom 10 high with a
// centre piece, left and right 8 wide without one.
CFrameGeometry TestFrame() {
    CFrameGeometry g;
    g.LoadEdge(kEdgeTop, L"100,10,10,10,80,10");
    g.LoadEdge(kEdgeLeft, L"8,60,30,10,0,0");
    g.LoadEdge(kEdgeBottom, L"100,10,10,10,80,10");
    g.LoadEdge(kEdgeRight, L"8,60,30,10,0,0");
    return g;
}

TEST(FrameGeometry, CutsPiecesFromTheMainImage) {
    CFrameGeometry g = TestFrame();
    const FrameEdge& top = g.Edge(kEdgeTop);
    EXPECT_EQ(CRect(0, 0, 10, 10), top.cut[kPieceStart]);
    EXPECT_EQ(CRect(10, 0, 20, 10), top.cut[kPieceFill1]);
    EXPECT_EQ(CRect(20, 0, 80, 10), top.cut[kPieceCentre]);
    EXPECT_EQ(CRect(80, 0, 90, 10), top.cut[kPieceFill2]);
    EXPECT_EQ(CRect(90, 0, 100, 10), top.cut[kPieceEnd]);
    EXPECT_EQ(60, top.centreLength);
    const FrameEdge& left = g.Edge(kEdgeLeft);
    EXPECT_EQ(CRect(0, 10, 8, 30), left.cut[kPieceStart]);
    EXPECT_EQ(CRect(0, 30, 8, 40), left.cut[kPieceFill1]);
    EXPECT_EQ(CRect(0, 40, 8, 70), left.cut[kPieceEnd]);
    EXPECT_EQ(20, left.startLength);
    EXPECT_EQ(30, left.endLength);
    EXPECT_EQ(CRect(0, 70, 10, 80), g.Edge(kEdgeBottom).cut[kPieceStart]);
    EXPECT_EQ(CRect(92, 40, 100, 70), g.Edge(kEdgeRight).cut[kPieceEnd]);
    EXPECT_EQ(CRect(8, 10, 92, 70), g.BodyCut());
    EXPECT_EQ(80, g.DesignHeight());
    EXPECT_FALSE(CFrameGeometry().LoadEdge(kEdgeTop, L""));
}

TEST(FrameGeometry, EdgesWithoutSecondFillEndAfterTheFirst) {
    CFrameGeometry g;
    g.LoadEdge(kEdgeTop, L"100,10,10,5,0,0");
    EXPECT_FALSE(g.Edge(kEdgeTop).hasSecondFill);
    EXPECT_EQ(CRect(15, 0, 100, 10), g.Edge(kEdgeTop).cut[kPieceEnd]);
    EXPECT_EQ(85, g.Edge(kEdgeTop).endLength);
    EXPECT_EQ(0, g.Edge(kEdgeTop).centreLength);
}

TEST(FrameGeometry, LaysOutPiecesForAnyWindowSize) {
    CFrameGeometry g = TestFrame();
    CFrameGeometry::DrawStep steps[32];
    int n = g.LayoutFrame(CSize(200, 160), steps, 32);
    auto find = [&](FrameEdgeKind e, FramePiece p) {
        for (int i = 0; i < n; ++i)
            if (steps[i].edge == e && steps[i].piece == p) return steps[i].area;
        return CRect(-1, -1, -1, -1);
    };
    EXPECT_EQ(CRect(0, 0, 10, 10), find(kEdgeTop, kPieceStart));
    EXPECT_EQ(CRect(10, 0, 70, 10), find(kEdgeTop, kPieceFill1));
    EXPECT_EQ(CRect(70, 0, 130, 10), find(kEdgeTop, kPieceCentre));
    EXPECT_EQ(CRect(130, 0, 190, 10), find(kEdgeTop, kPieceFill2));
    EXPECT_EQ(CRect(190, 0, 200, 10), find(kEdgeTop, kPieceEnd));
    EXPECT_EQ(CRect(0, 10, 8, 30), find(kEdgeLeft, kPieceStart));
    EXPECT_EQ(CRect(0, 30, 8, 150), find(kEdgeLeft, kPieceFill1));
    EXPECT_EQ(CRect(0, 120, 8, 150), find(kEdgeLeft, kPieceEnd));
    EXPECT_EQ(CRect(190, 150, 200, 160), find(kEdgeBottom, kPieceEnd));
    EXPECT_EQ(CRect(192, 10, 200, 30), find(kEdgeRight, kPieceStart));

    // Narrower than its pieces: the half is negative and the fills are left out.
    n = g.LayoutFrame(CSize(60, 80), steps, 32);
    EXPECT_EQ(CRect(0, 0, 60, 10), find(kEdgeTop, kPieceCentre));  // left of the fill start (10)
    EXPECT_EQ(CRect(-1, -1, -1, -1), find(kEdgeTop, kPieceFill1));
    EXPECT_EQ(0, CFrameGeometry().LayoutFrame(CSize(10, 10), steps, 32));
}

TEST(FrameGeometry, HitTestsBordersInOrder) {
    CFrameGeometry g = TestFrame();  // left 8, right 8, bottom 10
    const RECT w = {100, 100, 300, 260};
    const struct { POINT p; UINT hit; } cases[] = {
        {{299, 259}, HTBOTTOMRIGHT}, {{295, 101}, HTTOPRIGHT}, {{101, 105}, HTTOPLEFT},
        {{107, 255}, HTBOTTOMLEFT}, {{299, 180}, HTRIGHT}, {{200, 258}, HTBOTTOM},
        {{200, 101}, HTTOP}, {{100, 180}, HTLEFT}, {{200, 180}, 0}, {{50, 50}, 0},
        {{292, 109}, HTTOPRIGHT},  // the top corners take the bottom height
    };
    for (const auto& c : cases) EXPECT_EQ(c.hit, g.HitTestBorders(w, c.p, 3, 3)) << c.p.x << "," << c.p.y;
    // Zero thickness still gives five-pixel corners.
    CFrameGeometry none;
    EXPECT_EQ(static_cast<UINT>(HTBOTTOMRIGHT), none.HitTestBorders(w, POINT{296, 256}, 3, 3));
    EXPECT_EQ(0u, none.HitTestBorders(w, POINT{294, 180}, 3, 3));
}

TEST(FrameGeometry, SizingRectanglesAndHoldRules) {
    const RECT w = {100, 100, 300, 260};
    const POINT minTrack = {150, 100}, maxTrack = {1000, 1000};
    const struct { UINT hit; POINT p; RECT out; int edge; } cases[] = {
        {HTLEFT, {120, 0}, {120, 100, 300, 260}, WMSZ_LEFT},
        {HTLEFT, {200, 0}, {150, 100, 300, 260}, WMSZ_LEFT},  // held at right - min width
        {HTRIGHT, {350, 0}, {100, 100, 350, 260}, WMSZ_RIGHT},
        {HTTOP, {0, 200}, {100, 160, 300, 260}, WMSZ_TOP},     // held at bottom - min height
        {HTTOPLEFT, {90, 90}, {90, 90, 300, 260}, WMSZ_TOPLEFT},
        {HTTOPRIGHT, {320, 80}, {100, 80, 320, 260}, WMSZ_TOPRIGHT},
        {HTBOTTOM, {0, 300}, {100, 100, 300, 300}, WMSZ_BOTTOM},
        {HTBOTTOMLEFT, {110, 270}, {110, 100, 300, 270}, WMSZ_BOTTOMLEFT},
        {HTBOTTOMRIGHT, {310, 280}, {100, 100, 310, 280}, WMSZ_BOTTOMRIGHT},
    };
    for (const auto& c : cases) {
        RECT out = {};
        EXPECT_EQ(c.edge, CFrameGeometry::SizingRect(c.hit, w, c.p, minTrack, maxTrack, &out));
        EXPECT_EQ(CRect(c.out), CRect(out)) << c.hit;
    }
    RECT out = {};
    EXPECT_EQ(0, CFrameGeometry::SizingRect(HTCAPTION, w, POINT{0, 0}, minTrack, maxTrack, &out));
    // With the maximum below the new width the early hold does not apply; the
    // late clamp then keeps the left edge and moves the right one.
    RECT small = {};
    CFrameGeometry::SizingRect(HTLEFT, w, POINT{200, 0}, POINT{150, 0}, POINT{90, 0}, &small);
    EXPECT_EQ(200, small.left);
    CFrameGeometry::ClampToTracking(&small, POINT{150, 0}, POINT{0, 0});
    EXPECT_EQ(CRect(200, 100, 350, 260), CRect(small));
    RECT big = {0, 0, 500, 500};
    CFrameGeometry::ClampToTracking(&big, POINT{10, 10}, POINT{300, 200});
    EXPECT_EQ(CRect(0, 0, 300, 200), CRect(big));
}

TEST(FrameGeometry, ClampKeepsTheEdgeOppositeTheDraggedOne) {
    const POINT minTrack = {80, 60}, maxTrack = {300, 200};
    const struct { RECT in; int edge; RECT out; } cases[] = {
        {{190, 0, 200, 100}, WMSZ_LEFT, {120, 0, 200, 100}},
        {{0, 0, 10, 100}, WMSZ_RIGHT, {0, 0, 80, 100}},
        {{0, 95, 100, 100}, WMSZ_TOP, {0, 40, 100, 100}},
        {{190, 95, 200, 100}, WMSZ_TOPLEFT, {120, 40, 200, 100}},
        {{0, 95, 10, 100}, WMSZ_TOPRIGHT, {0, 40, 80, 100}},
        {{190, 0, 200, 5}, WMSZ_BOTTOMLEFT, {120, 0, 200, 60}},
        {{-400, 0, 200, 100}, WMSZ_LEFT, {-100, 0, 200, 100}},  // too wide: the left edge gives
        {{0, -500, 100, 100}, WMSZ_TOP, {0, -100, 100, 100}},
    };
    for (const auto& c : cases) {
        RECT r = c.in;
        CFrameGeometry::ClampToTracking(&r, minTrack, maxTrack, c.edge);
        EXPECT_EQ(CRect(c.out), CRect(r)) << c.edge;
    }
}

TEST(FrameGeometry, ASecondFillWithoutItsCutIsNamedAndDrawnWithTheFirst) {
    CFrameGeometry g = TestFrame();
    EXPECT_TRUE(g.Mismatch(kEdgeTop).IsEmpty());
    g.LoadEdge(kEdgeTop, L"100,10,10,10,80,0");  // fill 2 at 80, but no length
    g.LoadEdge(kEdgeLeft, L"8,60,30,0,50,10");   // fill 2 at 50, but fill 1 empty
    EXPECT_FALSE(g.Mismatch(kEdgeTop).IsEmpty());
    EXPECT_GE(g.Mismatch(kEdgeTop).Find(L"TopParam"), 0);
    EXPECT_FALSE(g.Mismatch(kEdgeLeft).IsEmpty());
    EXPECT_TRUE(g.Mismatch(kEdgeBottom).IsEmpty());
    // The top is covered end to end by pieces that were cut.
    CFrameGeometry::DrawStep steps[32];
    const int n = g.LayoutFrame(CSize(200, 160), steps, 32);
    int covered = 0;
    for (int i = 0; i < n; ++i) {
        if (steps[i].edge != kEdgeTop) continue;
        EXPECT_FALSE(g.Edge(kEdgeTop).cut[steps[i].piece].IsRectEmpty()) << steps[i].piece;
        covered += steps[i].area.Width();
    }
    EXPECT_EQ(200, covered);
}

TEST(FrameGeometry, MapsControlsByTheirFrameZone) {
    CFrameGeometry g = TestFrame();  // 100 x 80, TL = TR = BL = BR = 10
    const CSize window(200, 160);
    const struct { RECT design; POINT at; } cases[] = {
        {{2, 2, 8, 8}, {2, 2}},          // top-left corner: stays
        {{92, 2, 98, 8}, {192, 2}},      // top-right corner: follows the right edge
        {{50, 2, 60, 8}, {50 + 60 - 10, 2}},  // top middle: follows the centre piece
        {{2, 72, 8, 78}, {2, 152}},      // bottom-left
        {{92, 72, 98, 78}, {192, 152}},  // bottom-right
        {{2, 40, 6, 50}, {2, 40}},       // middle of the left edge: stays
        {{40, 40, 60, 50}, {40, 40}},    // client area: stays
    };
    for (const auto& c : cases) {
        CRect out = g.MapControlRect(c.design, window);
        EXPECT_EQ(CPoint(c.at), out.TopLeft()) << c.design.left << "," << c.design.top;
        EXPECT_EQ(CRect(c.design).Size(), out.Size());
    }
}

TEST(FrameGeometry, MinimumSizeCountsPiecesAndFills) {
    CFrameGeometry g = TestFrame();
    // Width: 10 + 10 + 60; height: 10 + 10 + 20 + 30 + 10 + 0.
    EXPECT_EQ(CSize(80, 80), g.MinimumSize());
}

TEST(FrameGeometry, StretchesRegionRectanglesAroundTheCornerLines) {
    CFrameGeometry g = TestFrame();  // ax = 10 (bottom start), ay = 30 (left fill start)
    RECT rects[] = {{0, 0, 100, 80}, {50, 0, 60, 10}, {0, 50, 5, 60}, {95, 75, 100, 80}};
    ASSERT_TRUE(g.StretchRects(rects, 4, RECT{0, 0, 100, 80}, 150, 100));
    EXPECT_EQ(CRect(0, 0, 150, 100), CRect(rects[0]));
    EXPECT_EQ(CRect(100, 0, 110, 10), CRect(rects[1]));
    EXPECT_EQ(CRect(0, 70, 5, 80), CRect(rects[2]));
    EXPECT_EQ(CRect(145, 95, 150, 100), CRect(rects[3]));
    EXPECT_FALSE(g.StretchRects(rects, 0, RECT{}, 1, 1));
}

}  // namespace
