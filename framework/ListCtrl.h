// CListCtrl: a thin wrapper of the list-view control in report mode, for the
// module's plain lists. The object owns its window (see CWnd). User-interface
// thread only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/Wnd.h"

class CListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0);
    DWORD SetExtendedStyle(DWORD style) const {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    int InsertColumn(int column, const wchar_t* heading, int format, int width) const;
    int InsertItem(int item, const wchar_t* text) const;
    bool SetItemText(int item, int subItem, const wchar_t* text) const;
    CString GetItemText(int item, int subItem) const;
    CString GetColumnHeading(int column) const;
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, column)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
};
