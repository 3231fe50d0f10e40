#include "skin/controls/BitmapBtn.h"

#include "framework/DC.h"
#include "framework/Library.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

CBitmapBtn::CBitmapBtn() {
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    m_font.CreateFontIndirect(&font);
    m_clrText[0] = m_clrText[1] = m_clrText[2] = GetSysColor(COLOR_BTNTEXT);
    m_clrText[3] = GetSysColor(COLOR_GRAYTEXT);
    m_clrShadow = GetSysColor(COLOR_BTNHIGHLIGHT);
}

CBitmapBtn::~CBitmapBtn() {
    if (m_hWnd) KillTimer(kFadeTimer);
}

// BS_OWNERDRAW is what makes Windows ask for the face through WM_DRAWITEM, which OnChildNotify
// answers.
bool CBitmapBtn::CreateButton(const wchar_t* text, const RECT& rect, HWND parent, DWORD extraStyle) {
    return Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | extraStyle, rect, parent, 0);
}

void CBitmapBtn::PreSubclassWindow() {
    // The visual theme would draw its own face under ours; the library is optional.
    const CLibrary theme(LoadLibraryW(L"UxTheme.dll"));
    using SetThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    if (auto setTheme = theme.Export<SetThemeFn>("SetWindowTheme")) setTheme(m_hWnd, L"", L"");
    ModifyStyle(WS_TABSTOP, 0);
}

// The normal picture sets the size that is cut from all four sources, so nothing happens without
// it. A null among the others leaves that state's picture as it was.
void CBitmapBtn::SetBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled) {
    if (!normal) return;
    CSize size = normal->GetSize();
    CRect part(0, 0, size.cx, size.cy);
    CBitmap* sources[] = {normal, over, down, disabled};
    CBitmap* targets[] = {&m_bmpNormal, &m_bmpOver, &m_bmpDown, &m_bmpDisabled};
    for (int i = 0; i < 4; ++i)
        if (sources[i]) CutBitmap(nullptr, targets[i], *sources[i], part);
    if (m_hWnd) Invalidate();
}

// Cuts the same rectangle out of each given source, so the sources can be large pictures with
// matching layouts. Unlike SetBitmaps, it works without a normal picture.
void CBitmapBtn::SetBitmapsFromRect(const RECT& rect, CBitmap* normal, CBitmap* over, CBitmap* down,
                                    CBitmap* disabled) {
    CBitmap* sources[] = {normal, over, down, disabled};
    CBitmap* targets[] = {&m_bmpNormal, &m_bmpOver, &m_bmpDown, &m_bmpDisabled};
    for (int i = 0; i < 4; ++i)
        if (sources[i]) CutBitmap(nullptr, targets[i], *sources[i], rect);
    if (m_hWnd) ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapBtn::SetBitmapStrip(CBitmap* strip) {
    if (!strip || strip->IsNull()) return;
    CSize size = strip->GetSize();
    // The strip holds normal, over, down and disabled side by side. Division rounds down: a strip
    // 203 wide gives parts of 50, and the last 3 columns are unused.
    const int part = size.cx / 4;
    CBitmap* targets[] = {&m_bmpNormal, &m_bmpOver, &m_bmpDown, &m_bmpDisabled};
    for (int i = 0; i < 4; ++i) CutBitmap(nullptr, targets[i], *strip, CRect(i * part, 0, (i + 1) * part, size.cy));
    if (m_hWnd) {
        SetWindowPos(nullptr, 0, 0, part, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }
}

// After a successful SetWindowRgn the system owns the region passed in, so a copy is kept here for
// clipping the drawing. A null region removes both.
int CBitmapBtn::SetRegion(HRGN rgn, BOOL redraw) {
    m_rgn.DeleteObject();
    if (rgn) {
        m_rgn.CreateRectRgn(0, 0, 0, 0);
        m_rgn.CombineRgn(rgn, nullptr, RGN_COPY);
    }
    return SetWindowRgn(m_hWnd, rgn, redraw);
}

void CBitmapBtn::SetCheck(int check) {
    if (check == m_nCheck) return;
    // Ends a running fade first; otherwise DrawItem would leave out the picture of the new check
    // state.
    m_bFading = FALSE;
    if (check) {
        ChangeState(kPressed);
    } else {
        m_nPrevState = m_nState = kNormal;
    }
    m_nCheck = check;
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

void CBitmapBtn::SetFont(const LOGFONTW* font) {
    if (font) m_font.CreateFontIndirect(font);
}

void CBitmapBtn::SetTextColors(const COLORREF* normal, const COLORREF* over, const COLORREF* down,
                               const COLORREF* disabled, const COLORREF* shadow) {
    const COLORREF* in[] = {normal, over, down, disabled};
    for (int i = 0; i < 4; ++i)
        if (in[i]) m_clrText[i] = *in[i];
    if (shadow) m_clrShadow = *shadow;
}

BOOL CBitmapBtn::PreTranslateMessage(MSG* msg) {
    // A tooltip control sees only the mouse messages relayed to it, so this comes before normal
    // handling.
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

// A state without a picture gives a null handle, not the normal picture; DrawItem then draws just
// the text.
HBITMAP CBitmapBtn::StateImage(int state) const {
    switch (state) {
    case kHover: return m_bmpOver;
    case kPressed: return m_bmpDown;
    case kDisabled: return m_bmpDisabled;
    default: return m_bmpNormal;
    }
}

bool CBitmapBtn::PointOverOtherWindow(HWND self, POINT client) {
    POINT screen = client;
    ClientToScreen(self, &screen);
    // Asking for the topmost window at the point also catches another window lying over the
    // button, which a test against the client rectangle would miss.
    return WindowFromPoint(screen) != self;
}

// The first move over the button takes the capture, so that later moves outside still arrive here
// and end the hover. Moves are ignored while the button is checked, or while the left button is
// down in any state but hover.
void CBitmapBtn::OnMouseMoveTracking(WPARAM flags, POINT point) {
    Default();
    const bool leftDown = (flags & MK_LBUTTON) != 0;
    if ((leftDown && m_nState != kHover) || m_nCheck) return;
    if (!HasCapture()) {
        if (GetActiveWindow() && (GetParent() || ::GetWindow(m_hWnd, GW_OWNER))) {
            // FadeStep has no blend from hover to hover and would stop at once, so the previous
            // state becomes normal.
            if (m_nPrevState == kHover) m_nPrevState = kNormal;
            m_nState = kHover;
            SetCapture();
            StartFade();
            Invalidate();
            UpdateWindow();
        }
        return;
    }
    if (!PointOverOtherWindow(m_hWnd, point)) return;
    if (m_nState == kHover) {
        ChangeState(kNormal);
        m_nPrevState = kHover;
        StartFade();
        Invalidate();
    }
    // With the left button held, the capture is kept even though the hover look has ended.
    if (!leftDown) {
        m_nPrevState = kHover;
        m_nState = kNormal;
        StartFade();
        ReleaseCapture();
    }
}

// Each call restarts the blend from step 0, so a new state change replaces a fade still in
// progress.
void CBitmapBtn::StartFade() {
    if (m_bLatched || !m_bFadeEnabled || !m_hWnd) return;
    m_bFading = TRUE;
    KillTimer(kFadeTimer);
    m_nFadeStep = 0;
    SetTimer(kFadeTimer, 30);
}

void CBitmapBtn::FadeStep() {
    m_bFading = TRUE;
    auto stop = [this] {
        m_nFadeStep = 0;
        KillTimer(kFadeTimer);
        m_bFading = FALSE;
    };
    // Steps run 0, 60, 120, 180, 240; the next value, 300, ends the fade. This test also keeps the
    // narrowing to BYTE below from wrapping.
    if (m_nFadeStep > 255) {
        stop();
        Invalidate(FALSE);  // the last blended frame is not quite the target image
        return;
    }
    HBITMAP from = nullptr, to = nullptr;
    const int s = m_nState, p = m_nPrevState;
    if (s == kHover && p == kNormal) { from = m_bmpNormal; to = m_bmpOver; }
    else if (s == kPressed && p == kHover) { from = m_bmpOver; to = m_bmpDown; }
    else if (s == kHover && p == kPressed) { from = m_bmpDown; to = m_bmpOver; }
    else if (s == kNormal && p == kHover) { from = m_bmpOver; to = m_bmpNormal; }
    else if (s == kNormal && (p == kPressed || p == kNormal)) { from = m_bmpDown; to = m_bmpNormal; }
    else { stop(); return; }

    // The old picture is drawn with falling strength, then the new one with rising strength: steps
    // 0, 60 and 120 give alpha 255, 135 and 15, and steps 180 and 240 give 106 and 226.
    const BYTE step = static_cast<BYTE>(m_nFadeStep);
    HBITMAP image = step < 128 ? from : to;
    const BYTE alpha = step < 128 ? static_cast<BYTE>(255 - 2 * step) : static_cast<BYTE>(2 * (step - 127));
    CClientDC dc(m_hWnd);
    CSaveDC saved(dc);
    // This drawing bypasses DrawItem, so the button's shape has to be applied here as well.
    if (!m_rgn.IsNull()) SelectClipRgn(dc, m_rgn);
    if (image) {
        BITMAP info = {};
        GetObjectW(image, sizeof(info), &info);
        CMemDC memory(dc);
        CSelectObject sel(memory, image);
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, 0};
        AlphaBlend(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, info.bmWidth, info.bmHeight, blend);
    }
    m_nFadeStep += 60;
}

void CBitmapBtn::DrawItem(DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    CSaveDC saved(dc);
    if (!m_rgn.IsNull()) SelectClipRgn(dc, m_rgn);
    if (item->itemState & ODS_DISABLED) m_nState = kDisabled;
    // A latched button shows its check alone; hover and pressed do not change its picture.
    HBITMAP image = m_bLatched ? (m_nCheck ? m_bmpDown : m_bmpNormal) : StateImage(m_nState);
    CRect client = GetClientRect();
    if (!m_bFading && image) DrawBitmap(dc, image, &client, FALSE);
    if (!m_bDrawText) return;
    CRect text = client;
    const RECT& m = m_rcTextMargin;
    if (m.left || m.top || m.right || m.bottom) text.DeflateRect(m.left, m.top, m.right, m.bottom);
    if (m_nState == kHover)
        text.DeflateRect(m_rcOverOffset.left, m_rcOverOffset.top, m_rcOverOffset.right, m_rcOverOffset.bottom);
    if (m_nState == kPressed)
        text.DeflateRect(m_rcDownOffset.left, m_rcDownOffset.top, m_rcDownOffset.right, m_rcDownOffset.bottom);
    // The mask keeps the index within the four text colours.
    DrawButtonText(dc, text.left, text.top, text.right, text.bottom, m_clrText[m_nState & 3], m_nTextFormat);
}

void CBitmapBtn::DrawButtonText(HDC dc, int left, int top, int right, int bottom, COLORREF colour, UINT format) {
    CString text = GetWindowText();
    if (text.IsEmpty()) return;
    CSaveDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    CSelectObject font(dc, m_font);
    // The shadow is drawn first so that the text lies over it, and is left out for a disabled
    // button.
    if (m_bShadow && IsWindowEnabled()) {
        CRect shadow(left, top, right, bottom);
        shadow.OffsetRect(m_ptShadowOffset.x, m_ptShadowOffset.y);
        SetTextColor(dc, m_clrShadow);
        DrawTextW(dc, text, text.GetLength(), &shadow, format);
    }
    CRect r(left, top, right, bottom);
    SetTextColor(dc, colour);
    DrawTextW(dc, text, text.GetLength(), &r, format);
}

// Windows sends WM_DRAWITEM to the parent; it is answered here on the button's behalf, and other
// notifications are declined.
bool CBitmapBtn::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
    if (msg != WM_DRAWITEM) return false;
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    *result = TRUE;
    return true;
}

LRESULT CBitmapBtn::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMoveTracking(wp, CPoint(lp));
        return 0;
    case WM_LBUTTONDOWN:
        if (m_nState == kHover) {
            ChangeState(kPressed);
            StartFade();
            Invalidate();
        }
        if (HasCapture()) ReleaseCapture();
        return Default();
    case WM_LBUTTONUP: {
        LRESULT r = Default();
        if (m_nState == kPressed && m_nCheck == 0) {
            m_nPrevState = kPressed;
            if (PointOverOtherWindow(m_hWnd, CPoint(lp))) {
                m_nState = m_nPrevState = kNormal;
            } else {
                m_nState = kHover;
            }
            StartFade();
            Invalidate();
        }
        return r;
    }
    case WM_KILLFOCUS: {
        LRESULT r = Default();
        // A checked button (one of a radio group, say) keeps showing its check.
        if (!m_bLatched && !m_nCheck) {
            ChangeState(kNormal);
            m_bFading = FALSE;
            Invalidate();
        }
        return r;
    }
    case WM_CAPTURECHANGED:
        if (m_nState == kHover) {
            if (HasCapture()) ReleaseCapture();
            Invalidate();
            UpdateWindow();
        }
        return Default();
    case WM_ENABLE:
        if (wp) {
            m_nState = m_bLatched ? kPressed : kNormal;
        } else {
            m_bFading = FALSE;
            m_nState = kDisabled;
        }
        return Default();
    case WM_SETCURSOR:
        ReportHover(m_hWnd);
        if (g_hSkinCursor && m_bSkinCursor) ::SetCursor(g_hSkinCursor);
        return TRUE;
    case WM_ERASEBKGND:
        return FALSE;
    case WM_TIMER:
        FadeStep();
        return 0;
    default:
        return CButton::WindowProc(msg, wp, lp);
    }
}

LRESULT CSkinButton::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONUP: {
        LRESULT r = CBitmapBtn::WindowProc(msg, wp, lp);
        // Releasing the button outside the control cancels the click, so the owner is told only
        // when the point lies inside.
        if (GetClientRect().PtInRect(CPoint(lp))) {
            Invalidate();
            if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnButtonClicked(m_nIndex);
        }
        return r;
    }
    case WM_RBUTTONUP:
        Invalidate();
        return Default();
    case WM_MOUSEMOVE: {
        // Hover handling runs first, so the owner hears of the move after the button's state is
        // updated.
        LRESULT r = CBitmapBtn::WindowProc(msg, wp, lp);
        ReportMouseMove(m_hWnd, lp);
        return r;
    }
    default:
        return CBitmapBtn::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
