// Thin wrappers of the list-view and header controls and of a common-controls
// image list: CListCtrl (report mode), CHeaderCtrl and CImageList. The control
// objects own their windows (see CWnd); CImageList owns its list.
//
// Every CListCtrl and CHeaderCtrl call is a window message, so another thread may
// call them while the window and the object live: the call then runs on the
// window's thread. Otherwise user-interface thread only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "framework/Wnd.h"

// Holds at most one HIMAGELIST and destroys it on replacement or when the object goes. With
// copying deleted there is no move either, so Detach and Attach are the way to pass a list on.
class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Lends the handle only: the object still destroys the list, so a control given it must not
    // use it after the object goes.
    operator HIMAGELIST() const { return m_hImageList; }  // NOLINT: as MFC
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // The old list goes first, so after a failure the object holds none.
    bool Create(int cx, int cy, UINT flags, int initial, int grow) {
        DeleteImageList();
        m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
        return m_hImageList != nullptr;
    }
    // Adds the images of a bitmap strip; pixels of the mask colour become transparent.
    int Add(HBITMAP bitmap, COLORREF mask) { return m_hImageList ? ImageList_AddMasked(m_hImageList, bitmap, mask) : -1; }
    int GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }
    // Takes the list, destroying the one held before.
    void Attach(HIMAGELIST list) {
        // Attaching the list already held must not destroy it, hence the test.
        if (list != m_hImageList) DeleteImageList();
        m_hImageList = list;
    }
    // From here on the caller must destroy the list.
    HIMAGELIST Detach() {
        HIMAGELIST list = m_hImageList;
        m_hImageList = nullptr;
        return list;
    }
    // Clearing the member lets this run again, from the destructor for one, without a second
    // ImageList_Destroy.
    void DeleteImageList() {
        if (m_hImageList) ImageList_Destroy(m_hImageList);
        m_hImageList = nullptr;
    }

private:
    HIMAGELIST m_hImageList = nullptr;
};

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    // The caller sets item->mask, and for text also pszText and cchTextMax, before the call; the
    // mask decides what the control fills in.
    bool GetItem(int index, HDITEMW* item) const {
        return SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
    }
    bool SetItem(int index, HDITEMW* item) const {
        return SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) != 0;
    }
    bool GetItemRect(int index, RECT* rect) const {
        return SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
    }
    HIMAGELIST GetImageList() const { return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)); }
    // Returns the list set before, or NULL; neither list is destroyed here, so both stay with
    // their owners.
    HIMAGELIST SetImageList(HIMAGELIST list) const {
        return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(list)));
    }
};

class CListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0);
    // A mask of 0 in wParam replaces the whole extended style, and the old one comes back.
    // AddExtendedStyle passes the bits as their own mask instead, so the other bits stay.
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
    HWND GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }
    void AddExtendedStyle(DWORD style) const { SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, style, style); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    void SetTextColor(COLORREF colour) const { SendMessage(LVM_SETTEXTCOLOR, 0, colour); }
    void SetTextBkColor(COLORREF colour) const { SendMessage(LVM_SETTEXTBKCOLOR, 0, colour); }
    void SetBkColor(COLORREF colour) const { SendMessage(LVM_SETBKCOLOR, 0, colour); }
    // The handle stays with whoever owns it: attaching it to a CImageList would get it destroyed
    // there.
    HIMAGELIST GetImageList(int kind) const {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
    }
    bool DeleteItem(int index) const { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }
    bool DeleteAllItems() const { return SendMessage(LVM_DELETEALLITEMS) != 0; }
    // 0 means either a failed read or a stored 0; the caller cannot tell them apart.
    DWORD_PTR GetItemData(int index) const {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
        return static_cast<DWORD_PTR>(item.lParam);
    }
    bool SetItemData(int index, DWORD_PTR data) const {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        item.lParam = static_cast<LPARAM>(data);
        return SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
    }
    // The row whose item data is data, or -1.
    int FindItemByData(DWORD_PTR data) const {
        LVFINDINFOW find = {};
        find.flags = LVFI_PARAM;
        find.lParam = static_cast<LPARAM>(data);
        // Starting at -1 includes row 0 in the search; with duplicates the first row wins.
        return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    }
    UINT GetItemState(int index, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
    }
    // Only the bits in mask change: LVIS_SELECTED with a mask of LVIS_SELECTED | LVIS_FOCUSED
    // selects the row and takes its focus away. Index -1 applies the change to every row. The
    // message reads just state and stateMask, so item.mask can stay 0.
    bool SetItemState(int index, UINT state, UINT mask) const {
        LVITEMW item = {};
        item.state = state;
        item.stateMask = mask;
        return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != 0;
    }
    // The next row after index (-1: from the start) with the LVNI_* flags, or -1.
    int GetNextItem(int index, UINT flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(index), MAKELPARAM(flags, 0)));
    }
    int HitTest(LVHITTESTINFO* info) const {
        return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    bool GetItemRect(int index, RECT* rect, int code) const {
        // The message reads the wanted part (LVIR_*) from left before it overwrites the rectangle,
        // so what the caller had there is lost.
        rect->left = code;
        return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
    }
    // The edit control belongs to the list, which destroys it when editing ends, so the handle
    // must not be kept.
    HWND EditLabel(int index) const { return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(index))); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)); }
    // FALSE stops painting during bulk changes and must be followed by TRUE, or the list stays
    // unpainted.
    void SetRedraw(BOOL redraw) const { SendMessage(WM_SETREDRAW, redraw); }
};
