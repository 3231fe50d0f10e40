// CSkinDialogEx's refresh from the command table: every control or the named
// ones take their enabled flag and value from the table; refreshes asked for on
// another thread are deferred to the window's own.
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

// Brings the controls in line with the executive's command table, either all of them or those in a
// comma-separated list. UpdateUI is the entry: on the window's thread it refreshes at once, on
// another it queues the list under a lock and posts one message, after which RunDeferredUpdates
// replays the queue. Both kinds of refresh set the enabled state first and then let RefreshControl
// fetch the value by name. They also pass the refresh on to the child views.
void STDMETHODCALLTYPE CSkinDialogEx::UpdateUI(LPCWSTR names) {
    if (!m_pCmdExec || !m_hWnd) return;
    if (GetWindowThreadProcessId(m_hWnd, nullptr) != GetCurrentThreadId()) {
        // Controls belong to the window's thread: hand the names over and return.
        CLockGuard guard(m_deferredLock);
        m_deferred.push_back(CString(names));
        // One message serves the whole queue: while it is pending, further calls only append. If
        // posting fails the flag stays false, so the next call tries again and the names are kept
        // until then.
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
        // The queue is emptied and the flag cleared under one lock, so a name added afterwards
        // posts a new message. The refresh itself runs outside the lock and does not hold up
        // threads that call UpdateUI.
        names.swap(m_deferred);
        m_deferredPosted = false;
    }
    // An empty entry in the queue means a full refresh, just as in a direct call.
    for (const CString& list : names) UpdateUI(list);
}

namespace {
// Every control of a group: the enabled flag from the table when it differs,
// then the control's value.
template <typename Controls, typename Refresh>
void RefreshGroup(ICommandExecutive* exec, const Controls& controls, Refresh refresh) {
    for (const auto& control : controls) {
        // A control without a window has no enabled state to set, but its value is still
        // refreshed.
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
    ForEachAppView([](IVantorAppModuleView* view) { view->Update(nullptr, 0); });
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
        ForEachAppView(
            [&](IVantorAppModuleView* view) { view->Update(nullptr, reinterpret_cast<UINT_PTR>(whole.GetString())); });
        UpdateViewByName(name);
    }
}

void CSkinDialogEx::RefreshControl(LPCWSTR name) {
    if (!m_pCmdExec || !name) return;
    const int v = static_cast<int>(m_pCmdExec->GetValue(name, CMD_VALUE_NUMBER));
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
        const INT_PTR limit = m_pCmdExec->GetValue(name, CMD_VALUE_LIMIT);
        bar->SetPosLimit(marker != 0 ? static_cast<UINT>(marker) : static_cast<UINT>(limit));
        bar->SetPos(LOWORD(static_cast<DWORD>(v)));
        if (bar->m_hWnd) bar->Invalidate(TRUE);
        return;
    }
    const INT_PTR address = m_pCmdExec->GetValue(name, CMD_VALUE_TEXT);
    if (address == 0 || address == -1) return;
    const CString text(reinterpret_cast<LPCWSTR>(address));
    // A text that differs in letter case alone is another text: shown as the table holds it.
    for (const auto& label : m_labels) {
        if (label->m_strName.CompareNoCase(name) != 0) continue;
        if (label->GetText() != text) label->SetText(text);
    }
    for (const auto& edit : m_edits) {
        if (!edit->m_hWnd || edit->m_strName.CompareNoCase(name) != 0) continue;
        if (edit->GetWindowText() != text) edit->SetWindowText(text);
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
            UpdateToolTipText(button.m_hWnd, tip);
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
        const int show = static_cast<int>(m_pCmdExec->GetValue(name, CMD_VALUE_NUMBER));
        ShowWindow(show);
        EnableWindow(m_pCmdExec->IsEnabled(name));
        if (show == SW_SHOW) SetForegroundWindow(m_hWnd);
    }
    bool updated = false;
    ForEachAppView([&](IVantorAppModuleView* view) {
        wchar_t viewName[128] = {};
        if (updated || FAILED(view->GetName(viewName, 128))) return;
        if (EqualNoCase(viewName, name)) {
            view->Update(nullptr, 0);
            updated = true;
        }
    });
}
