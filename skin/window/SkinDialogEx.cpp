#include "skin/window/SkinDialogEx.h"

#include <windowsx.h>

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"
#include "skin/window/SkinScrollBar.h"

using nsSkin::CSkinButton;
using nsSkin::CSkinComboBox;
using nsSkin::CSkinEdit;
using nsSkin::CSkinLabel;
using nsSkin::CSkinProgress;
using nsSkin::CSkinSlider;

namespace {
template <typename Controls>
auto FindNamed(const Controls& controls, LPCWSTR name) -> decltype(controls.front().get()) {
    if (!name) return nullptr;
    for (const auto& control : controls)
        if (control->m_strName.CompareNoCase(name) == 0) return control.get();
    return nullptr;
}
}  // namespace

CSkinDialogEx::CSkinDialogEx() { m_bFitParent = TRUE; }

CSkinDialogEx::CSkinDialogEx(UINT templateId, HWND parent) : nsSkin::CSkinDialog(templateId, parent) {}

CSkinDialogEx::~CSkinDialogEx() {
    if (m_pUICtrl) m_pUICtrl->DetachView(this);
    DestroyAppViews();
    // The window goes before the members it still reports to.
    if (m_hWnd) DestroyWindow();
}

BOOL CSkinDialogEx::CreateModeless(UINT templateId) {
    SetTemplateId(templateId);
    return Create(nullptr);
}

BOOL CSkinDialogEx::CreateInParent(const RECT* rect, HWND parent, LPCWSTR, UINT templateId) {
    SetTemplateId(templateId);
    if (!Create(parent)) return FALSE;
    if (rect && parent) {
        RECT p = {};
        ::GetWindowRect(parent, &p);
        m_rcAnchor = RECT{rect->left, rect->top, (p.right - p.left) - rect->right, (p.bottom - p.top) - rect->bottom};
    }
    return TRUE;
}

BOOL CSkinDialogEx::OnInitDialog() {
    nsSkin::CSkinDialog::OnInitDialog();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetupSkin(m_strSkinSection);
    if (m_pLanguage) m_pLanguage->RegisterWindow(m_hWnd, m_strSkinSection);
    return TRUE;
}

// ---- IVantorAppModuleView ----

LRESULT STDMETHODCALLTYPE CSkinDialogEx::OnParentMessage(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (!m_hWnd) return 0;
    if (msg == WM_SIZE) {
        HWND parent = GetParent();
        if (m_nWindowType != 1 && m_bFitParent && parent) {
            RECT p = {};
            ::GetWindowRect(parent, &p);
            const int width = (p.right - p.left) - m_rcAnchor.right - m_rcAnchor.left;
            const int height = (p.bottom - p.top) - m_rcAnchor.bottom - m_rcAnchor.top;
            ::MoveWindow(m_hWnd, m_rcAnchor.left, m_rcAnchor.top, width, height, TRUE);
        }
        return 0;
    }
    if (msg == WM_VIEW_PRETRANSLATE) return lParam ? PreTranslateMessage(reinterpret_cast<MSG*>(lParam)) : 0;
    return 0;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::Update(IVantorAppModuleView*, UINT_PTR what) {
    if (what == WM_VIEW_RELOADTEXTS) {
        ReloadTexts(m_strSkinSection);
    } else {
        UpdateUI(reinterpret_cast<LPCWSTR>(what));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::GetName(LPWSTR buffer, int size) {
    if (!buffer) return E_POINTER;
    if (size <= 0) return E_INVALIDARG;
    const int count = std::min(m_strSkinSection.GetLength(), size - 1);
    wmemcpy(buffer, m_strSkinSection.GetString(), static_cast<size_t>(count));
    buffer[count] = L'\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::Destroy() {
    if (m_hWnd) DestroyWindow();
    delete this;
    return 0;
}

// ---- look-up ----

CSkinButton* CSkinDialogEx::FindButton(LPCWSTR name) const {
    return name ? nsSkin::CSkinDialog::FindButton(CString(name)) : nullptr;
}

CSkinProgress* CSkinDialogEx::FindProgress(LPCWSTR name) const { return FindNamed(m_progresses, name); }

CWnd* CSkinDialogEx::FindSkinControl(LPCWSTR name) const {
    if (!name) return nullptr;
    // Buttons, labels, edits, progress bars, sliders, combo boxes.
    if (CWnd* button = FindButton(name)) return button;
    if (CWnd* label = FindLabel(name)) return label;
    if (CWnd* edit = FindEdit(name)) return edit;
    if (CWnd* bar = FindProgress(name)) return bar;
    if (CWnd* slider = FindSlider(name)) return slider;
    return FindComboBox(name);
}

CSkinLabel* CSkinDialogEx::FindLabel(LPCWSTR name) const { return FindNamed(m_labels, name); }
CSkinSlider* CSkinDialogEx::FindSlider(LPCWSTR name) const { return FindNamed(m_sliders, name); }
CSkinEdit* CSkinDialogEx::FindEdit(LPCWSTR name) const { return FindNamed(m_edits, name); }
CSkinComboBox* CSkinDialogEx::FindComboBox(LPCWSTR name) const { return FindNamed(m_comboBoxes, name); }

CString CSkinDialogEx::PopCommaToken(CString& text) { return ::PopCommaToken(text); }

// ---- events to named commands ----

void CSkinDialogEx::ExecuteNamed(LPCWSTR name, int code, SCommandParam& param) {
    if (m_pCmdExec) m_pCmdExec->Execute(name, code, &param);
}

namespace {
SCommandParam ParamFrom(HWND sender) {
    SCommandParam param = {};
    param.m_hSender = sender;
    return param;
}
}  // namespace

void CSkinDialogEx::OnButtonEvent(CString name) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    POINT cursor = {};
    GetCursorPos(&cursor);
    param.m_nX = cursor.x;
    param.m_nY = cursor.y;
    if (!OnSkinCommand(name)) ExecuteNamed(name, 0, param);
}

void CSkinDialogEx::OnSliderEvent(CString name, int code, int pos) {
    if (!m_pCmdExec) return;
    if (OnSkinSlider(name, code, pos)) return;
    SCommandParam param = ParamFrom(m_hWnd);
    param.m_value = pos;
    ExecuteNamed(name, code == 8 ? 4 : (code == 4 ? 3 : 2), param);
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
    param.m_data = reinterpret_cast<INT_PTR>(text.GetString());
    ExecuteNamed(name, 0, param);
}

void CSkinDialogEx::OnTextChanged(LPCWSTR name, LPCWSTR text) {
    if (!m_pCmdExec) return;
    SCommandParam param = ParamFrom(m_hWnd);
    param.m_value = reinterpret_cast<INT_PTR>(text);
    param.m_nExtra = 13;
    ExecuteNamed(name, 0, param);
}

BOOL CSkinDialogEx::OnSkinSlider(LPCWSTR, int, int) { return FALSE; }

LRESULT CSkinDialogEx::OnSkinViewEvent(WPARAM event, LPARAM name) {
    if (!m_pCmdExec) return E_FAIL;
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
        return FALSE;
    }
    if (m_pCmdExec) {
        SCommandParam param = {};
        param.m_value = reported;
        param.m_data = reinterpret_cast<INT_PTR>(m_strSkinSection.GetString());
        m_pCmdExec->Execute(L"ProcessWindowShowHide", 0, &param);
    }
    return TRUE;
}

// ---- refreshing from the command table ----

void STDMETHODCALLTYPE CSkinDialogEx::UpdateUI(LPCWSTR names) {
    if (!m_pCmdExec || !m_hWnd) return;
    if (GetWindowThreadProcessId(m_hWnd, nullptr) != GetCurrentThreadId()) {
        // Controls belong to the window's thread: hand the names over and return.
        CLockGuard guard(m_deferredLock);
        m_deferred.push_back(CString(names));
        if (!m_deferredPosted) m_deferredPosted = PostMessage(WM_SKINVIEW_DEFERRED_UPDATE) != FALSE;
        return;
    }
    if (!names || !*names) {
        RefreshAll();
    } else {
        RefreshNamed(CString(names));
    }
}

void CSkinDialogEx::RunDeferredUpdates() {
    std::vector<CString> names;
    {
        CLockGuard guard(m_deferredLock);
        names.swap(m_deferred);
        m_deferredPosted = false;
    }
    for (const CString& list : names) UpdateUI(list);
}

namespace {
// Every control of a group: the enabled flag from the table when it differs,
// then the control's value.
template <typename Controls, typename Refresh>
void RefreshGroup(ICommandExecutive* exec, const Controls& controls, Refresh refresh) {
    for (const auto& control : controls) {
        if (control->m_hWnd) {
            const bool enabled = exec->IsEnabled(control->m_strName) != FALSE;
            if (enabled != control->IsWindowEnabled()) control->EnableWindow(enabled);
        }
        refresh(control->m_strName);
    }
}

template <typename Controls>
void EnableAllNamed(const Controls& controls, const CString& name, BOOL enabled) {
    for (const auto& control : controls)
        if (control->m_hWnd && control->m_strName.CompareNoCase(name) == 0) control->EnableWindow(enabled);
}
}  // namespace

void CSkinDialogEx::RefreshAll() {
    auto refresh = [this](const CString& name) { RefreshControl(name); };
    // Buttons, sliders, combo boxes, progress bars, labels, edits; list boxes
    // keep no state in the table.
    RefreshGroup(m_pCmdExec, m_buttons, refresh);
    RefreshGroup(m_pCmdExec, m_sliders, refresh);
    RefreshGroup(m_pCmdExec, m_comboBoxes, refresh);
    RefreshGroup(m_pCmdExec, m_progresses, refresh);
    RefreshGroup(m_pCmdExec, m_labels, refresh);
    for (const auto& edit : m_edits) {
        // An edit that changes state is also made read-only or writable.
        if (edit->m_hWnd) {
            const bool enabled = m_pCmdExec->IsEnabled(edit->m_strName) != FALSE;
            if (enabled != edit->IsWindowEnabled()) {
                edit->EnableWindow(enabled);
                edit->SetReadOnly(!enabled);
            }
        }
        refresh(edit->m_strName);
    }
    std::vector<IVantorAppModuleView*> views = m_appViews;
    for (IVantorAppModuleView* view : views) view->Update(nullptr, 0);
}

void CSkinDialogEx::RefreshNamed(CString names) {
    const CString whole = names;
    while (!names.IsEmpty()) {
        CString name = PopCommaToken(names);
        const BOOL enabled = m_pCmdExec->IsEnabled(name);
        EnableButton(name, enabled);
        EnableSlider(name, enabled);
        EnableAllNamed(m_comboBoxes, name, enabled);
        EnableAllNamed(m_progresses, name, enabled);
        EnableAllNamed(m_labels, name, enabled);
        for (const auto& edit : m_edits)  // edits keep their enabled state and only lock
            if (edit->m_hWnd && edit->m_strName.CompareNoCase(name) == 0) edit->SetReadOnly(!enabled);
        RefreshControl(name);
        std::vector<IVantorAppModuleView*> views = m_appViews;
        for (IVantorAppModuleView* view : views) view->Update(nullptr, reinterpret_cast<UINT_PTR>(whole.GetString()));
        UpdateViewByName(name);
    }
}

void CSkinDialogEx::RefreshControl(LPCWSTR name) {
    if (!m_pCmdExec || !name) return;
    const int v = static_cast<int>(m_pCmdExec->GetValue(name, 0));
    if (CSkinButton* button = FindButton(name)) {
        if (v != button->m_nLastValue) {
            RefreshButton(*button, v);
            return;
        }
    }
    if (CSkinSlider* slider = FindSlider(name)) {
        if (slider->m_hWnd && slider->GetPos() != v) {
            slider->SetPos(v);
            slider->Invalidate(TRUE);
        }
        return;
    }
    if (CSkinComboBox* combo = FindComboBox(name)) {
        if (combo->GetCurSel() != v) {
            combo->SetCurSel(v);
            if (combo->m_hWnd) combo->Invalidate(TRUE);
        }
        return;
    }
    if (CSkinProgress* bar = FindProgress(name)) {
        const int marker = static_cast<short>(HIWORD(static_cast<DWORD>(v)));
        const INT_PTR limit = m_pCmdExec->GetValue(name, 1);
        bar->SetPosLimit(marker != 0 ? static_cast<UINT>(marker) : static_cast<UINT>(limit));
        bar->SetPos(LOWORD(static_cast<DWORD>(v)));
        if (bar->m_hWnd) bar->Invalidate(TRUE);
        return;
    }
    const INT_PTR address = m_pCmdExec->GetValue(name, CMD_VALUE_TEXT);
    if (address == 0 || address == -1) return;
    const CString text(reinterpret_cast<LPCWSTR>(address));
    for (const auto& label : m_labels) {
        if (label->m_strName.CompareNoCase(name) != 0) continue;
        if (label->GetText().CompareNoCase(text) != 0) label->SetText(text);
    }
    for (const auto& edit : m_edits) {
        if (!edit->m_hWnd || edit->m_strName.CompareNoCase(name) != 0) continue;
        if (edit->GetWindowText().CompareNoCase(text) != 0) edit->SetWindowText(text);
    }
}

void CSkinDialogEx::RefreshButton(CSkinButton& button, int v) {
    if (!button.m_strImageEnum.IsEmpty()) {
        CString images[4];
        const int count = button.m_bImageGroup ? 4 : 1;
        for (int i = 0; i < count; ++i) GetEnumString(images[i], button.m_strImageEnum, v + i);
        SetButtonImages(button.m_strName, images[0], images[1], images[2], images[3]);
    } else {
        button.SetCheck(v == 1 ? 1 : 0);
    }
    if (!button.m_strTipEnum.IsEmpty()) {
        CString tip;
        GetEnumString(tip, button.m_strTipEnum, v);
        if (!tip.IsEmpty()) {
            TranslateString(tip, nullptr);
            tip += GetToolTipExtra(button.m_strName);
            if (m_toolTip.m_hWnd && button.m_hWnd) m_toolTip.UpdateTipText(tip, button.m_hWnd);
        }
    }
    if (!button.m_strTextEnum.IsEmpty()) {
        CString caption;
        GetEnumString(caption, button.m_strTextEnum, v);
        if (!caption.IsEmpty()) {
            TranslateString(caption, nullptr);
            if (button.m_hWnd) button.SetWindowText(caption);
        }
    }
    button.m_nLastValue = v;
}

void CSkinDialogEx::UpdateViewByName(LPCWSTR name) {
    if (!name || !*name || !m_pCmdExec) return;
    if (m_strSkinSection.CompareNoCase(name) == 0 && m_hWnd) {
        const int show = static_cast<int>(m_pCmdExec->GetValue(name, 0));
        ShowWindow(show);
        EnableWindow(m_pCmdExec->IsEnabled(name));
        if (show == SW_SHOW) SetForegroundWindow(m_hWnd);
    }
    std::vector<IVantorAppModuleView*> views = m_appViews;
    for (IVantorAppModuleView* view : views) {
        wchar_t viewName[128] = {};
        if (FAILED(view->GetName(viewName, 128))) continue;
        if (CompareStringOrdinal(viewName, -1, name, -1, TRUE) == CSTR_EQUAL) {
            view->Update(nullptr, 0);
            break;
        }
    }
}

// ---- app views ----

void CSkinDialogEx::LoadAppViews() {
    if (!m_pUICtrl) return;
    DestroyAppViews();
    CIniReader ini(g_skinIniPath);
    const CString section = m_strSkinSection + L"/APPVIEWS";
    for (int n = 1;; ++n) {
        CString key;
        key.Format(L"%d", n);
        CString value;
        ini.GetString(value, section, key);
        if (value.IsEmpty()) break;
        CString name = PopCommaToken(value);
        CRect rect;
        ParseRect(rect, value);
        IVantorAppModuleView* view = nullptr;
        if (SUCCEEDED(m_pUICtrl->CreateView(name, m_hWnd, &rect, value, &view)) && view) m_appViews.push_back(view);
    }
}

void CSkinDialogEx::DestroyAppViews() {
    std::vector<IVantorAppModuleView*> views;
    views.swap(m_appViews);
    if (!m_pUICtrl) return;
    for (IVantorAppModuleView* view : views) m_pUICtrl->DestroyView(view);
}

// ---- window ----

void CSkinDialogEx::OnDestroyView() {
    if (m_pUICtrl) m_pUICtrl->DetachView(this);
    DestroySkinControls();
    DestroyAppViews();
}

LRESULT CSkinDialogEx::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (!m_appViews.empty()) {
        std::vector<IVantorAppModuleView*> views = m_appViews;
        for (IVantorAppModuleView* view : views) view->OnParentMessage(m_hWnd, msg, wp, lp);
    }
    switch (msg) {
    case WM_NOTIFY:
        if (LRESULT handled = nsSkin::SkinSB_ParentWndProc(m_hWnd, msg, wp, lp)) return handled;
        break;
    case WM_GETMINMAXINFO:
        if (m_nWindowType == 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            const CSize minimum = Geometry().MinimumSize();
            info->ptMinTrackSize.x = minimum.cx;
            info->ptMinTrackSize.y = minimum.cy;
        }
        return Default();
    case WM_LBUTTONUP:
        if (m_pCmdExec) {
            SCommandParam param = ParamFrom(m_hWnd);
            m_pCmdExec->Execute(m_strSkinSection, 0, &param);
        }
        break;
    case WM_SKINVIEW_EVENT:
        return OnSkinViewEvent(wp, lp);
    case WM_SKINVIEW_DEFERRED_UPDATE:
        RunDeferredUpdates();
        return 0;
    case WM_DESTROY:
        OnDestroyView();
        break;
    case WM_SIZE: {
        LRESULT r = nsSkin::CSkinDialog::WindowProc(msg, wp, lp);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return r;
    }
    default:
        break;
    }
    return nsSkin::CSkinDialog::WindowProc(msg, wp, lp);
}
