// CVideoWindow: the plain child window an external player draws into. It passes
// keys, double clicks and some mouse messages on to its parent, so the dialog
// that holds the player sees them as its own.
//
// Owned by one CMPlayer, created, moved and destroyed on the user-interface
// thread; other threads only paint on it or invalidate it. Destroyed with its
// owner. (Kept to plain Win32 so that it can move onto the framework's window
// class without changing its users.)
#pragma once

#include <windows.h>

class CVideoWindow {
public:
    CVideoWindow() = default;
    ~CVideoWindow() { Destroy(); }
    CVideoWindow(const CVideoWindow&) = delete;
    CVideoWindow& operator=(const CVideoWindow&) = delete;

    // A visible child of parent at rect (parent coordinates), control id 0.
    bool Create(HWND parent, const RECT& rect);
    void Destroy();

    HWND GetSafeHwnd() const { return m_hWnd; }
    bool Exists() const { return m_hWnd != nullptr && IsWindow(m_hWnd); }
    // Shows or hides; from a thread other than the window's it does not wait.
    void Show(bool show);

    // The window procedure put in place of the class's; keeps the previous one
    // (shared by every video window, which all have the same class).
    static LRESULT CALLBACK VideoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND m_hWnd = nullptr;
};

extern WNDPROC g_oldVideoWndProc;
