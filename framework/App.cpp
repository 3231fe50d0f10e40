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

HWND AfxGetMainWnd() {
    if (g_mainWindow && IsWindow(g_mainWindow)) return g_mainWindow;
    return GetActiveWindow();
}

void AfxSetMainWnd(HWND window) { g_mainWindow = window; }
