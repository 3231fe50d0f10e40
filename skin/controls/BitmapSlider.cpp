/*
 * Paints a track bar from bitmaps and runs its mouse handling itself instead of leaving it to the
 * system control. CalcChannel derives the two end points of the thumb centre's path, and drawing,
 * hit testing and dragging all convert between pixels and positions through them, so they must be
 * recomputed when the client size or the thumb image changes. Press, Move and Release share the
 * pressed and hover flags and the mouse capture. CSkinSlider wraps the same steps and adds reports
 * to the dialog's owner interface.
 */
#include "skin/controls/BitmapSlider.h"

#include <algorithm>

#include "framework/DC.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/SkinControl.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

bool CBitmapSlider::Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id) {
    if (!CSliderCtrl::Create(style, rect, parent, id)) return false;
    // The end points depend on the client size, so they can be worked out only once the window
    // exists.
    CalcChannel();
    return true;
}

void CBitmapSlider::SetChannelBitmaps(const RECT& rect, CBitmap* channel, CBitmap* fill, CBitmap* range) {
    if (channel) CutBitmap(nullptr, &m_bmpChannel, *channel, rect);
    if (fill) CutBitmap(nullptr, &m_bmpFill, *fill, rect);
    if (range) CutBitmap(nullptr, &m_bmpRange, *range, rect);
}

void CBitmapSlider::SetThumbBitmaps(CBitmap* thumb, CBitmap* down, CBitmap* over, CBitmap* disabled) {
    if (!thumb || thumb->IsNull()) return;
    // The normal image sets the size for the other states too, since CalcChannel and GetThumbRect
    // measure only m_bmpThumb.
    CSize size = thumb->GetSize();
    CRect part(0, 0, size.cx, size.cy);
    CBitmap* sources[] = {thumb, down, over, disabled};
    CBitmap* targets[] = {&m_bmpThumb, &m_bmpThumbDown, &m_bmpThumbOver, &m_bmpThumbDisabled};
    for (int i = 0; i < 4; ++i)
        if (sources[i]) CutBitmap(nullptr, targets[i], *sources[i], part);
    CalcChannel();
}

void CSkinSlider::SetBitmaps(CBitmap* channel, const RECT* rect, CBitmap* thumb, CBitmap* thumbDown,
                             CBitmap* thumbOver, CBitmap* thumbDisabled) {
    if (channel && rect) CutBitmap(nullptr, &m_bmpChannel, *channel, *rect);
    if (thumb && !thumb->IsNull()) {
        CSize size = thumb->GetSize();
        CRect part(0, 0, size.cx - 1, size.cy - 1);
        CBitmap* sources[] = {thumb, thumbDown, thumbOver, thumbDisabled};
        CBitmap* targets[] = {&m_bmpThumb, &m_bmpThumbDown, &m_bmpThumbOver, &m_bmpThumbDisabled};
        for (int i = 0; i < 4; ++i)
            if (sources[i]) CutBitmap(nullptr, targets[i], *sources[i], part);
    }
    CalcChannel();
    if (m_hWnd) ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
    m_bDragging = FALSE;
}

// A value inside the range is a plain position; 0 also clears the marked range, while other plain
// positions leave it alone. With a range of 0 to 100, 0x0A1E0032 lies outside and is unpacked:
// marked range 10 to 30, position 50.
void CBitmapSlider::SetPos(int value) {
    if (value >= GetRangeMin() && value <= GetRangeMax()) {
        if (value == 0) m_nRangeFrom = m_nRangeTo = 0;
        CSliderCtrl::SetPos(value);
    } else {
        const UINT bits = static_cast<UINT>(value);
        m_nRangeFrom = static_cast<int>((bits >> 24) & 0xFF);
        m_nRangeTo = static_cast<int>((bits >> 16) & 0xFF);
        CSliderCtrl::SetPos(static_cast<int>(bits & 0xFFFF));
    }
    if (m_hWnd) Invalidate();
}

// The ends are inset by half a thumb so that the image stays inside the client at both extremes. A
// client 200 wide with a thumb 20 wide gives x = 10 and x = 190. A vertical slider has its minimum
// at the bottom.
void CBitmapSlider::CalcChannel() {
    if (!m_hWnd) return;
    CRect client = GetClientRect();
    const CSize thumb = m_bmpThumb.GetSize();
    const int w = client.Width(), h = client.Height();
    if (IsHorizontal()) {
        m_ptMinEnd = POINT{static_cast<LONG>(thumb.cx / 2), h / 2};
        m_ptMaxEnd = POINT{static_cast<LONG>(w - thumb.cx / 2), h / 2};
    } else {
        m_ptMaxEnd = POINT{w / 2, static_cast<LONG>(thumb.cy / 2)};
        m_ptMinEnd = POINT{w / 2, static_cast<LONG>(h - thumb.cy / 2)};
    }
}

// Places the thumb centre in proportion between the end points. With ends at 10 and 190, range 0
// to 100 and position 25, the centre is 180 * 25 / 100 + 10 = 55, so a thumb 20 wide starts at 45.
// The 64-bit operands keep the product from overflowing on large ranges.
void CBitmapSlider::GetThumbRect(RECT* out) const {
    const int min = GetRangeMin(), max = GetRangeMax();
    const long long o = GetPos() - min, r = max - min;
    const CSize thumb = m_bmpThumb.GetSize();
    POINT c = m_ptMinEnd;
    if (r != 0) {  // an empty range keeps the thumb at the minimum end
        if (IsHorizontal())
            c.x = static_cast<LONG>((m_ptMaxEnd.x - m_ptMinEnd.x) * o / r + m_ptMinEnd.x);
        else
            c.y = static_cast<LONG>(m_ptMinEnd.y - (m_ptMinEnd.y - m_ptMaxEnd.y) * o / r);
    }
    *out = CRect(CPoint(c.x - thumb.cx / 2, c.y - thumb.cy / 2), thumb);
}

// The inverse of GetThumbRect for the thumb's centre; points beyond an end give that end's value.
int CBitmapSlider::PosFromPoint(int x, int y) const {
    const int min = GetRangeMin(), max = GetRangeMax();
    const long long r = max - min;
    if (IsHorizontal()) {
        if (x < m_ptMinEnd.x) return min;
        if (x > m_ptMaxEnd.x) return max;
        const long long span = m_ptMaxEnd.x - m_ptMinEnd.x;
        return span ? static_cast<int>((x - m_ptMinEnd.x) * r / span + min) : min;
    }
    if (y > m_ptMinEnd.y) return min;
    if (y < m_ptMaxEnd.y) return max;
    // The span is negative here because the maximum lies above the minimum. The signs cancel: with
    // ends at 190 and 10 and range 0 to 100, y = 145 gives -45 * 100 / -180 = 25.
    const long long span = m_ptMaxEnd.y - m_ptMinEnd.y;
    return span ? static_cast<int>((y - m_ptMinEnd.y) * r / span + min) : min;
}

void CBitmapSlider::DrawThumb(HDC dc) {
    // Disabled outranks pressed, and pressed outranks hover.
    HBITMAP image = !IsWindowEnabled() ? m_bmpThumbDisabled : m_bPressed ? m_bmpThumbDown
                                                        : m_bHover     ? m_bmpThumbOver
                                                                       : m_bmpThumb;
    if (!image) return;
    CRect thumb;
    GetThumbRect(&thumb);
    TransparentBlit(dc, image, RGB(0, 0, 255), thumb.left, thumb.top);
}

void CBitmapSlider::Paint(HDC target) {
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    // Everything is composed off screen and copied in one step, so the channel never shows for a
    // moment without its fill and thumb.
    CMemDC dc(target);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(target, w, h);
    CSelectObject sel(dc, canvas);
    const CSize bm = m_bmpChannel.GetSize();
    StretchBitmapPart(dc, m_bmpChannel, 0, 0, w, h, 0, 0, bm.cx, bm.cy);
    const int min = GetRangeMin(), max = GetRangeMax();
    if (max != min) {  // an empty range has no fill and no marked range
        // Destination and source are cut by the same ratio, so the fill is uncovered rather than
        // squeezed. At a quarter of the range, a client 200 wide and a channel image 100 wide, 25
        // source columns cover 50 pixels.
        const float ratio = static_cast<float>(GetPos() - min) / static_cast<float>(max - min);
        if (!m_bmpFill.IsNull())
            StretchBitmapPart(dc, m_bmpFill, 0, 0, static_cast<int>(w * ratio), h, 0, 0, static_cast<int>(ratio * bm.cx), bm.cy);
        if (!m_bmpRange.IsNull() && m_nRangeFrom != m_nRangeTo) {
            const double span = static_cast<double>(max - min);
            // For a marked range of 10 to 30, a span of 100 and a client 200 wide, the strip
            // starts at 20 and is 40 wide.
            const int x = static_cast<int>(w * m_nRangeFrom / span);
            const int rw = static_cast<int>((m_nRangeTo - m_nRangeFrom) * w / span);
            StretchBitmapPart(dc, m_bmpRange, x, 0, rw, h, x, 0, rw, bm.cy);
        }
    }
    DrawThumb(dc);
    BitBlt(target, 0, 0, w, h, dc, 0, 0, SRCCOPY);
}

void CBitmapSlider::NotifyParent(int code, int pos) {
    ::SendMessageW(GetParent(), IsHorizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, pos),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

// A press on the thumb keeps the position and starts a drag from it; a press elsewhere first moves
// the thumb to that point. In both cases m_ptDragStart and m_nDragStartPos become the base for
// Move.
void CBitmapSlider::Press(POINT p) {
    m_ptDragStart = p;
    ::SetFocus(m_hWnd);
    m_bPressed = m_bHover = FALSE;
    CRect thumb;
    GetThumbRect(&thumb);
    if (thumb.PtInRect(p)) {
        m_bPressed = TRUE;
        m_nDragStartPos = GetPos();
        // Hovering over the thumb has usually taken the capture already, so there is none left to
        // take.
        if (HasCapture()) {
            Invalidate();
            return;
        }
    } else {
        SetPos(PosFromPoint(p.x, p.y));
        m_bPressed = TRUE;
        m_nDragStartPos = GetPos();
    }
    SetCapture();
    m_bCapture = TRUE;
    Invalidate();
}

void CBitmapSlider::Move(WPARAM, POINT p) {
    if (!m_bPressed) {
        CRect thumb;
        GetThumbRect(&thumb);
        if (thumb.PtInRect(p)) {
            // The capture keeps mouse moves coming after the pointer leaves the window, so the
            // hover state can be ended below.
            if (!HasCapture()) SetCapture();
            m_bHover = TRUE;
        } else {
            if (HasCapture()) ReleaseCapture();
            m_bHover = FALSE;
        }
        Invalidate();
        return;
    }
    const int min = GetRangeMin(), max = GetRangeMax();
    const long long r = max - min;
    const bool horizontal = IsHorizontal();
    const long long delta = horizontal ? p.x - m_ptDragStart.x : p.y - m_ptDragStart.y;
    const long long span = horizontal ? m_ptMaxEnd.x - m_ptMinEnd.x : m_ptMaxEnd.y - m_ptMinEnd.y;
    // The move is measured from the press, so the thumb does not jump to centre itself under the
    // pointer. With a span of 180 and a range of 100, 36 pixels add 20 positions.
    long long pos = m_nDragStartPos + (span ? delta * r / span : 0);
    // The clamp must come before SetPos, which would read a value outside the range as a packed
    // one.
    pos = std::clamp<long long>(pos, min, max);
    SetPos(static_cast<int>(pos));
    NotifyParent(TB_THUMBTRACK, static_cast<int>(pos));
    Invalidate();
}

void CBitmapSlider::Release() {
    // The flags are cleared before the capture goes, because ReleaseCapture sends
    // WM_CAPTURECHANGED at once and that handler must not take this for a broken drag.
    m_bPressed = m_bHover = FALSE;
    if (HasCapture()) ReleaseCapture();
    m_bCapture = FALSE;
    NotifyParent(TB_ENDTRACK, 0);
    Invalidate();
}

BOOL CBitmapSlider::PreTranslateMessage(MSG* msg) {
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CSliderCtrl::PreTranslateMessage(msg);
}

LRESULT CBitmapSlider::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandleOwnPaint(m_hWnd, msg, wp, [this](HDC dc) { Paint(dc); })) return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        DrawThumb(reinterpret_cast<HDC>(wp));
        return FALSE;
    case WM_LBUTTONDOWN:
        Press(CPoint(lp));
        return 0;
    case WM_MOUSEMOVE:
        Move(wp, CPoint(lp));
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_CAPTURECHANGED:
        if (!m_bPressed) return 0;  // a hover capture ending is no end of track
        if (HasCapture()) ReleaseCapture();
        // The press ends with the capture, or the thumb would stay stuck to the mouse.
        m_bPressed = m_bHover = m_bCapture = FALSE;
        Invalidate();
        return Default();
    case WM_SETCURSOR:
        ReportHover(m_hWnd);
        if (g_hSkinCursor) ::SetCursor(g_hSkinCursor);
        // TRUE stops further processing, which could put the class cursor back over the skin's.
        return TRUE;
    default:
        return CSliderCtrl::WindowProc(msg, wp, lp);
    }
}

void CSkinSlider::Report(int code) {
    if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnSliderChanged(m_nIndex, code, GetPos());
}

LRESULT CSkinSlider::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        Press(CPoint(lp));
        // Press has already moved the thumb, so the report that follows carries the new position.
        m_bDragging = TRUE;
        Report(TB_THUMBPOSITION);
        return 0;
    case WM_MOUSEMOVE: {
        Move(wp, CPoint(lp));
        if (m_bDragging) {
            Report(TB_THUMBPOSITION);
        } else {
            ReportMouseMove(m_hWnd, lp);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        // Cleared before Release gives up the capture; otherwise the WM_CAPTURECHANGED case could
        // report the end of track as well.
        m_bDragging = FALSE;
        Release();
        Report(TB_ENDTRACK);
        return 0;
    case WM_CAPTURECHANGED: {
        // Read before the base handler runs, since that clears m_bPressed.
        const bool wasDragging = m_bDragging && m_bPressed;
        LRESULT r = CBitmapSlider::WindowProc(msg, wp, lp);
        if (wasDragging) {  // the drag ends here: the dialog hears the end of track
            m_bDragging = FALSE;
            Report(TB_ENDTRACK);
        }
        return r;
    }
    case WM_MOUSEWHEEL: {
        // The default handling turns the wheel step into a new position, so it has to run before
        // the report.
        LRESULT r = Default();
        Report(TB_THUMBPOSITION);
        Invalidate();
        return r;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The owner receives the position as it was before the default handling.
        const int pos = GetPos();
        LRESULT r = Default();
        if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnSliderChanged(m_nIndex, LOWORD(wp), pos);
        return r;
    }
    case WM_KEYDOWN:
    // Keys are swallowed, so the keyboard cannot move the thumb.
    case WM_KEYUP:
        return 0;
    case WM_SIZE: {
        LRESULT r = Default();
        CalcChannel();
        return r;
    }
    default:
        return CBitmapSlider::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
