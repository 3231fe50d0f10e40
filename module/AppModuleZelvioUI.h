// CAppModuleZelvioUI, the library's second module object, made through the editing
// module's IAppModuleAdaptor. Initialize finds the editing module's IZelvio and the
// host's item receiver through the host and has IZelvio create one SEditingInfo
// that the host's other parts share through IZelvioUI; it also starts the
// COM-server loader, which Uninitialize sweeps and removes with the record.
//
// The host owns the object until its one Release; the object owns the record.
// Host interfaces are held without counting. User-interface thread only.
#pragma once

#include <windows.h>

#include "core/AppModuleBase.h"
#include "core/ModuleInterfaces.h"

class CAppModuleZelvioUI
    : public IInterface<IZelvioUI, CVantorAppModuleBase, CAppModuleZelvioUI, &IID_IZelvioUI> {
public:
    CAppModuleZelvioUI() = default;
    // Frees the record too when the host released the object without Uninitialize.
    ~CAppModuleZelvioUI() override;

    // IVantorAppModule: E_POINTER when a required host service is missing.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    // IZelvioUI
    SEditingInfo* STDMETHODCALLTYPE GetEditingInfo() override { return m_pEditingInfo; }
    HRESULT STDMETHODCALLTYPE Reserved1(INT_PTR, INT_PTR, INT_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved2(INT_PTR) override { return E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE Reserved3(INT_PTR, INT_PTR, INT_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4(INT_PTR) override { return E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE SubmitItemList(const std::vector<int>& ids) override;
    HRESULT STDMETHODCALLTYPE SubmitItems(const int* ids, int count) override;
    HRESULT STDMETHODCALLTYPE Reserved7(INT_PTR, INT_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveItem(int id) override;
    HRESULT STDMETHODCALLTYPE ClearItems() override;

private:
    IAppVariables* m_pVariables = nullptr;
    SEditingInfo* m_pEditingInfo = nullptr;  // owned
    IEditingItemsReceiver* m_pReceiver = nullptr;
    IZelvio* m_pZelvio = nullptr;
    IReservedHostService* m_pReserved = nullptr;
};
