// The host's visible main window: a plain top-level window that stands for the
// media application's frame and parents the module's views. As a host must, it
// relays its size changes (WM_SIZE) to the views inside it and offers every
// message of its thread to them first (WM_VIEW_PRETRANSLATE).
//
// The object owns the window and destroys it with itself; the views are the
// module's (registered here while they live, never deleted here).
// User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ModuleInterfaces.h"
#include "framework/String.h"

class CHostWindow {
public:
    explicit CHostWindow(const wchar_t* title);
    ~CHostWindow();
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    HWND Handle() const { return m_window; }

    void AddView(IVantorAppModuleView* view);
    void RemoveView(IVantorAppModuleView* view);
    const std::vector<IVantorAppModuleView*>& Views() const { return m_views; }

    // True when a view handled the message in its pre-translation.
    bool PreTranslate(MSG* msg);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void RelayToViews(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    std::vector<IVantorAppModuleView*> m_views;
};

// Serves the calling thread's queued messages without waiting; with a host
// window its views pre-translate each message first.
void PumpPendingMessages(CHostWindow* window = nullptr);
