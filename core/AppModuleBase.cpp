/*
 * Ties a module to its host and keeps the list of its views. SetHost has to come before a host
 * lookup, since QueryHostInterface fails with E_POINTER until the pointer is stored; DetachView
 * takes that way to the host's main module. CreateView, DestroyView and BroadcastUpdate work on
 * the shared m_views instead, without asking the host.
 */
#include "core/AppModuleBase.h"

#include <algorithm>

#include "framework/NoThrow.h"

HRESULT STDMETHODCALLTYPE CVantorAppModuleBase::QueryInterface(REFIID, void** object) {
    if (!object) return E_POINTER;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CVantorAppModuleBase::Release() {
    delete this;
    return 0;
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBase::SetHost(IVantorAppHost* host) {
    m_pHost = host;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBase::SetModuleID(REFGUID moduleId) {
    m_moduleId = moduleId;
    return S_OK;
}

HRESULT CVantorAppModuleBase::QueryHostInterface(REFGUID moduleId, REFIID iid, void** object) const {
    if (!object) return E_POINTER;
    if (!m_pHost) return E_POINTER;
    IUnknown* module = nullptr;
    HRESULT hr = m_pHost->GetModule(moduleId, &module);
    if (FAILED(hr)) return hr;
    if (!module) return E_POINTER;
    return module->QueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBaseEx::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IVantorAppModuleUICtrl)) {
        *object = static_cast<IVantorAppModuleUICtrl*>(this);
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBaseEx::CreateView(LPCWSTR, HWND, const RECT*, LPCWSTR,
                                                             IVantorAppModuleView** view) {
    if (!view || !*view) return E_POINTER;
    // Growing the view list can throw when memory runs out, and an exception must not cross a COM
    // method.
    return CallNoThrow([&] {
        RegisterView(*view);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBaseEx::DestroyView(IVantorAppModuleView* view) {
    if (!view) return E_INVALIDARG;
    // Compares pointers only, so an unregistered view is refused without a call on it.
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return E_INVALIDARG;
    // Leaves the list before Destroy runs, so a broadcast made from within Destroy no longer
    // reaches this view.
    m_views.erase(it);
    view->Destroy();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBaseEx::BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) {
    // Indexed walk of the live list: a view that destroys another view while it
    // updates leaves no dangling pointer behind.
    for (size_t i = 0; i < m_views.size(); ++i) {
        IVantorAppModuleView* view = m_views[i];
        if (view && view != sender) view->Update(sender, static_cast<UINT_PTR>(what));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CVantorAppModuleBaseEx::DetachView(IVantorAppModuleView* view) {
    IVantorAppModuleUICtrl* hostViews =
        FindHostService<IVantorAppModuleUICtrl>(CLSID_HostMainModule, IID_IVantorAppModuleUICtrl);
    if (!hostViews) return E_POINTER;
    // The lookup may return this very object; forwarding to it would call this method again
    // without end.
    if (hostViews == static_cast<IVantorAppModuleUICtrl*>(this)) return S_OK;
    return hostViews->DetachView(view);
}
