/*
 * Creates track bars and tooltips, registering their window classes first, and holds the calls
 * that need a prepared structure or buffer. The tooltip's add, update and delete calls all
 * describe a tool through ToolInfo.
 */
#include "framework/Controls.h"

void AfxInitCommonControls() {
    // The static's initializer runs once, on the first call; a failure is not retried.
    static const bool done = [] {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

bool CSliderCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id) {
    AfxInitCommonControls();
    return CreateEx(0, TRACKBAR_CLASSW, L"", style, rect, parent, id);
}

bool CToolTipCtrl::Create(HWND parent, DWORD style) {
    AfxInitCommonControls();
    HWND window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, nullptr, nullptr);
    if (!window) return false;
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return false;
    }
    return true;
}

// The control finds a tool by hwnd and uId together, so the tool must keep the same parent between
// AddTool and later calls. TTF_SUBCLASS lets the tooltip watch the tool's mouse messages itself.
TTTOOLINFOW CToolTipCtrl::ToolInfo(HWND tool, const wchar_t* text) const {
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = ::GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<wchar_t*>(text);
    return info;
}

bool CToolTipCtrl::AddTool(HWND tool, const wchar_t* text) const {
    TTTOOLINFOW info = ToolInfo(tool, text);
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, HWND tool) const {
    TTTOOLINFOW info = ToolInfo(tool, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::DelTool(HWND tool) const {
    TTTOOLINFOW info = ToolInfo(tool, nullptr);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

CString CListBox::GetText(int index) const {
    int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    CString text;
    if (length <= 0) return text;
    // LB_GETTEXT also writes a terminating null: 5 characters need a buffer of 6.
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length + 1)));
    text.ReleaseBuffer();
    return text;
}
