#include "framework/App.h"

namespace {
HINSTANCE g_instance = nullptr;
HWND g_mainWindow = nullptr;
}  // namespace

HINSTANCE AfxGetInstanceHandle() {
    return g_instance ? g_instance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

void AfxSetInstanceHandle(HINSTANCE instance) { g_instance = instance; }

namespace {
BOOL CALLBACK FirstVisible(HWND window, LPARAM found) {
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
}  // namespace

HWND AfxGetMainWnd() {
    if (g_mainWindow && IsWindow(g_mainWindow)) return g_mainWindow;
    // The window that owns the active one (a dialog's owner is the application's
    // window), else the thread's first visible window that nothing owns.
    if (HWND active = GetActiveWindow()) return GetAncestor(active, GA_ROOTOWNER);
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FirstVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

void AfxSetMainWnd(HWND window) { g_mainWindow = window; }
