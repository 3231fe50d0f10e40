#include "media/VideoPreviewWnd.h"

#include "framework/App.h"
#include "framework/DC.h"

namespace {

const wchar_t* PreviewChildClass() {
    static const wchar_t* name = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"ZelvioPreviewChild";
        ::RegisterClassExW(&wc);
        return L"ZelvioPreviewChild";
    }();
    return name;
}

}  // namespace

CVideoPreviewWnd::CVideoPreviewWnd(HWND) {}

CVideoPreviewWnd::~CVideoPreviewWnd() {
    m_reports.Detach();
    m_player.Stop();
}

BOOL CVideoPreviewWnd::OnInitDialog() {
    CDialog::OnInitDialog();
    m_wndChild.CreateEx(0, PreviewChildClass(), L"", WS_CHILD | WS_VISIBLE, GetClientRect(), m_hWnd, 0);
    m_reports.Attach(m_hWnd);
    return TRUE;
}

void CVideoPreviewWnd::TakeVideoSize(int sourceWidth, int sourceHeight) {
    m_nSourceWidth = sourceWidth;
    m_nSourceHeight = sourceHeight;
    // The video fills the child window; its shape is not kept.
    const CRect area = m_wndChild.GetSafeHwnd() ? m_wndChild.GetClientRect() : GetClientRect();
    m_player.SetVideoRect(&area);
}

void CVideoPreviewWnd::PaintBackground(HDC dc) const {
    CDC target(dc);
    CRect client = GetClientRect();
    target.FillSolidRect(client, RGB(0, 0, 0));
    target.SetBkMode(TRANSPARENT);
    target.SetTextColor(RGB(128, 128, 128));
    target.DrawText(L"Preview", -1, client, 0);
}

LRESULT CVideoPreviewWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_reports.Take(msg)) return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wp));
        return TRUE;
    case WM_SIZE:
        // The black child keeps covering the client area as the owner places the window.
        if (m_wndChild.GetSafeHwnd()) m_wndChild.MoveWindow(CRect(0, 0, LOWORD(lp), HIWORD(lp)));
        break;
    case WM_DESTROY:
        m_reports.Detach();
        break;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wp, lp);
}
