#include <gtest/gtest.h>

#include "skin/lists/OwnerDrawGrid.h"

namespace {

SOdlLayout Vertical(int maxColumn) {
    SOdlLayout l;
    l.firstX = 10; l.firstY = 10; l.itemWidth = 100; l.itemHeight = 80;
    l.spanH = 20; l.spanV = 10; l.vertical = true; l.maxColumn = maxColumn;
    return l;
}

SOdlLayout Horizontal(int maxRow) {
    SOdlLayout l = Vertical(0);
    l.vertical = false;
    l.maxRow = maxRow;
    return l;
}

TEST(OdlGrid, RowsAndColumnsFillInTheirDirection) {
    struct Case { SOdlLayout layout; int index, row, column; };
    const Case cases[] = {
        {Vertical(3), 0, 0, 0}, {Vertical(3), 2, 0, 2}, {Vertical(3), 3, 1, 0}, {Vertical(3), 7, 2, 1},
        {Horizontal(2), 0, 0, 0}, {Horizontal(2), 1, 1, 0}, {Horizontal(2), 2, 0, 1}, {Horizontal(2), 5, 1, 2},
        {Vertical(0), 4, 4, 0},  // no "MaxColumn": one item a row, not a division by zero
        {Horizontal(0), 4, 0, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.row, c.layout.RowOf(c.index)) << c.index;
        EXPECT_EQ(c.column, c.layout.ColumnOf(c.index)) << c.index;
    }
    EXPECT_EQ(CRect(130, 10, 230, 90), Vertical(3).ItemRect(1, 0, 0));
    EXPECT_EQ(CRect(10, 100, 110, 180), Vertical(3).ItemRect(3, 0, 0));
    EXPECT_EQ(CRect(-20, 60, 80, 140), Vertical(3).ItemRect(3, 30, 40));
}

TEST(OdlGrid, HitTestCellsStartHalfASpanLate) {
    struct Case { int x, y; int expected; };
    const SOdlLayout layout = Vertical(3);
    const Case cases[] = {
        {135, 20, 0},   // inside item 1's left edge but before its hit area
        {140, 20, 1},
        {0, 20, 0},     // less than a cell left of the first: still column 0
        {10, 20, 0},
        {375, 20, 2},
        {380, 20, -1},  // right of the last column
        {20, 104, 0},   // up to half a vertical span below item 0
        {20, 105, 3},
        {140, 115, -1}, // below the last item (count 4)
    };
    for (const auto& c : cases) {
        CRect cell;
        EXPECT_EQ(c.expected, layout.HitTest(CPoint(c.x, c.y), 0, 0, 4, &cell)) << c.x << "," << c.y;
    }
    CRect cell;
    ASSERT_EQ(0, layout.HitTest(CPoint(135, 20), 0, 0, 4, &cell));
    EXPECT_EQ(CRect(10, 10, 110, 90), cell);  // relative x of the click: 125
    ASSERT_EQ(1, layout.HitTest(CPoint(140, 20), 0, 0, 4, &cell));
    EXPECT_EQ(CRect(130, 10, 230, 90), cell);
    EXPECT_EQ(4, Horizontal(2).HitTest(CPoint(20 + 240, 20), 0, 0, 5, &cell));
    EXPECT_EQ(-1, Horizontal(2).HitTest(CPoint(20, 200), 0, 0, 5, &cell));
}

TEST(OdlGrid, DegenerateLayoutsHitNothing) {
    SOdlLayout none;  // no "FirstItem": every value 0
    CRect cell;
    EXPECT_EQ(-1, none.HitTest(CPoint(5, 5), 0, 0, 3, &cell));
    EXPECT_EQ(0, none.ContentWidth(3));
    EXPECT_EQ(0, none.ContentHeight(0));
}

TEST(OdlGrid, ContentSizeIncludingEmptyLists) {
    // The width follows the last item's column, as the lists always measured it.
    EXPECT_EQ(1 * 120 + 10, Vertical(3).ContentWidth(7));
    EXPECT_EQ(2 * 120 + 10, Vertical(3).ContentWidth(8));
    EXPECT_EQ(3 * 90 + 10, Vertical(3).ContentHeight(7));
    // An empty horizontal list still counts one column; a vertical one none.
    EXPECT_EQ(120 + 10, Horizontal(2).ContentWidth(0));
    EXPECT_EQ(10, Vertical(3).ContentWidth(0));
    EXPECT_EQ(2 * 120 + 10, Horizontal(2).ContentWidth(4));
    EXPECT_EQ(250, Horizontal(2).UnscrolledLeft(5));
}

TEST(OdlGrid, ScrollRequestsStayInsideTheContent) {
    struct Case { int code, thumb, position, page, extent, delta; };
    const Case cases[] = {
        {SB_PAGEDOWN, 0, 450, 300, 800, 50},   // 50 left: moves 50, not a page
        {SB_LINEDOWN, 0, 0, 300, 800, 300},    // a line moves a page too
        {SB_PAGEDOWN, 0, 500, 300, 800, 0},
        {SB_PAGEUP, 0, 0, 300, 800, 0},        // at the top nothing happens
        {SB_LINEUP, 0, 120, 300, 800, -120},
        {SB_PAGEUP, 0, 400, 300, 800, -300},
        {SB_THUMBTRACK, 250, 100, 300, 800, 150},
        {SB_THUMBPOSITION, -1, 100, 300, 800, 0},
        {SB_ENDSCROLL, 0, 100, 300, 800, 0},
        {SB_PAGEDOWN, 0, 0, 300, 0, 0},        // everything fits
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.delta, OdlScrollDelta(c.code, c.thumb, c.position, c.page, c.extent)) << c.code << " at " << c.position;
}

}  // namespace
