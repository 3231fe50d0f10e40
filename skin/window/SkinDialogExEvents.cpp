// CSkinDialogEx's events to named commands: the controls' reports run the
// command of the control's name through the owner executive, and the skin's own
// commands ("this" show, hide, minimise) act on the window.
#include "skin/window/SkinDialogEx.h"

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinFormat.h"

using nsSkin::CSkinButton;
using nsSkin::CSkinComboBox;
using nsSkin::CSkinEdit;
using nsSkin::CSkinLabel;
using nsSkin::CSkinProgress;
using nsSkin::CSkinSlider;

// Turns what the skinned controls report into commands of the owner executive, with the control's
// name as the command and the event's details in an SCommandParam on the caller's stack. Buttons
// and sliders first offer the event to the overridable OnSkinCommand or OnSkinSlider and reach the
// executive only when that answers FALSE; combo boxes, progress bars and text changes go straight
// to it. Without an executive no control event is acted on.
void CSkinDialogEx::ExecuteNamed(LPCWSTR name, int code, SCommandParam& param) {
    if (m_pCmdExec) m_pCmdExec->Execute(name, code, &param);
}

void CSkinDialogEx::OnButtonEvent(CString name) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The cursor is in screen coordinates and is read while the event is handled, not when the
    // button was pressed.
    param.m_nX = cursor.x;
    param.m_nY = cursor.y;
    if (!OnSkinCommand(name)) ExecuteNamed(name, 0, param);
}

void CSkinDialogEx::OnSliderEvent(CString name, int code, int pos) {
    if (!m_pCmdExec) return;
    if (OnSkinSlider(name, code, pos)) return;
    SCommandParam param = ParamFrom(m_hWnd);
    param.m_value = pos;
    // Any code other than the two tested counts as moving.
    ExecuteNamed(name,
                 code == TB_ENDTRACK        ? CMD_SLIDER_ENDED
                 : code == TB_THUMBPOSITION ? CMD_SLIDER_RELEASED
                                            : CMD_SLIDER_MOVING,
                 param);
}

void CSkinDialogEx::OnProgressEvent(CString name, int pos) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    param.m_value = pos;
    ExecuteNamed(name, 0, param);
}

void CSkinDialogEx::OnComboBoxEvent(LPCWSTR name, int index, CString text) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    param.m_value = index;
    // The pointer refers to this call's own copy of the text and dies with it, so the executive
    // must copy what it wants to keep.
    param.m_data = reinterpret_cast<INT_PTR>(text.GetString());
    ExecuteNamed(name, 0, param);
}

void CSkinDialogEx::OnTextChanged(LPCWSTR name, LPCWSTR text) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    // Here the text pointer travels in m_value, not in m_data as for combo boxes; m_nExtra tells
    // the receiver so.
    param.m_value = reinterpret_cast<INT_PTR>(text);
    param.m_nExtra = CMD_EXTRA_TEXT_CHANGED;
    ExecuteNamed(name, 0, param);
}

BOOL CSkinDialogEx::OnSkinSlider(LPCWSTR, int, int) { return FALSE; }

LRESULT CSkinDialogEx::OnSkinViewEvent(WPARAM event, LPARAM name) {
    if (!m_pCmdExec) return E_FAIL;
    // Stays -1 for events that run no command; those are still answered with 0.
    int code = -1;
    if (event == WM_LBUTTONUP || event == WM_ACTIVATE) code = 0;
    else if (event == WM_CONTEXTMENU) code = 1;
    else if (event == WM_SKINVIEW_COMMAND) code = 5;
    if (code >= 0 && name) m_pCmdExec->Execute(reinterpret_cast<LPCWSTR>(name), code, nullptr);
    return 0;
}

BOOL CSkinDialogEx::OnSkinCommand(LPCWSTR name) {
    if (!name || !m_hWnd) return FALSE;
    CString text(name);
    // The split is at the first dot: "this.show" gives "this" and "show", while "this.a.b" gives
    // the action "a.b", which matches nothing and returns FALSE.
    const int dot = text.Find(L'.');
    if (dot < 0) return FALSE;
    const CString target = text.Left(dot);
    const CString action = text.Mid(dot + 1);
    if (target.CompareNoCase(L"this") != 0 && target.CompareNoCase(m_strSkinSection) != 0) return FALSE;
    int reported = 0;
    if (action.CompareNoCase(L"show") == 0) {
        ShowWindow(SW_SHOW);
        SetForegroundWindow(m_hWnd);
        reported = SW_SHOW;
    } else if (action.CompareNoCase(L"showhide") == 0) {
        if (IsWindowVisible()) {
            ShowWindow(SW_HIDE);
            reported = SW_HIDE;
        } else {
            ShowWindow(SW_SHOW);
            SetForegroundWindow(m_hWnd);
            reported = SW_SHOW;
        }
    } else if (action.CompareNoCase(L"Hide") == 0) {
        ShowWindow(SW_HIDE);
        reported = SW_HIDE;
    } else if (action.CompareNoCase(L"Minimize") == 0) {
        ShowWindow(SW_MINIMIZE);
        reported = SW_MINIMIZE;
    } else {
        // FALSE lets OnButtonEvent hand the name to the executive as an ordinary command.
        return FALSE;
    }
    // Sent after the window has changed, with the SW_ value and the section name, so the owner can
    // follow the new state.
    if (m_pCmdExec) {
        SCommandParam param = {};
        param.m_value = reported;
        param.m_data = reinterpret_cast<INT_PTR>(m_strSkinSection.GetString());
        m_pCmdExec->Execute(L"ProcessWindowShowHide", 0, &param);
    }
    return TRUE;
}
