// The clip dialog's begin and end markers: painting, dragging along the
// progress slider, and the hover tooltip that names them.
#include "dialogs/clip/DlgClip.h"

#include <windowsx.h>

#include "framework/DC.h"

namespace {

constexpr UINT_PTR kTooltipTimer = 1;
constexpr UINT kTooltipMs = 3000;

void CopyBitmapTo(HDC dc, CBitmap& bitmap, const RECT& rect) {
    if (bitmap.IsNull()) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, static_cast<HBITMAP>(bitmap));
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

bool Inside(const RECT& r, POINT pt) { return PtInRect(&r, pt) != FALSE; }

}  // namespace

BOOL CDlgClip::OnEraseBkgnd(HDC dc) {
    BOOL result = CSkinDialogEx::OnEraseBkgnd(dc);
    CopyBitmapTo(dc, m_bmpBegin, m_rcBegin);
    CopyBitmapTo(dc, m_bmpEnd, m_rcEnd);
    return result;
}

BOOL CDlgClip::OnSetCursor(WPARAM, LPARAM) {
    POINT pt = {};
    GetCursorPos(&pt);
    ScreenToClient(m_hWnd, &pt);
    if (!Inside(m_rcBegin, pt) && !Inside(m_rcEnd, pt)) return FALSE;
    ::SetCursor(m_hSkinCursor ? m_hSkinCursor : LoadHandCursor());
    return TRUE;
}

void CDlgClip::OnLButtonDown(WPARAM, POINT pt) {
    m_nDragMarker = Inside(m_rcBegin, pt) ? 1 : 2;
    m_rcDragStart = m_nDragMarker == 1 ? m_rcBegin : m_rcEnd;
    m_ptLast = pt;
    SetCapture();
}

void CDlgClip::OnLButtonUp(WPARAM, POINT) {
    if (m_nDragMarker == 0) return;
    // The drag ends before the capture goes: losing the capture abandons a drag.
    const int marker = m_nDragMarker;
    m_nDragMarker = 0;
    if (HasCapture()) ReleaseCapture();
    // A marker let go where the press found it was clicked, not moved: nothing changes.
    const RECT& now = marker == 1 ? m_rcBegin : m_rcEnd;
    if (EqualRect(&now, &m_rcDragStart)) return;
    if (!SetBoundFromMarker(marker)) MarkersBackToTheClip(marker);
    Invalidate(TRUE);
}

bool CDlgClip::SetBoundFromMarker(int marker) {
    // A slider without width, or media without a length, has no time to point at.
    const double length = KnownLength();
    if (m_markers.sliderWidth <= 0 || !(length > 0.0)) return false;
    const UINT32 time = marker == 1 ? m_markers.BeginTime(m_rcBegin, length) : m_markers.EndTime(m_rcEnd, length);
    // While something plays, it plays from the place let go at; the bound is set
    // there whatever the player reports meanwhile.
    if (m_player.IsPlaying()) SeekTo(time);
    return marker == 1 ? SetClipBegin(time) : SetClipEndTo(time);
}

void CDlgClip::MarkersBackToTheClip(int marker) {
    if (SelectedSegment()) {
        PlaceMarkers();
    } else if (marker == 1) {
        m_rcBegin = m_rcDragStart;
    } else {
        m_rcEnd = m_rcDragStart;
    }
}

void CDlgClip::HoverTip(POINT pt, WPARAM keys, const RECT& marker, const CString& label, BYTE& shown) {
    const bool over = Inside(marker, pt);
    if (over && !shown && !(keys & MK_LBUTTON) && m_tip.m_hWnd) {
        CString text = label;
        TranslateString(text, nullptr);
        SIZE size = {};
        {
            CClientDC dc(m_hWnd);
            CSelectObject font(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
            GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        }
        POINT at = {pt.x, pt.y + 20};
        ClientToScreen(m_hWnd, &at);
        m_tip.SetWindowText(text);
        m_tip.SetWindowPos(nullptr, at.x, at.y, size.cx + 6, size.cy + 4, SWP_NOZORDER | SWP_NOACTIVATE);
        m_tip.ShowWindow(SW_SHOWNOACTIVATE);
        m_tip.Invalidate(TRUE);
        shown = 1;
        SetTimer(kTooltipTimer, kTooltipMs);
    } else if (!over && shown) {
        KillTimer(kTooltipTimer);
        if (m_tip.m_hWnd) m_tip.ShowWindow(SW_HIDE);
        shown = 0;
    }
}

void CDlgClip::AbandonDrag() {
    if (m_nDragMarker == 1) m_rcBegin = m_rcDragStart;
    else if (m_nDragMarker == 2) m_rcEnd = m_rcDragStart;
    m_nDragMarker = 0;
    if (HasCapture()) ReleaseCapture();
    Invalidate(TRUE);
}

void CDlgClip::OnMouseMove(WPARAM keys, POINT pt) {
    HoverTip(pt, keys, m_rcBegin, m_strBeginLabel, m_bBeginTipShown);
    HoverTip(pt, keys, m_rcEnd, m_strEndLabel, m_bEndTipShown);
    if (m_nDragMarker == 0) return;
    // The button went up where this window did not hear it.
    if (!(keys & MK_LBUTTON)) {
        AbandonDrag();
        return;
    }
    const int dx = pt.x - m_ptLast.x;
    if (m_nDragMarker == 1) m_rcBegin = m_markers.DragBegin(m_rcBegin, dx, m_rcEnd);
    else m_rcEnd = m_markers.DragEnd(m_rcEnd, dx, m_rcBegin);
    m_ptLast = pt;
    Invalidate(TRUE);
}

LRESULT CDlgClip::OnNcLButtonDown(WPARAM wp, LPARAM lp) {
    // The frame posts its window drag with the client point; a press on a marker
    // or on the slider between the markers' homes must not move the window.
    const POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const RECT band = {m_markers.beginHome.right, m_markers.beginHome.top, m_markers.endHome.left + 1,
                       m_markers.beginHome.bottom + 1};
    if (wp == HTCAPTION && (Inside(m_rcBegin, pt) || Inside(m_rcEnd, pt) || Inside(band, pt))) return 0;
    return CSkinDialogInfo<CSkinDialogEx>::WindowProc(WM_NCLBUTTONDOWN, wp, lp);
}
