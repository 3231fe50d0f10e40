/*
 * Paints a bar from images and turns mouse input into a position from 0 to m_nMax, optionally
 * stopped at a reachable limit. The pictures sit in the image slots inherited from the button:
 * m_bmpNormal holds the background, m_bmpOver the fill up to the limit, m_bmpDown the fill up to
 * the position and m_bmpDisabled the thumb. A press only decides whether the gesture is accepted;
 * MoveTo, reached from Drag and Release, changes the position. Paint records the thumb's
 * rectangle, which Press then tests.
 */
#include "skin/controls/BitmapProgress.h"

#include <algorithm>

#include "framework/DC.h"
#include "skin/controls/SkinControl.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

void CBitmapProgress::SetBitmaps(const RECT& rect, CBitmap* back, CBitmap* fill, CBitmap* limitFill) {
    if (back) CutBitmap(nullptr, &m_bmpNormal, *back, rect);
    if (fill) CutBitmap(nullptr, &m_bmpDown, *fill, rect);
    if (limitFill) CutBitmap(nullptr, &m_bmpOver, *limitFill, rect);
    if (m_hWnd) ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapProgress::SetThumbBitmap(CBitmap* thumb) {
    if (!thumb || thumb->IsNull()) return;
    CSize size = thumb->GetSize();
    CutBitmap(nullptr, &m_bmpDisabled, *thumb, CRect(0, 0, size.cx, size.cy));
}

void CBitmapProgress::SetPos(UINT pos) {
    // While the user drags, outside updates are dropped, or the bar would jump away from the
    // mouse. A position beyond the limit is refused, not cut to it: with limit 40, SetPos(50)
    // changes nothing.
    if (m_bDragging || pos == m_nPos || (HasLimit() && pos > m_nPosLimit)) return;
    m_nPos = std::min(pos, m_nMax);
    m_bAccepted = TRUE;
    if (m_hWnd) Invalidate();
}

// The result is not clamped: a captured mouse can lie outside the client, so callers must expect
// values below 0 or above m_nMax. A vertical bar counts from the bottom: with height 200 and
// m_nMax 100, y = 50 gives 100 * 150 / 200 = 75.
int CBitmapProgress::PosAt(POINT p) const {
    CRect client = GetClientRect();
    const long long max = m_nMax;
    if (m_bHorizontal) return client.Width() > 0 ? static_cast<int>(max * p.x / client.Width()) : 0;
    return client.Height() > 0 ? static_cast<int>(max * (client.Height() - p.y) / client.Height()) : 0;
}

void CBitmapProgress::Paint(HDC dc) {
    CSaveDC saved(dc);
    if (!m_rgn.IsNull()) SelectClipRgn(dc, m_rgn);
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    const CSize bm = m_bmpNormal.GetSize();
    StretchBitmapPart(dc, m_bmpNormal, 0, 0, w, h, 0, 0, bm.cx, bm.cy);
    const long long max = m_nMax;
    if (max > 0) {  // an empty range shows the background only
        const long long limit = m_nPosLimit, pos = m_nPos;
        if (HasLimit() && m_nPosLimit <= m_nMax) {
            if (m_bHorizontal) {
                StretchBitmapPart(dc, m_bmpOver, 0, 0, static_cast<int>(w * limit / max), h, 0, 0,
                        static_cast<int>(bm.cx * limit / max), bm.cy);
            } else {
                const int lh = static_cast<int>(h * limit / max);
                StretchBitmapPart(dc, m_bmpOver, 0, h - lh, w, lh, 0, 0, bm.cx, bm.cy);
            }
        }
        if (m_bHorizontal) {
            StretchBitmapPart(dc, m_bmpDown, 0, 0, static_cast<int>(w * pos / max), h, 0, 0, static_cast<int>(pos * bm.cx / max),
                    bm.cy);
        } else {
            // The lowest rows of the image, counted in image pixels: the image may
            // be taller or shorter than the bar.
            const int fh = static_cast<int>(h * pos / max);
            const int sh = static_cast<int>(pos * bm.cy / max);
            // With h = 200, m_nMax = 100, pos = 30 and an image 100 high, image rows 70 to 99 fill
            // bar rows 140 to 199.
            StretchBitmapPart(dc, m_bmpDown, 0, h - fh, w, fh, 0, bm.cy - sh, bm.cx, sh);
        }
        const CSize size = m_bmpDisabled.GetSize();
        const int tw = static_cast<int>(size.cx), th = static_cast<int>(size.cy);
        if (!m_bmpDisabled.IsNull() && IsWindowEnabled()) {
            CPoint at;
            if (m_bHorizontal) {
                // The left edge travels w - tw pixels: on a bar 200 wide with a 20-pixel thumb,
                // halfway is 90. The inner max keeps the clamp's upper bound from going below 0
                // when the thumb is larger than the bar.
                at.x = std::clamp(static_cast<int>(pos * (w - tw) / max), 0, std::max(0, w - tw));
            } else {
                const int travel = h - th;
                at.y = std::clamp(static_cast<int>(travel - pos * travel / max), 0, std::max(0, travel));
            }
            CMemDC memory(dc);
            CSelectObject sel(memory, m_bmpDisabled);
            DrawMaskedBitmap(dc, at.x, at.y, tw, th, memory, 0, 0, tw, th, RGB(0, 0, 0));
            m_rcThumb = CRect(at, size);
        }
    }
    if (m_bDrawText) DrawButtonText(dc, 0, 0, w, h, m_clrText[0], m_nTextFormat);
}

void CBitmapProgress::Press(POINT p) {
    // A hit on the thumb is judged by the current position, not by the pixel hit. Past the limit
    // the gesture is refused, and Drag and Release then leave the position alone.
    int pos = CRect(m_rcThumb).PtInRect(p) && !CRect(m_rcThumb).IsRectEmpty() ? static_cast<int>(m_nPos) : PosAt(p);
    m_bAccepted = !(HasLimit() && pos > static_cast<int>(m_nPosLimit));
    // The hover tracking normally holds the capture, but not for the first click
    // on an inactive window: without it a release outside the bar would never
    // arrive and the drag would never end.
    if (!HasCapture()) {
        SetCapture();
        m_bPressCapture = TRUE;
    }
    m_bDragging = TRUE;
    Invalidate();
}

void CBitmapProgress::MoveTo(POINT p) {
    // Negative values must go before the cast: -5 as UINT would be huge, and the min below would
    // turn it into m_nMax.
    int pos = std::max(0, PosAt(p));
    if (HasLimit() && pos > static_cast<int>(m_nPosLimit)) pos = static_cast<int>(m_nPosLimit);
    m_nPos = std::min(static_cast<UINT>(pos), m_nMax);
    Invalidate();
    m_bAccepted = TRUE;
}

void CBitmapProgress::Release(POINT p) {
    m_bDragging = FALSE;
    if (m_bAccepted) MoveTo(p);
    // Only a capture taken by Press is given back; one held by the hover tracking stays.
    if (m_bPressCapture) {
        m_bPressCapture = FALSE;
        if (HasCapture()) ReleaseCapture();
    }
}

void CBitmapProgress::Drag(POINT p) {
    if (m_bDragging && m_bAccepted) MoveTo(p);
}

LRESULT CBitmapProgress::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandleOwnPaint(m_hWnd, msg, wp, [this](HDC dc) { Paint(dc); })) return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
        if (m_bSeekable) Press(CPoint(lp));
        return 0;
    case WM_LBUTTONUP:
        if (m_bSeekable) Release(CPoint(lp));
        return 0;
    case WM_MOUSEMOVE:
        if (m_bSeekable) {
            OnMouseMoveTracking(wp, CPoint(lp));
            Drag(CPoint(lp));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // A drag whose mouse went elsewhere ends here; otherwise SetPos would stay ignored.
        m_bDragging = FALSE;
        m_bPressCapture = FALSE;
        return CBitmapBtn::WindowProc(msg, wp, lp);
    default:
        return CBitmapBtn::WindowProc(msg, wp, lp);
    }
}

LRESULT CSkinProgress::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // Handled here without the base, so that the report follows the final move. A refused press
    // reports nothing.
    case WM_LBUTTONUP:
        if (m_bSeekable) {
            Release(CPoint(lp));
            Invalidate();
            if (m_bAccepted)
                if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnProgressChanged(m_nIndex, static_cast<int>(m_nPos));
        }
        return 0;
    case WM_MOUSEMOVE: {
        // The base moves the position first, so the owner hears the new one.
        LRESULT r = CBitmapProgress::WindowProc(msg, wp, lp);
        if (m_bDragging && m_bNotifyDrag)
            if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnProgressChanged(m_nIndex, static_cast<int>(m_nPos));
        return r;
    }
    default:
        return CBitmapProgress::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
