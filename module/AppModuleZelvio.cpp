#include "module/AppModuleZelvio.h"

#include <new>

#include "module/AppModuleZelvioUI.h"
#include "framework/NoThrow.h"
#include "media/MediaInfoLib.h"

namespace {
int g_liveModules = 0;  // initialised module objects; user-interface thread only
}  // namespace

void CAppModuleZelvio::CountLive(bool live) {
    if (live == m_bLive) return;
    m_bLive = live;
    g_liveModules += live ? 1 : -1;
    if (g_liveModules == 0) {
        if (IModuleUiHooks* hooks = GetModuleUiHooks()) hooks->FreeSharedSkin();
    }
}

CAppModuleZelvio::~CAppModuleZelvio() {
    delete m_pMergeDlg.Release();
    delete m_pSlideshowDlg.Release();
    // The ringtone dialog's modal run ends only after its conversion worker has
    // stopped, so once the host may release the module no worker can still use it.
    delete m_pMakeRingDlg.Release();
    CountLive(false);
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_ICommandExecutive)) {
        *object = static_cast<ICommandExecutive*>(this);
        return S_OK;
    }
    if (IsEqualGUID(iid, IID_IAppModuleAdaptor)) {
        *object = static_cast<IAppModuleAdaptor*>(this);
        return S_OK;
    }
    return IInterface::QueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE CAppModuleZelvio::Release() {
    delete this;
    return 0;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::Initialize() {
    IAppSettings* settings = FindHostService<IAppSettings>(CLSID_HostServicesModule, IID_IAppSettings);
    IModuleUiHooks* hooks = GetModuleUiHooks();
    if (settings && hooks) hooks->LoadItemSkin(settings);
    CountLive(true);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::Uninitialize() {
    if (IModuleUiHooks* hooks = GetModuleUiHooks()) hooks->FreeItemSkin();
    CountLive(false);
    // What the media layer keeps for the whole process (the shared MediaInfo
    // library) goes too; whatever still needs it loads it again.
    ReleaseSharedMediaInfo();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::Reserved9(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateView(LPCWSTR name, HWND parent, const RECT* rect,
                                                       LPCWSTR params, IVantorAppModuleView** view) {
    if (!name || !parent || !rect) return E_INVALIDARG;
    // Without an out-pointer a built view would belong to nobody.
    if (!view) return E_POINTER;
    IVantorAppModuleView* built = nullptr;
    if (IModuleUiHooks* hooks = GetModuleUiHooks()) {
        if (FAILED(hooks->BuildView(*this, name, parent, *rect, params, &built))) built = nullptr;
    }
    if (!built) return E_POINTER;
    HRESULT hr = CallNoThrow([&] {
        RegisterView(built);
        return S_OK;
    });
    if (FAILED(hr)) {
        built->Destroy();  // never handed out, so nobody else would free it
        return hr;
    }
    *view = built;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateModule(GUID moduleId, IVantorAppModule** module) {
    if (!IsEqualGUID(moduleId, CLSID_ZelvioUIModule)) return E_INVALIDARG;
    if (!module) return E_POINTER;
    *module = new (std::nothrow) CAppModuleZelvioUI();
    return *module ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::GetModuleIDs(GUID* ids, int* count) {
    if (!ids || !count || *count < 2) return E_INVALIDARG;
    *count = 1;
    ids[0] = CLSID_ZelvioUIModule;
    return S_OK;
}

void CAppModuleZelvio::NotifyMergeDlgClose(BOOL created, int itemId) {
    ICommandExecutive* host = FindHostService<ICommandExecutive>(CLSID_HostMainModule, IID_ICommandExecutive);
    if (!host) return;
    SCommandParam param = {};
    param.m_value = created;
    param.m_data = itemId;
    host->Execute(L"OnMergeDlgClose", 0, &param);
}

void CAppModuleZelvio::UpdateViews(LPCWSTR names) {
    // The dialogs are called after the table lock is released: TakePending copies
    // and clears the list in one locked step.
    CString list = names ? CString(names) : TakePending();
    if (m_pEffectsDlg.Live()) m_pEffectsDlg->RefreshFromTable(list);
    if (m_pClipDlg.Live()) m_pClipDlg->RefreshFromTable(list);
}

namespace {
// Makes the dialog of slot once, through make (one of the UI hooks' makers).
template <class Make>
HRESULT MakeOnce(CDialogSlot<IMediaListDialog>& slot, Make make) {
    if (slot) return S_OK;
    IModuleUiHooks* hooks = GetModuleUiHooks();
    IMediaListDialog* dialog = nullptr;
    HRESULT hr = hooks ? make(*hooks, &dialog) : E_NOTIMPL;
    if (FAILED(hr)) return hr;
    slot.Set(dialog);
    return dialog ? S_OK : E_POINTER;
}
}  // namespace

HRESULT CAppModuleZelvio::CreateMergeDialog() {
    return MakeOnce(m_pMergeDlg, [this](IModuleUiHooks& hooks, IMediaListDialog** dialog) {
        return hooks.CreateMergeDialog(*this, dialog);
    });
}

HRESULT CAppModuleZelvio::CreateSlideshowDialog() {
    return MakeOnce(m_pSlideshowDlg, [this](IModuleUiHooks& hooks, IMediaListDialog** dialog) {
        return hooks.CreateSlideshowDialog(*this, dialog);
    });
}
