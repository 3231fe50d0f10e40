/*
 * Fills a modal list with rejected files and their reasons, in colours taken from the skin's
 * picture, and paints the list's header itself. The rows are built once, while the dialog
 * initialises, so names, reasons, language and skin must be set before DoModal. The header gets
 * its colours before it is subclassed, and from then on its painting never reaches the system
 * control.
 */
#include "dialogs/medialist/LoadedFailedWnd.h"

#include <shlwapi.h>

#include "framework/DC.h"
#include "framework/WindowPlacement.h"
#include "skin/format/SkinFormat.h"

namespace {
CLoadedFailedWnd::ShownHook g_shownHook = nullptr;
}

void CLoadedFailedWnd::SetShownHook(ShownHook hook) { g_shownHook = hook; }

CLoadedFailedWnd::CLoadedFailedWnd(HWND owner) : CSkinDialogInfo(IDD_LOADED_FAILED, owner) {}

CLoadedFailedWnd::~CLoadedFailedWnd() {
    // Destroys a window that still exists while the list and header members attached to it are
    // alive.
    if (m_hWnd) DestroyWindow();
}

BOOL CLoadedFailedWnd::OnInitDialog() {
    CSkinDialogInfo::OnInitDialog();
    CentreOnOwner(m_hWnd);
    CString value = SkinValue(L"ListRect", 259);
    CRect rect;
    ParseRect(rect, value);
    // If the list cannot be made, the dialog still opens, without rows, and the hook still runs.
    if (m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, rect, m_hWnd, 0)) {
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        // The rows stand on the colour the skin's picture shows at the list, not
        // on the list control's own white.
        if (!m_bmpMain.IsNull() && rect.Width() > 0 && rect.Height() > 0) {
            CMemDC dc(nullptr);
            CSelectObject picture(dc, m_bmpMain);
            const COLORREF under = ::GetPixel(dc, rect.left, rect.top);
            if (under != CLR_INVALID) {
                m_list.SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(under));
                // Text cells have a background colour of their own and would otherwise stand out
                // from the rows.
                m_list.SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(under));
                m_header.m_crBack = under;
            }
            // The frame's border colour, just outside the list.
            const COLORREF line = ::GetPixel(dc, rect.left - 1, rect.top - 1);
            if (line != CLR_INVALID) m_header.m_crLine = line;
        }
        const int half = rect.Width() / 2;
        m_list.InsertColumn(0, GetLocalizedString(L"File name", nullptr), LVCFMT_LEFT, half);
        m_list.InsertColumn(1, GetLocalizedString(L"Failing reasons", nullptr), LVCFMT_LEFT, half);
        m_header.SubclassWindow(reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER)));
        for (size_t i = 0; i < m_failedNames.size(); ++i) {
            const int row = m_list.InsertItem(static_cast<int>(i), PathFindFileNameW(m_failedNames[i]));
            // A missing reason leaves the cell empty instead of reading past the shorter vector.
            const CString reason = i < m_failedReasons.size() ? m_failedReasons[i] : CString();
            m_list.SetItemText(row, 1, GetLocalizedString(reason, m_strSkinSection));
        }
    }
    if (g_shownHook) g_shownHook(*this);
    return TRUE;
}

LRESULT CLoadedFailedWnd::CHeader::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // WM_PAINT fills the whole client area, so erasing first would only flicker.
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return CWnd::WindowProc(msg, wp, lp);
    CPaintDC dc(m_hWnd);
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, m_crBack);
    dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, m_crLine);
    // A fresh paint DC holds the system font, so the header's own is selected.
    CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    const int count = static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i) {
        RECT item = {};
        SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // Holds 255 characters and the terminator; a longer title is cut.
        wchar_t text[256] = {};
        HDITEMW info = {};
        info.mask = HDI_TEXT;
        info.pszText = text;
        info.cchTextMax = 256;
        SendMessage(HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        // Divides a column from the one before it, 3 pixels short at both ends: an item 24 high
        // gets a line of 18.
        if (i > 0) dc.FillSolidRect(item.left, item.top + 3, 1, (item.bottom - item.top) - 6, m_crLine);
        RECT textRect = item;
        textRect.left += 6;
        dc.DrawText(text, -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    return 0;
}

// Both buttons end the dialog with the same result, so a caller cannot tell them apart. Other
// names go to the base class.
BOOL CLoadedFailedWnd::OnSkinCommand(LPCWSTR name) {
    if (EqualNoCase(name, L"BtnClose") || EqualNoCase(name, L"BtnOK")) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CSkinDialogInfo::OnSkinCommand(name);
}
