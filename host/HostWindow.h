// The host's visible main window: a plain top-level window that stands for the
// media application's frame and parents the module's views. The object owns the
// window and destroys it with itself. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CHostWindow {
public:
    explicit CHostWindow(const wchar_t* title);
    ~CHostWindow();
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// Serves the calling thread's queued messages without waiting.
void PumpPendingMessages();
