// The grid arithmetic of the owner-drawn media lists: where item i sits, which
// item a point hits, how large the content is and how a scroll request moves the
// view. Pure functions over the layout read from the list's skin section, so
// the list window only keeps state and paints.
//
// Vertical lists fill rows of maxColumn items and scroll up and down; horizontal
// lists fill columns of maxRow items and scroll sideways. A layout whose count in
// use is 0 is treated as 1, and an item cell of size 0 is hit by nothing.
#pragma once

#include "framework/Geometry.h"

struct SOdlLayout {
    int firstX = 0, firstY = 0;        // "FirstItem": first cell's position
    int itemWidth = 0, itemHeight = 0;  // "FirstItem": every item's size
    int spanH = 0, spanV = 0;          // "ItemSpanH", "ItemSpanV"
    bool vertical = false;             // "VertSB"
    int maxColumn = 0, maxRow = 0;     // "MaxColumn", "MaxRow"

    int PerLine() const;  // items a row (vertical) or a column (horizontal) holds
    int RowOf(int index) const;
    int ColumnOf(int index) const;
    // Item rectangle in client coordinates at the given scroll positions.
    CRect ItemRect(int index, int hPos, int vPos) const;
    // Left edge of the index's column with no horizontal scrolling.
    int UnscrolledLeft(int index) const;
    // Size of the content of count items (empty lists included, as index -1).
    int ContentWidth(int count) const;
    int ContentHeight(int count) const;
    // Index of the item under pt (client coordinates) or -1; *rect its cell.
    int HitTest(POINT pt, int hPos, int vPos, int count, CRect* rect) const;
};

// How far a scroll-bar request moves the position: line and page requests move
// by one page at most, never before 0 or past extent - page; thumb requests go
// to the given position. Unknown codes move nothing.
int OdlScrollDelta(int code, int thumbPosition, int position, int page, int extent);
