// Thin wrappers of the common controls the skin library builds on: CButton,
// CSliderCtrl (track bar) and CToolTipCtrl. Each object owns its window (see
// CWnd). User-interface thread only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/Wnd.h"

class CButton : public CWnd {
public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) {
        return CreateEx(0, L"BUTTON", text, style, rect, parent, id);
    }
};

class CSliderCtrl : public CWnd {
public:
    virtual bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0);
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    void SetPos(int pos) const { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void SetRange(int low, int high, BOOL redraw = TRUE) const {
        SendMessage(TBM_SETRANGEMIN, FALSE, low);
        SendMessage(TBM_SETRANGEMAX, redraw, high);
    }
};

class CToolTipCtrl : public CWnd {
public:
    bool Create(HWND parent, DWORD style = 0);
    void Activate(BOOL active) const { SendMessage(TTM_ACTIVATE, active); }
    void SetDelayTime(DWORD which, int ms) const { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(ms, 0)); }
    void RelayEvent(MSG* msg) const { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    // A tool for a whole child window, identified by its handle.
    bool AddTool(HWND tool, const wchar_t* text) const;
    void UpdateTipText(const wchar_t* text, HWND tool) const;
    void DelTool(HWND tool) const;
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

private:
    TTTOOLINFOW ToolInfo(HWND tool, const wchar_t* text) const;
};

// Registers the track-bar and tooltip classes once.
void AfxInitCommonControls();
