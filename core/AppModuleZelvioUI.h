// CAppModuleZelvioUI, the library's second module object, made through the editing
// module's IAppModuleAdaptor: it gives the host's other parts the shared editing
// record through IZelvioUI.
//
// The host owns the object until its one Release. User-interface thread only.
#pragma once

#include <windows.h>

#include "core/AppModuleBase.h"
#include "core/ModuleInterfaces.h"

class CAppModuleZelvioUI
    : public IInterface<IZelvioUI, CVantorAppModuleBase, CAppModuleZelvioUI, &IID_IZelvioUI> {
public:
    CAppModuleZelvioUI() = default;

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
