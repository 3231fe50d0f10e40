// The base classes shared by the library's two module objects: the life cycle
// with the host pointer and module id, the view list with the UI-control part, and
// the template that adds one GUID-answered interface to a base.
//
// The host owns every object of these classes until its one Release, which
// deletes it. Used on the host's user-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ModuleInterfaces.h"

class CVantorAppModuleBase : public IVantorAppModule {
public:
    CVantorAppModuleBase() = default;
    CVantorAppModuleBase(const CVantorAppModuleBase&) = delete;
    CVantorAppModuleBase& operator=(const CVantorAppModuleBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetHost(IVantorAppHost* host) override;
    HRESULT STDMETHODCALLTYPE SetModuleID(REFGUID moduleId) override;
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved7(INT_PTR) override { return 0; }

    IVantorAppHost* GetHost() const { return m_pHost; }
    const GUID& GetModuleId() const { return m_moduleId; }

    // The interface iid of the host module moduleId. E_POINTER without a host, or
    // when the host answers success without a module; the host's failures as they are.
    HRESULT QueryHostInterface(REFGUID moduleId, REFIID iid, void** object) const;

    // Typed form: NULL when the service is absent.
    template <class I>
    I* FindHostService(REFGUID moduleId, REFIID iid) const {
        void* object = nullptr;
        if (FAILED(QueryHostInterface(moduleId, iid, &object))) return nullptr;
        return static_cast<I*>(object);
    }

protected:
    IVantorAppHost* m_pHost = nullptr;
    GUID m_moduleId = GUID_NULL;
};

class CVantorAppModuleBaseEx : public CVantorAppModuleBase, public IVantorAppModuleUICtrl {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return CVantorAppModuleBase::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CVantorAppModuleBase::Release(); }

    // Registers the view the caller already holds in *view.
    HRESULT STDMETHODCALLTYPE CreateView(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params,
                                         IVantorAppModuleView** view) override;
    HRESULT STDMETHODCALLTYPE DestroyView(IVantorAppModuleView* view) override;
    HRESULT STDMETHODCALLTYPE BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) override;
    HRESULT STDMETHODCALLTYPE AttachView(IVantorAppModuleView*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DetachView(IVantorAppModuleView* view) override;

    const std::vector<IVantorAppModuleView*>& Views() const { return m_views; }

protected:
    void RegisterView(IVantorAppModuleView* view) { m_views.push_back(view); }

    std::vector<IVantorAppModuleView*> m_views;  // insertion order kept; not owned
};

// Base plus Interface, answered for *iid; everything else goes to the base.
template <class Interface, class Base, class Impl, const GUID* iid>
class IInterface : public Base, public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID requested, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualGUID(requested, *iid)) {
            *object = static_cast<Interface*>(static_cast<Impl*>(this));
            return S_OK;
        }
        return Base::QueryInterface(requested, object);
    }
};
