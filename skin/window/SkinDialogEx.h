// CSkinDialogEx: a skinned dialog as a view of the module. The host and the
// module reach it through IVantorAppModuleView and IUIOperation; its control
// events become named commands of the owner module's ICommandExecutive, and
// refreshes pull the controls' states back from that executive by name. It also
// builds the child views its skin section lists under "/APPVIEWS" and relays its
// own messages to them; a child view deleted by someone else (a host it was
// handed to) leaves that list as it goes.
//
// The owner (the module object, a dialog, or the view's own Destroy) owns the
// object; the four interface pointers are borrowed. Windows and controls are
// used on the user-interface thread; UpdateUI may be called from any thread and
// is carried over to the window's thread.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/HostInterfaces.h"
#include "core/ModuleInterfaces.h"
#include "framework/Lock.h"
#include "skin/window/SkinDialog.h"

namespace nsSkin {
class CSkinButton;
class CSkinComboBox;
class CSkinEdit;
class CSkinLabel;
class CSkinProgress;
class CSkinSlider;
}  // namespace nsSkin

class CSkinDialogEx : public nsSkin::CSkinDialog, public IUIOperation, public IVantorAppModuleView {
public:
    // The view follows its parent's size (generic child views).
    CSkinDialogEx();
    // Template-based frames keep the size and place their creator gives them.
    CSkinDialogEx(UINT templateId, HWND parent);
    ~CSkinDialogEx() override;

    // Set-up, before the window exists.
    void SetCommandExecutive(ICommandExecutive* exec) { m_pCmdExec = exec; }
    void SetUICtrl(IVantorAppModuleUICtrl* uiCtrl) { m_pUICtrl = uiCtrl; }
    void SetSettings(IAppSettings* settings) { m_pSettings = settings; }
    void SetLanguage(IAppLanguage* language) { m_pLanguage = language; }
    void SetSkinName(LPCWSTR name) {
        if (name) m_strSkinSection = name;
    }
    // Where the creator asked the view to be (its parent's client coordinates),
    // kept also when the window is made later; NULL asks for no place.
    void SetViewRect(const RECT* rect) {
        m_bHasViewRect = rect != nullptr;
        m_rcView = rect ? *rect : RECT{};
    }
    bool HasViewRect() const { return m_bHasViewRect && !::IsRectEmpty(&m_rcView); }
    const RECT& ViewRect() const { return m_rcView; }

    // Creation.
    virtual BOOL CreateInParent(const RECT* rect, HWND parent, LPCWSTR params, UINT templateId);
    virtual void SetupSkin(LPCWSTR section);
    // Derived dialogs handle their own control names here and fall back to this
    // one, which knows the window commands "<target>.<action>".
    virtual BOOL OnSkinCommand(LPCWSTR name);
    virtual BOOL OnSkinSlider(LPCWSTR name, int code, int pos);
    virtual CString GetLocalizedString(LPCWSTR text, LPCWSTR section);
    virtual LPWSTR TranslateBuffer(LPWSTR buffer, LPCWSTR key);

    BOOL OnInitDialog() override;
    // SetupSkin loads the skin when there are settings to find it by.
    bool LoadsSkinAtInit() const override { return m_pSettings == nullptr; }
    void OnOK() override {}
    void OnCancel() override {}

    // Named events of the skinned controls.
    void OnProgressEvent(CString name, int pos) override;
    void OnButtonEvent(CString name) override;
    void OnSliderEvent(CString name, int code, int pos) override;
    void OnComboBoxEvent(LPCWSTR name, int index, CString text) override;
    void OnTextChanged(LPCWSTR name, LPCWSTR text) override;
    int ReloadTexts(LPCWSTR section) override;
    void TranslateString(CString& text, LPCWSTR key) override;

    // A box centred on this dialog, captioned caption or the host's "AppName"
    // (the module's own name when the host has none), both translated.
    int ShowMessageBox(LPCWSTR text, UINT type, LPCWSTR caption, LPCWSTR key);
    // Tests answer message boxes through this hook; NULL shows the real box.
    using MessageBoxHook = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
    static void SetMessageBoxHook(MessageBoxHook hook);
    // Whether the last SetupSkin found its skin file.
    bool SkinFound() const { return m_bSkinFound; }

    // IVantorAppModuleView
    LRESULT STDMETHODCALLTYPE OnParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) override;
    HRESULT STDMETHODCALLTYPE Update(IVantorAppModuleView* sender, UINT_PTR what) override;
    HWND STDMETHODCALLTYPE GetHwnd() override { return m_hWnd; }
    HRESULT STDMETHODCALLTYPE GetName(LPWSTR buffer, int size) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;

    // IUIOperation
    void STDMETHODCALLTYPE UpdateUI(LPCWSTR names) override;
    void STDMETHODCALLTYPE ReservedOperation() override {}
    INT_PTR STDMETHODCALLTYPE ReservedQuery(INT_PTR) override { return 0; }

    // Controls by name (ignoring case), first match; NULL for none or NULL.
    nsSkin::CSkinButton* FindButton(LPCWSTR name) const;
    nsSkin::CSkinProgress* FindProgress(LPCWSTR name) const;
    nsSkin::CSkinLabel* FindLabel(LPCWSTR name) const;
    nsSkin::CSkinSlider* FindSlider(LPCWSTR name) const;
    nsSkin::CSkinEdit* FindEdit(LPCWSTR name) const;
    nsSkin::CSkinComboBox* FindComboBox(LPCWSTR name) const;
    CWnd* FindSkinControl(LPCWSTR name) const;

    void RefreshControl(LPCWSTR name);
    void UpdateViewByName(LPCWSTR name);
    void LoadAppViews();
    void DestroyAppViews();
    // view leaves the app-view list without being destroyed.
    void ForgetAppView(IVantorAppModuleView* view);
    // Calls f with each app view, skipping one that left the list meanwhile (a
    // view that f made go).
    template <class F>
    void ForEachAppView(F f) {
        const std::vector<IVantorAppModuleView*> views = m_appViews;
        for (IVantorAppModuleView* view : views)
            if (std::find(m_appViews.begin(), m_appViews.end(), view) != m_appViews.end()) f(view);
    }
    const std::vector<IVantorAppModuleView*>& AppViews() const { return m_appViews; }

    // The token up to the first comma, unchanged; text keeps the trimmed rest.
    static CString PopCommaToken(CString& text);

    const RECT& InitSize() const { return m_rcInitSize; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnEraseBkgnd(HDC dc) { return nsSkin::CSkinDialog::OnEraseBkgnd(dc); }
    LRESULT OnSkinViewEvent(WPARAM event, LPARAM name);
    void ExecuteNamed(LPCWSTR name, int code, SCommandParam& param);
    // A command parameter that names the sender and nothing else.
    static SCommandParam ParamFrom(HWND sender) {
        SCommandParam param = {};
        param.m_hSender = sender;
        return param;
    }
    // The skin folder as the host's settings give it; empty when unknown.
    CString ResolveSkinFolder();

    ICommandExecutive* m_pCmdExec = nullptr;
    IVantorAppModuleUICtrl* m_pUICtrl = nullptr;
    IAppSettings* m_pSettings = nullptr;
    IAppLanguage* m_pLanguage = nullptr;
    std::vector<IVantorAppModuleView*> m_appViews;
    BOOL m_bFitParent = FALSE;
    bool m_bSkinFound = false;
    RECT m_rcAnchor = {};
    RECT m_rcInitSize = {};
    RECT m_rcView = {};
    bool m_bHasViewRect = false;

private:
    // Unlinks this view from the frame whose app-view list holds it.
    void LeaveFrame();
    void OnDestroyView();
    void RefreshAll();
    void RefreshNamed(CString names);
    void RunDeferredUpdates();
    void RefreshButton(nsSkin::CSkinButton& button, int v);
    static int ShowMessageBoxHook(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

    CSkinDialogEx* m_pFrame = nullptr;  // the frame whose app-view list holds this view

    // Names handed to UpdateUI on another thread, waiting for the window's thread.
    CCriticalSection m_deferredLock;
    std::vector<CString> m_deferred;
    bool m_deferredPosted = false;
};

// Private message through which UpdateUI calls from other threads reach the window.
constexpr UINT WM_SKINVIEW_DEFERRED_UPDATE = WM_APP + 2010;
