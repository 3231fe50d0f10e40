/*
 * Registers a window class on first use, creates a pop-up of it and paints the window's text in
 * the parent's font. The text is read from the window at each paint, so no copy is kept.
 */
#include "skin/controls/WndToolTip.h"

#include "framework/App.h"
#include "framework/DC.h"

const wchar_t* CWndToolTip::WindowClass() {
    // The initialiser runs once, on the first call; later calls just return the name.
    static const wchar_t* const name = [] {
        static const wchar_t kName[] = L"ZelvioHoverTip";
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hbrBackground = CreateSolidBrush(kBackground);  // lives with the class, for the process
        wc.lpszClassName = kName;
        RegisterClassW(&wc);
        return kName;
    }();
    return name;
}

bool CWndToolTip::Create(HWND parent) {
    return CreateEx(0, WindowClass(), L"", WS_POPUP | WS_VISIBLE | WS_BORDER, CRect(), parent, 0);
}

LRESULT CWndToolTip::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        OnPaint();
        return 0;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void CWndToolTip::OnPaint() {
    CPaintDC dc(m_hWnd);
    const CString text = GetWindowText();
    dc.SetBkMode(TRANSPARENT);
    // For a pop-up, GetParent gives the owner window, here the one passed to Create.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetParent(), WM_GETFONT, 0, 0));
    CSelectObject selected(dc, font);
    ::TextOutW(dc, 3, 1, text, text.GetLength());
}
