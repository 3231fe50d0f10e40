/*
 * Paints the overlay and turns mouse input on it into a new crop rectangle, watermark place or
 * subtitle position. The mode field selects the branch in painting, pressing and cursor choice,
 * and all of them read the same tracker rectangles, kept in client pixels. A finished tracker drag
 * repaints and calls the owner directly, while the subtitle line moves message by message and
 * posts each new percent. Setting the picture rectangle resets the crop to the whole picture, so a
 * stored crop has to be set after it. The watermark's corner likewise comes before the measuring
 * that sizes its box.
 */
#include "dialogs/effects/LayerDlg.h"

#include <algorithm>

#include "dialogs/effects/EffectsGeometry.h"
#include "framework/BufferedPaint.h"
#include "framework/DC.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDimGrey = RGB(128, 128, 128);
constexpr UINT_PTR kKeepAboveTimer = 1;
constexpr UINT kKeepAboveTickMs = 200;

}  // namespace

void CCropTracker::AdjustRect(int handle, LPRECT rect) {
    AdjustCropRect(handle, rect, m_rcBounds, m_fAspect, m_bKeepAspect != FALSE);
}

// Corrects the tracker's current rectangle, so the old one is not needed. The watermark tracker
// inherits this, which stops its box at the picture's edge with its size unchanged.
void CCropTracker::OnChangedRect(const CRect&) { KeepRectInside(&m_rect, m_rcBounds); }

void CCropTracker::Draw(CDC* dc) const {
    CRectTracker::Draw(dc);
    if (!dc || !(m_nStyle & (resizeInside | resizeOutside))) return;
    const UINT mask = GetHandleMask();
    for (int handle = 0; handle < 8; ++handle) {
        // The mask has one bit for each handle: handle 5 is drawn only if bit 32 is set. The loop
        // ends before code 8, the middle, which has no box.
        if (!(mask & (1u << handle))) continue;
        CRect box;
        GetHandleRect(handle, &box);
        dc->FillSolidRect(box, kRed);
    }
}

CLayerDlg::CLayerDlg() : CDialog(IDD_LAYER_DIALOG, nullptr) {}

BOOL CLayerDlg::Create(HWND parent) { return CDialog::Create(parent); }

void CLayerDlg::SetPictureRect(const RECT* rect) {
    if (!rect) return;
    const CRect r(*rect);
    m_cropTracker.m_rcBounds = r;
    m_cropTracker.m_rect = r;
    // A picture of 640 x 360 gives about 1.78. A height of zero gives 0 instead of a division by
    // zero.
    m_cropTracker.m_fAspect = r.Height() != 0 ? static_cast<float>(static_cast<double>(r.Width()) / r.Height()) : 0.0f;
    m_rcPicture = r;
    m_wmTracker.m_rcBounds = r;
}

void CLayerDlg::SetCropRect(const RECT* rect) {
    if (rect) m_cropTracker.m_rect = *rect;
}

// Moves two sides only, so the box has a wrong width and height until UpdateWatermarkRect runs: a
// box from 10 to 110 put at x = 50 is 60 wide until then.
void CLayerDlg::SetWatermarkPosition(int x, int y) {
    m_wmTracker.m_rect.left = x;
    m_wmTracker.m_rect.top = y;
}

void CLayerDlg::UpdateWatermarkRect() {
    if (!m_hWnd) return;
    CClientDC dc(m_hWnd);
    // Stays zero if measuring fails. The box is then empty, as it is for an empty text, and Paint
    // draws no text.
    SIZE text = {};
    ::GetTextExtentPoint32W(dc, m_strWatermark, m_strWatermark.GetLength(), &text);
    m_wmTracker.m_rect.right = m_wmTracker.m_rect.left + text.cx;
    m_wmTracker.m_rect.bottom = m_wmTracker.m_rect.top + text.cy;
    Invalidate(FALSE);
}

// Runs on every tick of the timer, so it first walks up from the owner and leaves the z-order
// alone if the overlay is found anywhere above it.
void CLayerDlg::KeepAboveOwner() {
    if (!m_hWnd) return;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner) return;
    HWND above = ::GetWindow(owner, GW_HWNDPREV);
    for (HWND w = above; w; w = ::GetWindow(w, GW_HWNDPREV)) {
        if (w == m_hWnd) return;
    }
    // Right above the owner: under whatever stood above it.
    ::SetWindowPos(m_hWnd, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CLayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The pen and brush outlive the window, so a second window made by the same object uses them
    // again.
    if (m_brush.IsNull()) m_brush.CreateSolidBrush(kBlack);
    if (m_pen.IsNull()) m_pen.CreatePen(PS_SOLID, 1, kRed);
    m_cropTracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeInside | CRectTracker::hatchInside;
    // Set whenever a window is made, so a caller that wants a free shape must clear it after
    // Create.
    m_cropTracker.m_bKeepAspect = TRUE;
    // No focus: the overlay has no control to type into, and taking the focus
    // would make it the active window in place of the dialog it lies on.
    return FALSE;
}

BOOL CLayerDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        if (msg->wParam == VK_RETURN) return TRUE;
        // Bit 29 of lParam says that Alt was down when the key message was made; the second test
        // asks for the key's state now. F4 without Alt goes on to the base class.
        const bool alt = (msg->lParam & (1 << 29)) != 0 || ::GetAsyncKeyState(VK_MENU) < 0;
        if (msg->wParam == VK_F4 && alt) return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CLayerDlg::MakeDimPattern(HDC dc, CSize size) {
    // Made again whenever the picture outgrows it, so a wider picture of a later
    // run is dimmed all over.
    const CSize have = m_bmpDither.GetSize();
    if (!m_bmpDither.IsNull() && have.cx >= size.cx && have.cy >= size.cy) return;
    // Each side grows separately and never shrinks: a pattern of 800 x 300 asked for 640 x 480
    // becomes 800 x 480.
    const CSize made(std::max(have.cx, size.cx), std::max(have.cy, size.cy));
    CBitmap pattern;
    if (!pattern.CreateCompatibleBitmap(dc, made.cx, made.cy)) return;
    CMemDC memory(dc);
    {
        // The inner block takes the bitmap out of this DC before it is moved into the member. A
        // bitmap can be selected into one DC at a time, and Paint selects it into another.
        CSelectObject select(memory, pattern);
        memory.FillSolidRect(CRect(0, 0, made.cx, made.cy), kBlack);
        // Odd rows have no grey pixel and are skipped. Row 0 gets grey at x = 0, 2, 4, row 2 at x
        // = 1, 3, 5, and row 4 starts again at 0.
        for (int y = 0; y < made.cy; y += 2) {
            for (int x = 0; x < made.cx; ++x) {
                if (IsDimPixel(x, y)) ::SetPixelV(memory, x, y, kDimGrey);
            }
        }
    }
    m_bmpDither = std::move(pattern);
}

// Serves both WM_PAINT, through a buffer, and WM_PRINTCLIENT. Outside subtitle mode the order
// matters: the pattern covers everything, the black crop area is cut into it, and the handles,
// text and guide lines go on top.
void CLayerDlg::Paint(HDC hdc, const CRect& client) {
    CDC dc(hdc);
    CSelectObject selectBrush(hdc, m_brush);
    if (m_nMode == LAYER_MODE_SUBTITLE) {
        dc.FillSolidRect(client, kBlack);
        const int y = SubtitleLineY(m_nSubtitlePos, client.Height());
        CSelectObject selectPen(hdc, m_pen);
        dc.SetBkMode(TRANSPARENT);
        ::MoveToEx(hdc, 0, y, nullptr);
        ::LineTo(hdc, client.right, y);
        return;
    }
    MakeDimPattern(hdc, CSize(std::max(m_rcPicture.Width(), client.Width()),
                              std::max(m_rcPicture.Height(), client.Height())));
    if (!m_bmpDither.IsNull()) {
        CMemDC pattern(hdc);
        CSelectObject select(pattern, m_bmpDither);
        dc.BitBlt(0, 0, client.Width(), client.Height(), pattern, 0, 0);
    }
    {
        // The black pen makes the edge part of the black area. This is drawn in watermark mode
        // too, so the text is seen against the current crop.
        CSelectObject selectPen(hdc, ::GetStockObject(BLACK_PEN));
        const CRect& crop = m_cropTracker.m_rect;
        ::Rectangle(hdc, crop.left, crop.top, crop.right, crop.bottom);
    }
    if (m_nMode == LAYER_MODE_CROP) m_cropTracker.Draw(&dc);
    const CRect& box = m_wmTracker.m_rect;
    if (!box.IsRectEmpty()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        ::TextOutW(hdc, box.left, box.top, m_strWatermark, m_strWatermark.GetLength());
    }
    // The guide lines cross at the box's top-left corner, the point that the watermark percents
    // describe.
    if (m_nMode == LAYER_MODE_WATERMARK) {
        CSelectObject selectPen(hdc, m_pen);
        ::MoveToEx(hdc, 0, box.top, nullptr);
        ::LineTo(hdc, client.right, box.top);
        ::MoveToEx(hdc, box.left, 0, nullptr);
        ::LineTo(hdc, box.left, client.bottom);
    }
}

void CLayerDlg::OnPaint() {
    // Made before the empty check, because beginning the paint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC target(m_hWnd);
    const CRect client = GetClientRect();
    if (client.IsRectEmpty()) return;
    CBufferedPaint buffer(target, client);  // a drag does not flicker
    Paint(buffer.DC()->GetSafeHdc(), client);
}

// True means the press is used up and WindowProc stops there. A subtitle press only sets the flag
// and returns false, and OnMouseMove does the dragging.
bool CLayerDlg::OnLButtonDown(CPoint point) {
    switch (m_nMode) {
    case LAYER_MODE_SUBTITLE:
        if (NearSubtitleLine(point.y, m_nSubtitlePos, GetClientRect().Height())) m_bDragLine = TRUE;
        return false;
    case LAYER_MODE_WATERMARK:
        if (m_wmTracker.HitTestHandles(point) == CRectTracker::hitMiddle && m_wmTracker.Track(this, point)) {
            Default();
            Invalidate(FALSE);
            if (m_pOwner) m_pOwner->UpdateWatermarkFromLayer(&m_wmTracker.m_rect);
            return true;
        }
        return false;
    case LAYER_MODE_CROP:
        if (m_cropTracker.Track(this, point)) {
            Invalidate(FALSE);
            // The pointer leads to the live tracker rectangle, so an owner that calls SetCropRect
            // while handling this changes what it is reading.
            if (m_pOwner) m_pOwner->UpdateCropFromLayer(&m_cropTracker.m_rect);
            Default();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CLayerDlg::OnMouseMove(UINT keys, CPoint point) {
    if (!m_bDragLine) return;
    // The button's state as the message carries it: the overlay does not capture
    // the mouse, so the line follows only while the button is down over it.
    if (!(keys & MK_LBUTTON)) {
        // A release outside the overlay is not seen here, so the first move without the button
        // ends the drag.
        m_bDragLine = FALSE;
        return;
    }
    // The place is kept as a whole percent, not a pixel: on a height of 400 the line moves in
    // steps of about 4 pixels.
    m_nSubtitlePos = SubtitlePercent(point.y, GetClientRect().Height());
    Invalidate(FALSE);
    ::PostMessageW(GetParent(), WM_SUBTITLE_LINE_MOVED, static_cast<WPARAM>(m_nSubtitlePos), 0);
}

bool CLayerDlg::OnSetCursor(UINT hitTest) {
    if (m_nMode == LAYER_MODE_WATERMARK) return m_wmTracker.SetCursor(this, hitTest) != FALSE;
    if (m_nMode == LAYER_MODE_CROP) return m_cropTracker.SetCursor(this, hitTest) != FALSE;
    if (m_nMode == LAYER_MODE_SUBTITLE && hitTest == HTCLIENT) {
        // WM_SETCURSOR carries no position, so the pointer is asked for and converted to client
        // pixels.
        POINT p;
        if (::GetCursorPos(&p) && ::ScreenToClient(m_hWnd, &p) &&
            NearSubtitleLine(p.y, m_nSubtitlePos, GetClientRect().Height())) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
            return true;
        }
    }
    return false;
}

LRESULT CLayerDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wp), GetClientRect());
        return 0;
    case WM_ERASEBKGND:
        return TRUE;  // the paint covers everything
    case WM_MOUSEACTIVATE:
        // A press starts a drag without taking the activation from the owner.
        return MA_NOACTIVATE;
    case WM_ACTIVATE:
        // Made active all the same (the system's choice once another window
        // went): the activation goes straight on to the owner.
        if (LOWORD(wp) != WA_INACTIVE) {
            if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER)) {
                // A disabled or hidden owner is not activated, for instance while a modal window
                // of its own is open.
                if (::IsWindowEnabled(owner) && ::IsWindowVisible(owner)) ::SetActiveWindow(owner);
            }
            // Skips the dialog's default handling, which could put the focus on the overlay.
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        // While shown, the overlay makes sure now and then that it still lies
        // above its owner: a window system that raises a window it gives the
        // keyboard to (an X server without a window manager, under Wine) can
        // put the owner over it without telling either window.
        if (wp) SetTimer(kKeepAboveTimer, kKeepAboveTickMs);
        else KillTimer(kKeepAboveTimer);
        break;
    case WM_TIMER:
        if (wp == kKeepAboveTimer) {
            KeepAboveOwner();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (OnLButtonDown(CPoint(lp))) return 0;
        break;
    case WM_LBUTTONUP:
        m_bDragLine = FALSE;
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wp), CPoint(lp));
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(LOWORD(lp))) return TRUE;
        break;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wp, lp);
}
