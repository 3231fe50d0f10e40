#include "skin/controls/ListPopup.h"

#include <algorithm>

#include "framework/App.h"
#include "framework/DC.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/format/SkinDraw.h"

namespace {

const wchar_t* ListClass() {
    // One class for every list, without a background brush: each list paints its
    // whole client with its own brush, which lives and dies with that list.
    static const wchar_t* name = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hbrBackground = nullptr;
        wc.lpszClassName = L"ZelvioSkinListPopup";
        RegisterClassExW(&wc);
        return L"ZelvioSkinListPopup";
    }();
    return name;
}

HFONT OwnerFont(HWND owner) {
    HFONT font = owner && IsWindow(owner) ? reinterpret_cast<HFONT>(::SendMessageW(owner, WM_GETFONT, 0, 0)) : nullptr;
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

CSkinListPopup::CSkinListPopup(const RECT* anchor, const std::vector<CString>* items, LPARAM extra, CWnd* owner,
                               BOOL layered, COLORREF text, COLORREF back, COLORREF hotText, COLORREF hotBack,
                               COLORREF frame, BOOL keepOnOwnerFocus, CSkinListPopup** out)
    : m_clrFrame(frame), m_brBack(back), m_clrText(text), m_clrBack(back), m_clrHotText(hotText),
      m_clrHotBack(hotBack), m_lExtra(extra), m_hOwner(owner ? owner->m_hWnd : nullptr), m_rcAnchor(anchor ? *anchor : RECT{}),
      m_bKeepOnOwnerFocus(keepOnOwnerFocus), m_out(out) {
    if (out) *out = this;
    const bool useLayer = layered && GetOSVersionCode() >= 7;
    CRect start(m_rcAnchor.left, m_rcAnchor.bottom, m_rcAnchor.left + 1, m_rcAnchor.bottom + 1);
    if (!CreateEx(useLayer ? WS_EX_LAYERED : 0, ListClass(), L"", WS_POPUP, start,
                  owner ? owner->m_hWnd : nullptr, 0))
        return;
    if (layered) {
        m_user32.Reset(LoadLibraryW(L"USER32.DLL"));
        using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
        auto setLayered = m_user32.Export<SetLayeredFn>("SetLayeredWindowAttributes");
        if (setLayered) setLayered(m_hWnd, 0, static_cast<BYTE>(m_nAlphaPercent * 255 / 100), LWA_ALPHA);
    }
    if (items) m_items = *items;
    Layout();
    // A clicked list takes every click until it closes (a click outside cancels
    // it). A suggestion list must not: it never has the focus, so nothing would
    // release the capture, and clicks meant for the edit or another control
    // would all end here. It closes when its edit loses the focus.
    if (!m_bKeepOnOwnerFocus) SetCapture();
}

CSkinListPopup::~CSkinListPopup() {
    // Deleted by its creator: the window goes in CWnd's destructor, unbound first,
    // so none of the handlers below runs and nothing is posted. A slot still
    // naming the list is cleared, so no pointer to a freed list is left in it.
    if (m_out && *m_out == this) *m_out = nullptr;
}

void CSkinListPopup::Layout() {
    int widest = 0;
    {
        CMemDC dc(nullptr);
        CSelectObject font(dc, OwnerFont(m_hOwner));
        for (const CString& item : m_items) {
            SIZE size = {};
            GetTextExtentPoint32W(dc, item, item.GetLength(), &size);
            widest = std::max<int>(widest, size.cx);
        }
    }
    const int anchorWidth = m_rcAnchor.right - m_rcAnchor.left;
    const int width = widest + 2 * g_cxMenuSize > anchorWidth ? widest + 2 * g_cxMenuSize : anchorWidth;
    const int height = g_cyMenuSize * ShownRows();
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    m_rgnWindow.CreateRectRgn(0, 0, width, height);
    CRect window = GetWindowRect();
    if (window.bottom > GetSystemMetrics(SM_CYFULLSCREEN))
        SetWindowPos(nullptr, m_rcAnchor.left, m_rcAnchor.top - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A suggestion list must leave the focus in its edit; a clicked list takes it.
    ShowWindow(m_bKeepOnOwnerFocus ? SW_SHOWNOACTIVATE : SW_SHOW);
}

void CSkinListPopup::SetCurrent(int index) {
    if (index >= 0 && index < ShownRows()) m_nCurrent = index;
}

void CSkinListPopup::Close() {
    if (!m_hWnd || m_bClosing) return;
    m_bClosing = TRUE;
    if (HasCapture()) ReleaseCapture();
    DestroyWindow();  // ends in PostNcDestroy, which deletes this object
}

void CSkinListPopup::Choose(int index) {
    m_nCurrent = index;
    if (!m_hOwner) return;
    m_bKeepOnOwnerFocus = FALSE;
    HWND self = m_hWnd;
    if (IsWindow(m_hOwner)) ::SetFocus(m_hOwner);
    // The focus change closes a list that had the focus; one that never had it
    // (a suggestion list) closes here.
    if (IsWindow(self) && CWnd::FromHandlePermanent(self) == this) Close();
}

void CSkinListPopup::OnClick(POINT* client) {
    POINT screen = *client;
    ClientToScreen(m_hWnd, &screen);
    Choose(GetWindowRect().PtInRect(screen) ? m_nCurrent : -1);
}

void CSkinListPopup::DrawItem(DRAWITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) >= kMaxDrawnRows) return;
    CRect box(item->rcItem);
    box.DeflateRect(4 * g_cxBorder, 2 * g_cyBorder);
    const bool hot = (item->itemState & 4) != 0;
    HDC dc = item->hDC;
    if (hot) {
        CDC(dc).FillSolidRect(box, m_clrHotBack);
    } else {
        FillRect(dc, &box, m_brBack);
    }
    CSaveDC saved(dc);
    CSelectObject font(dc, OwnerFont(m_hOwner));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, hot ? m_clrHotText : m_clrText);
    const CString& text = m_items[item->itemID];
    DrawTextW(dc, text, text.GetLength(), &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void CSkinListPopup::Paint(HDC dc) {
    CRect client = GetClientRect();
    FillRect(dc, &client, m_brBack);
    for (int i = 0; i < ShownRows(); ++i) {
        DRAWITEMSTRUCT item = {};
        item.itemID = static_cast<UINT>(i);
        item.itemState = i == m_nCurrent ? 4 : 1;
        item.hDC = dc;
        item.rcItem = CRect(0, i * g_cyMenuSize, client.Width(), (i + 1) * g_cyMenuSize);
        DrawItem(&item);
    }
    if (!m_rgnWindow.IsNull()) {
        CBrush frame(m_clrFrame);
        FrameRgn(dc, m_rgnWindow, frame, g_cxBorder, g_cyBorder);
    }
}

LRESULT CSkinListPopup::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (nsSkin::HandleOwnPaint(m_hWnd, msg, wp, [this](HDC dc) { Paint(dc); })) return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return TRUE;  // Paint covers the whole client
    case WM_MOUSEACTIVATE:
        // A click on a suggestion leaves the focus and the caret in the edit.
        if (m_bKeepOnOwnerFocus) return MA_NOACTIVATE;
        return CWnd::WindowProc(msg, wp, lp);
    case WM_MOUSEMOVE: {
        CPoint p(lp);
        int row = -1;
        if (GetClientRect().PtInRect(p) && g_cyMenuSize > 0) row = std::min(ShownRows() - 1, static_cast<int>(p.y / g_cyMenuSize));
        if (row != m_nCurrent && row >= 0) {
            SetCurrent(row);
            Invalidate();
            UpdateWindow();
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        CPoint p(lp);
        OnClick(&p);
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_RETURN) {
            Choose(m_nCurrent);
            return 0;
        }
        if (wp == VK_F10) {
            if (m_nCurrent >= 0 && m_nCurrent < GetCount() && IsWindow(m_hOwner))
                ::SendMessageW(m_hOwner, WM_COMBO_TEXT_ENTERED, static_cast<WPARAM>(m_nCurrent),
                               reinterpret_cast<LPARAM>(m_items[m_nCurrent].GetString()));
            return 0;
        }
        if (wp == VK_UP || wp == VK_DOWN) {
            // The list has no scroll bar; the arrows move the highlight instead.
            int next = m_nCurrent + (wp == VK_DOWN ? 1 : -1);
            if (m_nCurrent < 0) next = wp == VK_DOWN ? 0 : ShownRows() - 1;
            if (next >= 0 && next < ShownRows()) {
                SetCurrent(next);
                Invalidate();
            }
        }
        return Default();
    case WM_KILLFOCUS: {
        LRESULT r = Default();
        if (m_bKeepOnOwnerFocus && m_hOwner && reinterpret_cast<HWND>(wp) == m_hOwner) {
            if (HasCapture()) ReleaseCapture();
            return r;
        }
        Close();
        return r;
    }
    case WM_NCDESTROY: {
        LRESULT r = Default();
        m_bClosing = TRUE;
        if (IsWindow(m_hOwner))
            ::PostMessageW(m_hOwner, WM_COMBO_SELECT, static_cast<WPARAM>(m_nCurrent), m_lExtra);
        if (m_out && *m_out == this) *m_out = nullptr;
        return r;
    }
    default:
        return CWnd::WindowProc(msg, wp, lp);
    }
}
