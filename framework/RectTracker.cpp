/*
 * Turns mouse positions into changes of m_rect and paints the result. Hit testing and painting
 * share one handle mask and one set of handle boxes, worked out on a normalized copy of m_rect.
 * Track picks a handle once, then for each mouse message derives a proposal from the starting
 * rectangle and gives it to Apply, which lets AdjustRect change it, stores it and reports the
 * change. A cancelled drag puts the starting rectangle back.
 */
#include "framework/RectTracker.h"

#include "framework/GdiObject.h"

namespace {

// Where a handle sits along one side: its low edge, its middle or its high edge.
enum Place { kLow, kMiddle, kHigh };

struct HandlePlace {
    Place x;
    Place y;
};

// Indexed by hit code 0-7.
constexpr HandlePlace kHandlePlaces[8] = {
    {kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh},
    {kMiddle, kLow}, {kHigh, kMiddle}, {kMiddle, kHigh}, {kLow, kMiddle},
};

// The edges a handle moves.
struct MovedEdges {
    bool left, top, right, bottom;
};

// A kMiddle place matches neither edge of its axis: handle 5, {kHigh, kMiddle}, moves the right
// edge alone, handle 0 the left and the top. A code outside 0-7, the inside included, moves none.
MovedEdges EdgesOf(int handle) {
    if (handle < 0 || handle > 7) return {false, false, false, false};
    const HandlePlace place = kHandlePlaces[handle];
    return {place.x == kLow, place.y == kLow, place.x == kHigh, place.y == kHigh};
}

// Works on a copy because m_rect itself may stay inverted, and its orientation decides what
// NormalizeHit returns.
CRect Normalized(const CRect& r) {
    CRect n = r;
    n.NormalizeRect();
    return n;
}

LPCWSTR CursorFor(int hit) {
    switch (hit) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight:
        return IDC_SIZENWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft:
        return IDC_SIZENESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom:
        return IDC_SIZENS;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight:
        return IDC_SIZEWE;
    default:
        return IDC_SIZEALL;
    }
}

}  // namespace

// With edges at 10 and 110 and a size of 6, inside handles start at 10, 57 and 104, outside ones
// at 4, 57 and 110; the middle one is centred along its side in both styles. A code outside 0-7
// gives an empty box.
void CRectTracker::GetHandleRect(int handle, CRect* rect) const {
    if (!rect) return;
    if (handle < 0 || handle > 7) {
        rect->SetRectEmpty();
        return;
    }
    const CRect r = Normalized(m_rect);
    const int h = m_nHandleSize;
    const bool outside = (m_nStyle & resizeOutside) != 0;
    auto start = [&](Place place, int low, int high) {
        if (place == kMiddle) return (low + high) / 2 - h / 2;
        if (place == kLow) return outside ? low - h : low;
        return outside ? high : high - h;
    };
    const int x = start(kHandlePlaces[handle].x, r.left, r.right);
    const int y = start(kHandlePlaces[handle].y, r.top, r.bottom);
    rect->SetRect(x, y, x + h, y + h);
}

UINT CRectTracker::GetHandleMask() const {
    if (!HasHandles()) return 0;
    const CRect r = Normalized(m_rect);
    UINT mask = 0x0F;  // the corners always
    // An edge's middle handle only where it has room between the corners.
    if (r.Width() >= 3 * m_nHandleSize) mask |= (1u << hitTop) | (1u << hitBottom);
    // At size 6 a side needs 18 pixels, three boxes end to end. Enough width adds bits 4 and 6
    // (0x50), enough height bits 5 and 7 (0xA0), so a large rectangle gives 0xFF.
    if (r.Height() >= 3 * m_nHandleSize) mask |= (1u << hitLeft) | (1u << hitRight);
    return mask;
}

// Maps a handle's place on screen to the m_rect fields it stands for. With both axes inverted,
// handle 0 becomes 1 and then 2: the box at the visible top-left belongs to the right and bottom
// fields. Codes outside 0-7 pass through.
int CRectTracker::NormalizeHit(int handle) const {
    if (handle < 0 || handle > 7) return handle;
    static constexpr int kMirrorX[8] = {1, 0, 3, 2, 4, 7, 6, 5};
    static constexpr int kMirrorY[8] = {3, 2, 1, 0, 6, 5, 4, 7};
    if (m_rect.right < m_rect.left) handle = kMirrorX[handle];
    if (m_rect.bottom < m_rect.top) handle = kMirrorY[handle];
    return handle;
}

// Handles are tried before the inside, and the lowest number wins where boxes overlap, so corners
// beat edges. A handle code comes back already normalized, naming the fields of m_rect to move.
int CRectTracker::HitTestHandles(CPoint point) const {
    if (HasHandles()) {
        const UINT mask = GetHandleMask();
        for (int handle = 0; handle < 8; ++handle) {
            if (!(mask & (1u << handle))) continue;
            CRect box;
            GetHandleRect(handle, &box);
            if (box.PtInRect(point)) return NormalizeHit(handle);
        }
    }
    return Normalized(m_rect).PtInRect(point) ? hitMiddle : hitNothing;
}

// Track goes by HitTestHandles instead, so a press on the outer band away from a handle counts as
// the inside here but starts no drag.
int CRectTracker::HitTest(CPoint point) const {
    const int hit = HitTestHandles(point);
    if (hit != hitNothing) return hit;
    CRect whole;
    GetTrueRect(&whole);
    return whole.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::GetTrueRect(LPRECT rect) const {
    if (!rect) return;
    CRect r = Normalized(m_rect);
    // Outside handles and the hatched border share one ring, so it is added once even with both
    // styles. At size 6 and with a line, 10 to 110 becomes 3 to 117.
    if (m_nStyle & (resizeOutside | hatchedBorder)) r.InflateRect(m_nHandleSize, m_nHandleSize);
    if (m_nStyle & (solidLine | dottedLine)) r.InflateRect(1, 1);
    *rect = r;
}

void CRectTracker::Draw(CDC* dc) const {
    if (!dc || !dc->GetSafeHdc()) return;
    HDC hdc = dc->GetSafeHdc();
    CSaveDC saved(hdc);
    const CRect r = Normalized(m_rect);
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch;
        hatch.Attach(::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0)));
        ::SetBkMode(hdc, TRANSPARENT);
        if (m_nStyle & hatchInside) {
            CRect inside = r;
            inside.DeflateRect(1, 1);
            if (!inside.IsRectEmpty()) ::FillRect(hdc, inside, hatch);
        }
        if (m_nStyle & hatchedBorder) {
            const int h = m_nHandleSize;
            // The top and bottom bands take the corners and the side bands stop at the rectangle's
            // height, so no area is hatched twice.
            const CRect bands[4] = {CRect(r.left - h, r.top - h, r.right + h, r.top),
                                    CRect(r.left - h, r.bottom, r.right + h, r.bottom + h),
                                    CRect(r.left - h, r.top, r.left, r.bottom),
                                    CRect(r.right, r.top, r.right + h, r.bottom)};
            for (const CRect& band : bands) ::FillRect(hdc, band, hatch);
        }
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        // A dotted line shows black on white whatever lies below it.
        CPen pen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        ::SetBkMode(hdc, OPAQUE);
        ::SetBkColor(hdc, RGB(255, 255, 255));
        CSelectObject selectPen(hdc, pen);
        CSelectObject selectBrush(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    }
    const UINT mask = GetHandleMask();
    for (int handle = 0; handle < 8; ++handle) {
        if (!(mask & (1u << handle))) continue;
        CRect box;
        GetHandleRect(handle, &box);
        dc->FillSolidRect(box, RGB(0, 0, 0));
    }
}

BOOL CRectTracker::SetCursor(CWnd* window, UINT hitTest) const {
    if (hitTest != HTCLIENT || !window || !window->GetSafeHwnd()) return FALSE;
    POINT p;
    if (!::GetCursorPos(&p) || !::ScreenToClient(window->GetSafeHwnd(), &p)) return FALSE;
    const int hit = HitTestHandles(p);
    if (hit < 0) return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, CursorFor(NormalizeHit(hit))));
    return TRUE;
}

// delta is the whole movement since the press, not the last step, so a side stopped at m_sizeMin
// follows again once the mouse comes back. The dragged edge gives way and the opposite one stays:
// left 10, right 110, minimum 12 and delta 95 put left at 105, then back to 98.
CRect CRectTracker::DraggedRect(int handle, const CRect& start, CSize delta, bool allowInvert) const {
    CRect r = start;
    if (handle == hitMiddle) {
        r.OffsetRect(delta.cx, delta.cy);
        return r;
    }
    const MovedEdges moved = EdgesOf(handle);
    if (moved.left) r.left += delta.cx;
    if (moved.right) r.right += delta.cx;
    if (moved.top) r.top += delta.cy;
    if (moved.bottom) r.bottom += delta.cy;
    if (!allowInvert) {
        if (moved.left && r.Width() < m_sizeMin.cx) r.left = r.right - m_sizeMin.cx;
        if (moved.right && r.Width() < m_sizeMin.cx) r.right = r.left + m_sizeMin.cx;
        if (moved.top && r.Height() < m_sizeMin.cy) r.top = r.bottom - m_sizeMin.cy;
        if (moved.bottom && r.Height() < m_sizeMin.cy) r.bottom = r.top + m_sizeMin.cy;
    }
    return r;
}

void CRectTracker::AdjustRect(int, LPRECT) {}

void CRectTracker::OnChangedRect(const CRect&) {}

// proposed is a copy that AdjustRect edits in place, so the comparison sees the final rectangle: a
// hook that returns the current one causes no repaint and no callback. m_rect is set first, so
// OnChangedRect finds the new rectangle there and the old one in its argument.
bool CRectTracker::Apply(HWND window, int handle, CRect proposed) {
    AdjustRect(handle, proposed);
    if (proposed == m_rect) return false;
    const CRect old = m_rect;
    m_rect = proposed;
    ::InvalidateRect(window, nullptr, FALSE);
    OnChangedRect(old);
    return true;
}

BOOL CRectTracker::Track(CWnd* window, CPoint point, BOOL allowInvert, CWnd* clipTo) {
    if (!window || !window->GetSafeHwnd()) return FALSE;
    const int handle = HitTestHandles(point);
    if (handle < 0) return FALSE;
    const HWND hwnd = window->GetSafeHwnd();
    const CRect start = m_rect;
    ::UpdateWindow(hwnd);
    ::SetCapture(hwnd);
    // Without the capture (a window that is not the active one) the drag still
    // follows the mouse messages the window gets.
    const bool captured = ::GetCapture() == hwnd;
    bool cancelled = false;
    for (bool done = false; !done;) {
        // Checked before each wait, since a dispatched message may have destroyed the window or
        // moved the capture.
        if (!::IsWindow(hwnd) || (captured && ::GetCapture() != hwnd)) {
            cancelled = true;
            break;
        }
        MSG msg;
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
            cancelled = true;
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (!msg.hwnd) break;
            CPoint p(msg.lParam);
            // Without the capture another window of the thread may get the mouse message, with
            // coordinates in its own client area.
            if (msg.hwnd != hwnd) ::MapWindowPoints(msg.hwnd, hwnd, &p, 1);
            if (clipTo && clipTo->GetSafeHwnd()) {
                CRect clip = clipTo->GetClientRect();
                ::MapWindowPoints(clipTo->GetSafeHwnd(), hwnd, reinterpret_cast<POINT*>(&clip), 2);
                // right and bottom lie just outside the client area: with clip.right at 200, a p.x
                // of 250 becomes 199.
                p.x = p.x < clip.left ? clip.left : (p.x >= clip.right ? clip.right - 1 : p.x);
                p.y = p.y < clip.top ? clip.top : (p.y >= clip.bottom ? clip.bottom - 1 : p.y);
            }
            Apply(hwnd, handle, DraggedRect(handle, start, p - point, allowInvert != FALSE));
            done = msg.message == WM_LBUTTONUP;
            break;
        }
        case WM_RBUTTONDOWN:
            cancelled = done = true;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                cancelled = done = true;
                break;
            }
            [[fallthrough]];
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
    }
    if (captured && ::GetCapture() == hwnd) ::ReleaseCapture();
    if (cancelled) {
        // The way back is reported only when the drag had changed something. The window may be
        // gone by now, so it is tested before the repaint.
        if (m_rect != start) {
            const CRect old = m_rect;
            m_rect = start;
            if (::IsWindow(hwnd)) ::InvalidateRect(hwnd, nullptr, FALSE);
            OnChangedRect(old);
        }
        return FALSE;
    }
    // A drag that ends where it began gives FALSE, even if OnChangedRect ran on the way.
    return m_rect != start ? TRUE : FALSE;
}
