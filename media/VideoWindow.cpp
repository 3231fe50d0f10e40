/*
 * Creates a black child window and replaces its window procedure with one that sends keys and some
 * mouse messages to the parent. Create registers the class if needed, makes the window and stores
 * the replaced procedure in g_oldVideoWndProc, which VideoWndProc calls for the messages it does
 * not end itself. That global is shared by all video windows.
 */
#include "media/VideoWindow.h"

#include "framework/App.h"

WNDPROC g_oldVideoWndProc = nullptr;

namespace {

const wchar_t kVideoClassName[] = L"ZelvioVideoWindow";

bool RegisterVideoClass() {
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSW existing = {};
    if (GetClassInfoW(instance, kVideoClassName, &existing)) return true;
    WNDCLASSW wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kVideoClassName;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool CVideoWindow::Create(HWND parent, const RECT& rect) {
    if (Exists()) return true;
    if (!RegisterVideoClass()) return false;
    m_hWnd = CreateWindowExW(0, kVideoClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                             AfxGetInstanceHandle(), nullptr);
    if (!m_hWnd) return false;
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CVideoWindow::VideoWndProc)));
    // Storing VideoWndProc as its own predecessor would make it call itself without end.
    if (previous != &CVideoWindow::VideoWndProc) g_oldVideoWndProc = previous;
    return true;
}

void CVideoWindow::Destroy() {
    HWND window = m_hWnd;
    // Cleared first, so code run by messages during DestroyWindow already finds Exists false.
    m_hWnd = nullptr;
    if (window && IsWindow(window)) DestroyWindow(window);
}

void CVideoWindow::Show(bool show) {
    if (!Exists()) return;
    int command = show ? SW_SHOW : SW_HIDE;
    // ShowWindow on another thread's window can wait for that thread; the async form only queues
    // the request.
    if (GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId())
        ShowWindow(m_hWnd, command);
    else
        ShowWindowAsync(m_hWnd, command);
}

LRESULT CALLBACK CVideoWindow::VideoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(window);
    switch (message) {
    // Keys and double clicks end here, while the mouse cases below also go on to the previous
    // procedure.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDBLCLK:
        if (parent) SendMessageW(parent, message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (parent) SendMessageW(parent, message, wParam, lParam);
        break;
    default:
        break;
    }
    WNDPROC previous = g_oldVideoWndProc ? g_oldVideoWndProc : DefWindowProcW;
    return CallWindowProcW(previous, window, message, wParam, lParam);
}
