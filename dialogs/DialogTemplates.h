// The class templates that bind a skinned view frame to the module's command
// table: CDialogCmdExecT (the setters a dialog uses, through the module object
// behind its owner executive), CSkinDialogInfo (every module dialog's base: label
// texts mirrored into the table), CSkinDialogChildT (the generic child panel),
// and CreateSkinView, which builds any skinned child view inside a host window
// and hands it to the host.
//
// The module object is reached through IDialogModule only. A dialog made by
// CreateSkinView belongs to whoever receives it (its view's Destroy deletes it);
// the module object is borrowed. User-interface thread only.
#pragma once

#include <windows.h>

#include <new>

#include "core/DialogModule.h"
#include "core/Guids.h"
#include "res/ResourceIds.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/window/SkinDialogEx.h"

template <class Dialog, class Module = IDialogModule>
class CDialogCmdExecT {
public:
    explicit CDialogCmdExecT(ICommandExecutive** ppCmdExec) : m_ppCmdExec(ppCmdExec) {}

    // The module object behind the owner executive; NULL without one, or when the
    // executive belongs to another object.
    Module* GetModule() {
        if (!m_pModule && m_ppCmdExec && *m_ppCmdExec) m_pModule = dynamic_cast<Module*>(*m_ppCmdExec);
        return m_pModule;
    }

    INT_PTR GetValue(LPCWSTR name, int kind) {
        Module* module = GetModule();
        return module ? module->CommandExecutive()->GetValue(name, kind) : -1;
    }

    void SetEnabled(LPCWSTR name, BOOL enabled, BOOL updateUI, BOOL notify) {
        Module* module = GetModule();
        if (!module) return;
        module->SetEnabled(name, enabled, notify);
        if (updateUI) Self().UpdateUI(name);
    }

    BOOL SetValue(LPCWSTR name, int value, BOOL updateUI, BOOL notify) {
        Module* module = GetModule();
        if (!module) return FALSE;
        BOOL stored = module->SetValue(name, value, notify);
        if (updateUI) Self().UpdateUI(name);
        return stored;
    }

    // Every label's entry takes the label's current text (first emptied, so the
    // label sees a change), each step refreshed.
    void InitLabelTexts() {
        Module* module = GetModule();
        if (!module) return;
        for (const auto& label : Self().m_labels) {
            const CString text = label->GetText();
            module->SetText(label->m_strName, L"", FALSE);
            Self().UpdateUI(label->m_strName);
            module->SetText(label->m_strName, text, FALSE);
            Self().UpdateUI(label->m_strName);
        }
    }

protected:
    Dialog& Self() { return static_cast<Dialog&>(*this); }

    ICommandExecutive** m_ppCmdExec = nullptr;
    Module* m_pModule = nullptr;
};

template <class Base, class Module = IDialogModule>
class CSkinDialogInfo : public Base, public CDialogCmdExecT<CSkinDialogInfo<Base, Module>, Module> {
    using CmdExec = CDialogCmdExecT<CSkinDialogInfo<Base, Module>, Module>;

public:
    CSkinDialogInfo() : CmdExec(&this->m_pCmdExec) {}
    CSkinDialogInfo(UINT templateId, HWND parent) : Base(templateId, parent), CmdExec(&this->m_pCmdExec) {}

    BOOL OnInitDialog() override {
        Base::OnInitDialog();
        this->GetModule();
        this->InitLabelTexts();
        return TRUE;
    }

    int ReloadTexts(LPCWSTR section) override {
        Base::ReloadTexts(section);
        if (Module* module = this->GetModule()) {
            for (const auto& label : this->m_labels) module->SetText(label->m_strName, label->GetText(), FALSE);
        }
        this->UpdateUI(L"");
        return 1;
    }

    // The labels in the dialog's label order, for the mix-in.
    using Base::m_labels;
};

template <class Base, class Module = IDialogModule>
class CSkinDialogChildT : public CSkinDialogInfo<Base, Module> {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // A child panel never drags like a top-level skinned window.
        if (msg == WM_LBUTTONDOWN) return this->Default();
        return CSkinDialogInfo<Base, Module>::WindowProc(msg, wp, lp);
    }
};

using CSkinChildPanel = CSkinDialogChildT<CSkinDialogEx>;

// Hands a view to the host main module's view control; nothing happens when the
// host has none.
inline void AttachViewToHost(IDialogModule& module, IVantorAppModuleView* view) {
    auto* uiCtrl = module.HostService<IVantorAppModuleUICtrl>(CLSID_HostMainModule, IID_IVantorAppModuleUICtrl);
    if (uiCtrl && view) uiCtrl->AttachView(view);
}

// What every module dialog is given before its window exists: the host's
// settings and language, the module's executive and view control.
template <class T>
void GiveModuleServices(IDialogModule& module, T& dialog) {
    dialog.SetSettings(module.HostService<IAppSettings>(CLSID_HostServicesModule, IID_IAppSettings));
    dialog.SetLanguage(module.HostService<IAppLanguage>(CLSID_HostServicesModule, IID_IAppLanguage));
    dialog.SetCommandExecutive(module.CommandExecutive());
    dialog.SetUICtrl(module.ViewControl());
}

// How CreateSkinView builds a view.
struct SSkinViewArgs {
    LPCWSTR skinName = L"";        // the view's skin section and name
    HWND parent = nullptr;         // required
    const RECT* rect = nullptr;    // where the window goes, in parent's client coordinates
    LPCWSTR params = L"";          // handed to the window's creation
    UINT templateId = IDD_CHILD_PANEL;
    bool createLater = false;      // build the object only; its owner makes the window
    bool attachToHost = false;     // hand the made view to the host main module
};

// The arguments of a dialog's sub-view: built at once inside parent from
// templateId at rect, and handed to the host.
inline SSkinViewArgs SubViewArgs(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params, UINT templateId) {
    SSkinViewArgs args;
    args.skinName = name;
    args.parent = parent;
    args.rect = rect;
    args.params = params;
    args.templateId = templateId;
    args.attachToHost = true;
    return args;
}

// Makes the window of a view built by CreateSkinView (with createLater) from
// args.templateId at args.rect, and hands the view to the host when
// args.attachToHost; false when the window cannot be made.
template <class T>
bool CreateSkinViewWindow(IDialogModule& module, const SSkinViewArgs& args, T& built) {
    if (!built.CreateInParent(args.rect, args.parent, args.params, args.templateId)) return false;
    if (args.attachToHost) AttachViewToHost(module, &built);
    return true;
}

// Builds a skinned view of type T for module: the host's settings and language,
// the module's executive and view control, the skin name as its section; the
// window from args.templateId at args.rect unless args.createLater. A window that
// cannot be made is a failure: nothing is kept and E_FAIL is returned.
template <class T>
HRESULT CreateSkinView(IDialogModule& module, const SSkinViewArgs& args, T** dialog,
                       IVantorAppModuleView** view = nullptr) {
    if (dialog) *dialog = nullptr;
    if (view) *view = nullptr;
    if (!args.parent) return E_INVALIDARG;
    T* built = new (std::nothrow) T();
    if (!built) return E_OUTOFMEMORY;
    GiveModuleServices(module, *built);
    built->SetSkinName(args.skinName);
    built->SetViewRect(args.rect);
    if (!args.createLater && !CreateSkinViewWindow(module, args, *built)) {
        delete built;
        return E_FAIL;
    }
    if (dialog) *dialog = built;
    if (view) *view = built;
    return S_OK;
}
