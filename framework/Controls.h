// Thin wrappers of the controls the skin library builds on: CButton, CEdit,
// CListBox, CComboBox, CSliderCtrl (track bar) and CToolTipCtrl. Each object owns its window (see
// CWnd). User-interface thread only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/Wnd.h"

// Adds no style bits of its own, so the caller's style must include WS_CHILD and the kind of
// button.
class CButton : public CWnd {
public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) {
        return CreateEx(0, L"BUTTON", text, style, rect, parent, id);
    }
};

class CEdit : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) {
        return CreateEx(0, L"EDIT", L"", style, rect, parent, id);
    }
    // SetSel(0, -1) selects all the text; a start of -1 removes the selection.
    void SetSel(int start, int end) const { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SetReadOnly(BOOL readOnly) const { SendMessage(EM_SETREADONLY, readOnly); }
    // Read from the window style, which EM_SETREADONLY updates, so no separate flag can fall out
    // of step.
    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void ScrollCaret() const { SendMessage(EM_SCROLLCARET); }
};

class CListBox : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) {
        return CreateEx(0, L"LISTBOX", L"", style, rect, parent, id);
    }
    // Gives the new item's index, which in a sorted list need not be the last, or a negative value
    // on failure.
    int AddString(const wchar_t* text) const {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // An index of -1 clears the selection, and LB_ERR is then the normal result, not a failure.
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    // An empty item and an invalid index both give an empty string.
    CString GetText(int index) const;
};

class CComboBox : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) {
        return CreateEx(0, L"COMBOBOX", L"", style, rect, parent, id);
    }
    int AddString(const wchar_t* text) const {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // CB_ERR (-1) when nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }
};

class CSliderCtrl : public CWnd {
public:
    virtual bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0);
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // The control clamps pos to its range, so set the range first: with 0 to 100, SetPos(250) ends
    // at 100.
    void SetPos(int pos) const { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void SetRange(int low, int high, BOOL redraw = TRUE) const {
        // The minimum is set without a repaint, so the bar is redrawn at most once, with both
        // limits in place.
        SendMessage(TBM_SETRANGEMIN, FALSE, low);
        SendMessage(TBM_SETRANGEMAX, redraw, high);
    }
};

class CToolTipCtrl : public CWnd {
public:
    bool Create(HWND parent, DWORD style = 0);
    void Activate(BOOL active) const { SendMessage(TTM_ACTIVATE, active); }
    // The time travels in the low 16 bits of the parameter, so ms must not exceed 32767.
    void SetDelayTime(DWORD which, int ms) const { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(ms, 0)); }
    // Meant for tools that are not subclassed; those added by AddTool carry TTF_SUBCLASS and need
    // no relaying.
    void RelayEvent(MSG* msg) const { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    // A tool for a whole child window, identified by its handle.
    bool AddTool(HWND tool, const wchar_t* text) const;
    // Takes the text first and the tool second, the reverse of AddTool.
    void UpdateTipText(const wchar_t* text, HWND tool) const;
    void DelTool(HWND tool) const;
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

private:
    TTTOOLINFOW ToolInfo(HWND tool, const wchar_t* text) const;
};

// Registers the track-bar and tooltip classes once.
void AfxInitCommonControls();
