/*
 * Turns an item index into a place in the grid and a point back into an index, and works out
 * scroll steps. RowOf and ColumnOf hold the only difference between the two directions for placing
 * items; the rectangle and size methods build on them. HitTest does the reverse and must use the
 * same cell size, item plus span.
 */
#include "skin/lists/OwnerDrawGrid.h"

#include <algorithm>

// The floor of 1 keeps the divisions in RowOf and ColumnOf from dividing by zero.
int SOdlLayout::PerLine() const {
    const int n = vertical ? maxColumn : maxRow;
    return n > 0 ? n : 1;
}

int SOdlLayout::RowOf(int index) const { return vertical ? index / PerLine() : index % PerLine(); }

int SOdlLayout::ColumnOf(int index) const { return vertical ? index % PerLine() : index / PerLine(); }

// For a vertical list of 3 columns with 100 by 80 items and spans of 10, index 4 is row 1, column
// 1: left 110, top 90 before scrolling and the first cell's offset.
CRect SOdlLayout::ItemRect(int index, int hPos, int vPos) const {
    const int left = ColumnOf(index) * (itemWidth + spanH) - hPos + firstX;
    const int top = RowOf(index) * (itemHeight + spanV) - vPos + firstY;
    return CRect(left, top, left + itemWidth, top + itemHeight);
}

int SOdlLayout::UnscrolledLeft(int index) const { return ColumnOf(index) * (itemWidth + spanH) + firstX; }

int SOdlLayout::ContentWidth(int count) const { return (ColumnOf(count - 1) + 1) * (itemWidth + spanH) + firstX; }

int SOdlLayout::ContentHeight(int count) const { return (RowOf(count - 1) + 1) * (itemHeight + spanV) + firstY; }

// With 100 wide items, a span of 10 and no offset, x from 5 to 114 is column 0 and 115 starts
// column 1.
int SOdlLayout::HitTest(POINT pt, int hPos, int vPos, int count, CRect* rect) const {
    const int cellW = itemWidth + spanH, cellH = itemHeight + spanV;
    if (cellW <= 0 || cellH <= 0) return -1;
    // Each cell's hit area starts half a span after its item's edge; the
    // quotients truncate toward zero as the lists always have.
    const int col = (pt.x - spanH / 2 - firstX + hPos) / cellW;
    const int row = (pt.y - spanV / 2 - firstY + vPos) / cellH;
    if (col < 0 || row < 0) return -1;
    int index;
    if (vertical) {
        // A column past the line would otherwise name an item of the next row: with 3 columns,
        // column 3 of row 0 computes index 3.
        if (col >= PerLine()) return -1;
        index = PerLine() * row + col;
    } else {
        if (row >= PerLine()) return -1;
        index = PerLine() * col + row;
    }
    if (index >= count) return -1;
    if (rect) {
        // This is the item's own rectangle, not the shifted hit area, so a point in the gap after
        // an item lies beyond its width.
        const int left = col * cellW - hPos + firstX, top = row * cellH - vPos + firstY;
        *rect = CRect(left, top, left + itemWidth, top + itemHeight);
    }
    return index;
}

// Line requests move as far as page requests. At position 250 with page 300 and extent 700 the
// limit is 400, so a page down moves 150, not 300.
int OdlScrollDelta(int code, int thumbPosition, int position, int page, int extent) {
    const int limit = extent - page;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        return position >= 1 ? -std::min(position, page) : 0;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        return position < limit ? std::min(limit - position, page) : 0;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumbPosition >= 0 ? thumbPosition - position : 0;
    default:
        return 0;
    }
}
