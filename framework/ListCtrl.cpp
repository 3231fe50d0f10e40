/*
 * Packs its arguments into list-view structures and sends them to the control, which copies the
 * text before the call returns. In a report the columns go in first, then InsertItem adds a row
 * with the text of column 0 and SetItemText fills the other columns. A null text is sent as an
 * empty one.
 */
#include "framework/ListCtrl.h"

#include "framework/Controls.h"

bool CListCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id) {
    // The list-view class exists only once the common controls are loaded, so this comes before
    // CreateEx.
    AfxInitCommonControls();
    return CreateEx(0, WC_LISTVIEWW, L"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width) const {
    LVCOLUMNW info = {};
    info.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    info.fmt = format;
    info.cx = width;
    info.pszText = const_cast<wchar_t*>(heading ? heading : L"");
    info.iSubItem = column;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

// Returns the row's real index, which a sorting list may choose itself, or -1; use that index for
// SetItemText.
int CListCtrl::InsertItem(int item, const wchar_t* text) const {
    LVITEMW info = {};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

bool CListCtrl::SetItemText(int item, int subItem, const wchar_t* text) const {
    LVITEMW info = {};
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    return SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) != FALSE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // Text beyond 1023 characters is cut; the zeroed buffer gives an empty string when the message
    // fails.
    wchar_t buffer[1024] = {};
    LVITEMW info = {};
    info.iSubItem = subItem;
    info.pszText = buffer;
    info.cchTextMax = static_cast<int>(sizeof(buffer) / sizeof(buffer[0]));
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
    return CString(buffer);
}

CString CListCtrl::GetColumnHeading(int column) const {
    wchar_t buffer[256] = {};
    LVCOLUMNW info = {};
    info.mask = LVCF_TEXT;
    info.pszText = buffer;
    info.cchTextMax = static_cast<int>(sizeof(buffer) / sizeof(buffer[0]));
    SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    return CString(buffer);
}
