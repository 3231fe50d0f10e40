/*
 * Shows a two-column report list of the files that failed and the reason for each. The rows are
 * made once, in OnInitDialog, so the names and reasons have to be set before the dialog runs.
 */
#include "dialogs/LoadedFailedWnd.h"

#include <shlwapi.h>

#include "framework/WindowPlacement.h"
#include "skin/format/SkinFormat.h"

namespace {
CLoadedFailedWnd::ShownHook g_shownHook = nullptr;
}

void CLoadedFailedWnd::SetShownHook(ShownHook hook) { g_shownHook = hook; }

CLoadedFailedWnd::CLoadedFailedWnd(HWND owner) : CSkinDialogInfo(IDD_LOADED_FAILED, owner) {}

CLoadedFailedWnd::~CLoadedFailedWnd() {
    // The window goes while the list member and this class's overrides still exist; both are gone
    // once the base destructor runs.
    if (m_hWnd) DestroyWindow();
}

BOOL CLoadedFailedWnd::OnInitDialog() {
    CSkinDialogInfo::OnInitDialog();
    CentreOnOwner(m_hWnd);
    CIniReader ini(g_skinIniPath);
    CString value;
    ini.GetString(value, m_strSkinSection, L"ListRect");
    value = value.Left(259);
    CRect rect;
    ParseRect(rect, value);
    if (m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, rect, m_hWnd, 0)) {
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        const int half = rect.Width() / 2;
        m_list.InsertColumn(0, GetLocalizedString(L"File name", nullptr), LVCFMT_LEFT, half);
        m_list.InsertColumn(1, GetLocalizedString(L"Failing reasons", nullptr), LVCFMT_LEFT, half);
        for (size_t i = 0; i < m_failedNames.size(); ++i) {
            const int row = m_list.InsertItem(static_cast<int>(i), PathFindFileNameW(m_failedNames[i]));
            // There may be fewer reasons than names; a name without one still gets its row.
            const CString reason = i < m_failedReasons.size() ? m_failedReasons[i] : CString();
            m_list.SetItemText(row, 1, GetLocalizedString(reason, m_strSkinSection));
        }
    }
    // Runs last, so the hook sees the filled list, or none if its creation failed.
    if (g_shownHook) g_shownHook(*this);
    return TRUE;
}

BOOL CLoadedFailedWnd::OnSkinCommand(LPCWSTR name) {
    // Both buttons end with IDCANCEL, so "BtnOK" must be caught before the base class sees it.
    if (EqualNoCase(name, L"BtnClose") || EqualNoCase(name, L"BtnOK")) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CSkinDialogInfo::OnSkinCommand(name);
}
