/*
 * Cuts a frame picture into corner, fill and centre pieces and places them around a window of any
 * size. LoadEdge turns an edge's six numbers into source rectangles and lengths, from which
 * drawing, control mapping and the minimum size are worked out. An edge is cut with Top(),
 * DesignWidth() and the left edge's length as they stand at that moment, so the edges these come
 * from must be loaded before those that use them. Hit testing and sizing deal in window
 * rectangles, and the two sizing functions take all they need as arguments.
 */
#include "skin/window/FrameGeometry.h"

#include <algorithm>

#include "skin/format/SkinFormat.h"

namespace nsSkin {

namespace {

// Both ends count, so a position on a shared border fits two zones and the order of the tests in
// MapControlRect decides.
bool Within(int v, int low, int high) { return v >= low && v <= high; }

// Cuts the pieces of one edge along its length axis. along(from, to) gives the
// rectangle of the strip between two positions on that axis.
template <typename Along>
void CutPieces(FrameEdge& e, int origin, int total, bool second, Along along) {
    // All positions count from the picture's own origin. With origin 0, total 100, a 20, aw 10, b
    // 60 and bw 10, the pieces are 0-20, 20-30, 30-60, 60-70 and 70-100, giving start, centre and
    // end lengths of 20, 30 and 30.
    e.cut[kPieceStart] = along(origin, e.a);
    e.cut[kPieceFill1] = along(e.a, e.a + e.aw);
    e.startLength = e.a - origin;
    if (second) {
        e.cut[kPieceCentre] = along(e.a + e.aw, e.b);
        e.cut[kPieceFill2] = along(e.b, e.b + e.bw);
        e.cut[kPieceEnd] = along(e.b + e.bw, total);
        e.centreLength = e.b - e.a - e.aw;
        e.endLength = total - e.b - e.bw;
    } else {
        // Without a second fill the end piece takes all that follows the first: in the same
        // example 30-100, a length of 70.
        e.cut[kPieceCentre] = e.cut[kPieceFill2] = CRect();
        e.cut[kPieceEnd] = along(e.a + e.aw, total);
        e.centreLength = 0;
        e.endLength = total - e.a - e.aw;
    }
}

}  // namespace

bool CFrameGeometry::LoadEdge(FrameEdgeKind kind, const CString& value) {
    // An empty value leaves the edge as it was.
    if (value.IsEmpty()) return false;
    CString text = value;
    int v[6];
    for (int& n : v) n = PopIntToken(text);
    FrameEdge& e = m_edges[kind];
    const bool horizontal = kind == kEdgeTop || kind == kEdgeBottom;
    // The first two numbers are the strip's width and height, so their roles swap for the side
    // edges: 8 and 200 make a left edge 8 thick and 200 long.
    e.length = horizontal ? v[0] : v[1];
    e.thickness = horizontal ? v[1] : v[0];
    e.a = v[2];
    e.aw = v[3];
    e.b = v[4];
    e.bw = v[5];
    e.loaded = true;

    const int tThick = Top(), tLen = DesignWidth(), lLen = m_edges[kEdgeLeft].length;
    if (horizontal) {
        // The bottom strip lies below the top and left ones in the picture: with a top of 30 and a
        // left length of 200 it starts at row 230.
        const int y0 = kind == kEdgeTop ? 0 : tThick + lLen;
        const int y1 = y0 + e.thickness;
        // Here the second fill's own length decides, while the side edges below go by its position
        // and the first fill's length. Mismatch words its message by the same difference.
        e.hasSecondFill = e.bw > 0 && e.thickness > 0;
        CutPieces(e, 0, e.length, e.hasSecondFill, [&](int from, int to) { return CRect(from, y0, to, y1); });
    } else {
        const int x0 = kind == kEdgeLeft ? 0 : tLen - e.thickness;
        const int x1 = x0 + e.thickness;
        e.hasSecondFill = e.b != 0 && e.aw != 0;
        // The side strips start below the top one, so with a top of 30 and a at 50 the start
        // corner is 20 long.
        CutPieces(e, tThick, tThick + e.length, e.hasSecondFill,
                  [&](int from, int to) { return CRect(x0, from, x1, to); });
        // The body lies between both side edges, so it is set once the right one is known.
        if (kind == kEdgeRight) m_body = CRect(Left(), tThick, tLen - e.thickness, tThick + lLen);
    }
    return true;
}

CString CFrameGeometry::Mismatch(FrameEdgeKind kind) const {
    const FrameEdge& e = m_edges[kind];
    // Empty when there is nothing to report: the edge is not loaded, names no second fill, or has
    // one in use.
    if (!e.loaded || e.b == 0 || e.hasSecondFill) return CString();
    // Indexed by kind, so the order must follow FrameEdgeKind.
    static const wchar_t* const names[] = {L"TopParam", L"LeftParam", L"BottomParam", L"RightParam"};
    CString text;
    text.Format(L"%s names a second fill at %d but gives it no %s: the edge is drawn with its first fill alone",
                names[kind], e.b, kind == kEdgeTop || kind == kEdgeBottom ? L"length" : L"first fill");
    return text;
}

int CFrameGeometry::LayoutFrame(CSize window, DrawStep* steps, int capacity) const {
    if (!HasFrame()) return 0;
    int n = 0;
    auto add = [&](FrameEdgeKind edge, FramePiece piece, const CRect& area, bool tile) {
        // Empty fills are left out, but corners are added even when empty.
        if (tile && area.IsRectEmpty()) return;
        // Steps beyond capacity are dropped without notice. An edge adds at most two corners and
        // three fills, so room for 20 holds any frame.
        if (n < capacity) steps[n++] = DrawStep{edge, piece, area, tile};
    };
    const int ww = window.cx, wh = window.cy;
    const FrameEdge &top = m_edges[kEdgeTop], &left = m_edges[kEdgeLeft], &bottom = m_edges[kEdgeBottom],
                    &right = m_edges[kEdgeRight];
    const int t = top.thickness, b = bottom.thickness;

    // Fills of a horizontal edge between from and to on rows y0..y1.
    auto horizontalFills = [&](FrameEdgeKind kind, const FrameEdge& e, int from, int to, int y0, int y1) {
        // Centres the middle piece; an odd pixel goes to the second fill. From 20 to 371 with a
        // centre of 30, half is 160, the centre covers 180-210 and the second fill gets 161.
        const int half = (to - from - e.centreLength) / 2;
        if (e.hasSecondFill) {
            add(kind, kPieceFill1, CRect(from, y0, from + half, y1), true);
            add(kind, kPieceCentre, CRect(from + half, y0, from + half + e.centreLength, y1), true);
            add(kind, kPieceFill2, CRect(from + half + e.centreLength, y0, to, y1), true);
        } else {
            add(kind, kPieceFill1, CRect(from, y0, to, y1), true);
        }
    };
    auto verticalFills = [&](FrameEdgeKind kind, const FrameEdge& e, int x0, int x1) {
        const int half = (wh - e.startLength - t - e.endLength - b) / 2;
        if (e.hasSecondFill) {
            add(kind, kPieceFill1, CRect(x0, e.a, x1, e.a + half), true);
            add(kind, kPieceCentre, CRect(x0, e.a + half, x1, e.a + half + e.centreLength), true);
            // Runs down to the bottom edge, across the rows of the end corner. That corner is
            // added after the fills, so steps drawn in order put it on top.
            add(kind, kPieceFill2, CRect(x0, e.a + half + e.centreLength, x1, wh - b), true);
        } else {
            add(kind, kPieceFill1, CRect(x0, e.a, x1, wh - b), true);
        }
    };

    add(kEdgeTop, kPieceStart, CRect(0, 0, top.startLength, t), false);
    horizontalFills(kEdgeTop, top, top.startLength, ww - top.endLength, 0, t);
    add(kEdgeTop, kPieceEnd, CRect(ww - top.endLength, 0, ww, t), false);

    // left.a counts from the top of the picture, not from the start of the strip, so it serves
    // directly as the corner's lower end.
    add(kEdgeLeft, kPieceStart, CRect(0, t, left.thickness, left.a), false);
    verticalFills(kEdgeLeft, left, 0, left.thickness);
    add(kEdgeLeft, kPieceEnd, CRect(0, wh - b - left.endLength, left.thickness, wh - b), false);

    add(kEdgeBottom, kPieceStart, CRect(0, wh - b, bottom.startLength, wh), false);
    horizontalFills(kEdgeBottom, bottom, bottom.startLength, ww - bottom.endLength, wh - b, wh);
    add(kEdgeBottom, kPieceEnd, CRect(ww - bottom.endLength, wh - b, ww, wh), false);

    add(kEdgeRight, kPieceStart, CRect(ww - right.thickness, t, ww, right.a), false);
    verticalFills(kEdgeRight, right, ww - right.thickness, ww);
    add(kEdgeRight, kPieceEnd, CRect(ww - right.thickness, wh - b - right.endLength, ww, wh - b), false);
    return n;
}

UINT CFrameGeometry::HitTestBorders(const RECT& w, POINT p, int cx, int cy) const {
    // An edge without thickness still gets a grip of 5 pixels.
    const int l = Left() ? Left() : 5, r = Right() ? Right() : 5, b = Bottom() ? Bottom() : 5;
    // The first match wins, so the corners must precede the sides that overlap them. In a 400 x
    // 300 window at the origin with grips of 5, the point (397, 298) is the bottom right corner
    // although the right side holds it too.
    const struct { CRect zone; UINT hit; } zones[] = {
        {CRect(w.right - r, w.bottom - b, w.right, w.bottom), HTBOTTOMRIGHT},
        {CRect(w.right - r, w.top, w.right, w.top + b), HTTOPRIGHT},
        {CRect(w.left, w.top, w.left + l, w.top + b), HTTOPLEFT},
        {CRect(w.left, w.bottom - b, w.left + l, w.bottom), HTBOTTOMLEFT},
        {CRect(w.right - cx, w.top, w.right, w.bottom), HTRIGHT},
        {CRect(w.left, w.bottom - cy, w.right, w.bottom), HTBOTTOM},
        {CRect(w.left, w.top, w.right, w.top + cy), HTTOP},
        {CRect(w.left, w.top, w.left + cx, w.bottom), HTLEFT},
    };
    for (const auto& z : zones)
        if (z.zone.PtInRect(p)) return z.hit;
    // Equal to HTNOWHERE: the point is on no border.
    return 0;
}

int CFrameGeometry::SizingRect(UINT hit, const RECT& w, POINT p, POINT minTrack, POINT maxTrack, RECT* out) {
    CRect n(w);
    bool holdLeft = false, holdTop = false;
    int edge = 0;
    switch (hit) {
    case HTLEFT: n.left = p.x; holdLeft = true; edge = WMSZ_LEFT; break;
    case HTRIGHT: n.right = p.x; edge = WMSZ_RIGHT; break;
    case HTTOP: n.top = p.y; holdTop = true; edge = WMSZ_TOP; break;
    case HTTOPLEFT: n.left = p.x; n.top = p.y; holdLeft = holdTop = true; edge = WMSZ_TOPLEFT; break;
    case HTTOPRIGHT: n.top = p.y; n.right = p.x; edge = WMSZ_TOPRIGHT; break;
    case HTBOTTOM: n.bottom = p.y; edge = WMSZ_BOTTOM; break;
    case HTBOTTOMLEFT: n.left = p.x; n.bottom = p.y; holdLeft = true; edge = WMSZ_BOTTOMLEFT; break;
    case HTBOTTOMRIGHT: n.right = p.x; n.bottom = p.y; edge = WMSZ_BOTTOMRIGHT; break;
    // Not a sizing border: out is left untouched.
    default: return 0;
    }
    // Puts the left side back so that the right one stays put: with right at 500, a minimum of
    // 200, a maximum of 800 and the pointer at 400, left becomes 300. Drags of the right or bottom
    // side are not limited here.
    if (holdLeft && w.right - p.x < minTrack.x && w.right - p.x < maxTrack.x) n.left = w.right - minTrack.x;
    if (holdTop && w.bottom - p.y < minTrack.y && w.bottom - p.y < maxTrack.y) n.top = w.bottom - minTrack.y;
    *out = n;
    return edge;
}

void CFrameGeometry::ClampToTracking(RECT* r, POINT minTrack, POINT maxTrack, int sizingEdge) {
    const bool left = sizingEdge == WMSZ_LEFT || sizingEdge == WMSZ_TOPLEFT || sizingEdge == WMSZ_BOTTOMLEFT;
    const bool top = sizingEdge == WMSZ_TOP || sizingEdge == WMSZ_TOPLEFT || sizingEdge == WMSZ_TOPRIGHT;
    // The dragged side gives way and the opposite one stays. Any edge code without a left or top
    // part moves the right and bottom sides.
    auto width = [&](LONG w) { if (left) r->left = r->right - w; else r->right = r->left + w; };
    auto height = [&](LONG h) { if (top) r->top = r->bottom - h; else r->bottom = r->top + h; };
    if (r->right - r->left < minTrack.x) width(minTrack.x);
    if (r->bottom - r->top < minTrack.y) height(minTrack.y);
    // A maximum of 0 or less means no limit. It is applied after the minimum and so wins if the
    // two conflict.
    if (maxTrack.x > 0 && r->right - r->left > maxTrack.x) width(maxTrack.x);
    if (maxTrack.y > 0 && r->bottom - r->top > maxTrack.y) height(maxTrack.y);
}

CRect CFrameGeometry::MapControlRect(const RECT& design, CSize window) const {
    const FrameEdge &top = m_edges[kEdgeTop], &left = m_edges[kEdgeLeft], &bottom = m_edges[kEdgeBottom],
                    &right = m_edges[kEdgeRight];
    const int x = design.left, y = design.top;
    const int w = DesignWidth(), h = DesignHeight(), t = Top(), b = Bottom();
    const int tl = top.startLength, tr = top.endLength, bl = bottom.startLength, br = bottom.endLength;
    CPoint at(x, y);
    // Top left corner: the position stays, and matching here keeps it from the tests below.
    if (Within(x, 0, tl) && Within(y, 0, std::max(left.startLength, t))) {
    } else if (Within(x, w - tr, w) && Within(y, 0, std::max(right.startLength, t))) {
        // Keeps the distance to the right side: with a design width of 300 and a window of 500, x
        // 280 becomes 480.
        at = CPoint(window.cx - w + x, y);
    } else if (Within(x, tl, w - tr) && Within(y, 0, t)) {
        // The same half as in LayoutFrame, so the control moves by what the first fill grew. With
        // corners of 20 and 30, a centre of 30, aw 10 and a window of 400, half is 160 and x 40
        // becomes 190, still 10 pixels into the centre piece.
        const int half = (window.cx - top.centreLength - tl - tr) / 2;
        at = CPoint(x + half - top.aw, y);
    } else if (Within(x, 0, bl) && Within(y, h - b, h)) {
        at = CPoint(x, window.cy - h + y);
    } else if (Within(x, w - br, w) && Within(y, h - b, h)) {
        at = CPoint(window.cx - w + x, window.cy - h + y);
    }
    // Only the position is mapped; the size stays as designed, and a position in none of the zones
    // keeps its design coordinates.
    return CRect(at, CSize(design.right - design.left, design.bottom - design.top));
}

CSize CFrameGeometry::MinimumSize() const {
    const FrameEdge &top = m_edges[kEdgeTop], &left = m_edges[kEdgeLeft], &bottom = m_edges[kEdgeBottom],
                    &right = m_edges[kEdgeRight];
    const int t = Top(), b = Bottom();
    // The width has room for corners and centre only, as the horizontal fills may shrink to
    // nothing. The height also counts one length of each side fill.
    return CSize(std::max(top.startLength + top.endLength + top.centreLength,
                          bottom.startLength + bottom.endLength + bottom.centreLength),
                 std::max(t + b + left.startLength + left.endLength + left.aw + left.bw,
                          t + b + right.startLength + right.endLength + right.aw + right.bw));
}

bool CFrameGeometry::StretchRects(RECT* rects, int count, const RECT& bound, int newWidth, int newHeight) const {
    if (count <= 0) return false;
    const int dx = newWidth - (bound.right - bound.left), dy = newHeight - (bound.bottom - bound.top);
    // The column and row that stretch: what covers them grows, what lies beyond them moves.
    const int ax = m_edges[kEdgeBottom].startLength, ay = m_edges[kEdgeLeft].a;
    for (int i = 0; i < count; ++i) {
        RECT& r = rects[i];
        // With ax 20 and dx 100, a rectangle from 0 to 300 grows to 400, one from 250 to 290 moves
        // to 350-390, and one from 0 to 20 stays. The left side is unchanged here, so the next
        // test cannot also apply.
        if (ax >= r.left && ax < r.right) r.right += dx;  // contains (ax, its top)
        if (r.left > ax) { r.left += dx; r.right += dx; }
        if (ay >= r.top && ay < r.bottom) r.bottom += dy;  // contains (its left, ay)
        if (r.top > ay) { r.top += dy; r.bottom += dy; }
    }
    return true;
}

}  // namespace nsSkin
