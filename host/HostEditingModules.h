// The host modules the editing-UI object connects to: the receiver of the items
// the user chose (CLSID_EditingItemsReceiverModule), which records every call, and
// the reserved host service (CLSID_ReservedHostModule), which the module requires
// and never calls. Owned by the host application object; user-interface thread.
#pragma once

#include <windows.h>

#include <vector>

#include "core/HostInterfaces.h"

struct SReceivedItems {
    std::vector<int> ids;
    bool idsWereNull = false;
    int count = 0;
    SEditingInfo* editing = nullptr;
};

class CHostItemsReceiver : public IEditingItemsReceiver {
public:
    IUnknown* AsUnknown() { return this; }
    const std::vector<SReceivedItems>& Received() const { return m_received; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Records the call; E_INVALIDARG for a negative count or ids missing for a positive one.
    HRESULT STDMETHODCALLTYPE ReceiveItems(const int* ids, int count, SEditingInfo* editing) override;

private:
    std::vector<SReceivedItems> m_received;
};

class CHostReservedModule : public IReservedHostService {
public:
    IUnknown* AsUnknown() { return this; }
    int calls = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved(INT_PTR) override {
        ++calls;
        return E_NOTIMPL;
    }
};
