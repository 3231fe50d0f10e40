/*
 * Creates the window and ties it to its object through the window's user data, so that the static
 * WindowProc can find the CHostWindow a message belongs to. Two paths lead to the registered
 * views: size changes pass through WindowProc and RelayToViews, while queued messages pass through
 * PumpPendingMessages and PreTranslate before dispatch. Both end in OnParentMessage, but only the
 * second heeds its result.
 */
#include "host/HostWindow.h"

#include <algorithm>

namespace {

const wchar_t kClassName[] = L"ZelvioHostMainWindow";

bool RegisterHostClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // A class can be registered only once per module, so a second host window reuses the first
    // registration.
    if (GetClassInfoExW(instance, kClassName, &wc)) return true;
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

LRESULT CALLBACK CHostWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The object pointer arrives with this message. Windows sends some messages earlier, and for
    // those self is still null.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CHostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && msg == WM_SIZE) self->RelayToViews(msg, wParam, lParam);
    // This is the window's last message; clearing the pointer keeps the window from referring to
    // the object any longer.
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, msg, wParam, lParam);
}

CHostWindow::CHostWindow(const wchar_t* title) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // On failure m_window stays null, so callers learn of it through Handle().
    if (!RegisterHostClass(instance, &CHostWindow::WindowProc)) return;
    m_window = CreateWindowExW(0, kClassName, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, this);
    if (m_window) {
        ShowWindow(m_window, SW_SHOW);
        UpdateWindow(m_window);
    }
}

CHostWindow::~CHostWindow() {
    if (m_window) DestroyWindow(m_window);
}

void CHostWindow::AddView(IVantorAppModuleView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CHostWindow::RemoveView(IVantorAppModuleView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CHostWindow::RelayToViews(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A copy: a view may go away while it is told.
    std::vector<IVantorAppModuleView*> views = m_views;
    for (IVantorAppModuleView* view : views) view->OnParentMessage(m_window, msg, wParam, lParam);
}

bool CHostWindow::PreTranslate(MSG* msg) {
    std::vector<IVantorAppModuleView*> views = m_views;
    for (IVantorAppModuleView* view : views) {
        // The first view to answer exactly 1 claims the message and the views after it are not
        // asked.
        if (view->OnParentMessage(m_window, WM_VIEW_PRETRANSLATE, 0, reinterpret_cast<LPARAM>(msg)) == 1) return true;
    }
    return false;
}

void PumpPendingMessages(CHostWindow* window) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A claimed message is neither translated nor dispatched, so its target window never sees
        // it.
        if (window && window->PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
