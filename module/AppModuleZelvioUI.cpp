/*
 * Ties the host to the editing module by holding one editing record and passing it along with each
 * request. Initialize looks up the services and obtains the record; without them the item calls
 * answer E_POINTER. SubmitItems sends the ids and the record to the host's receiver, while
 * RemoveItem and ClearItems have IZelvio change the record in place. Uninitialize releases it and
 * clears the pointer, so a repeated call does not release it twice.
 */
#include "module/AppModuleZelvioUI.h"

#include "core/ComServerLoader.h"
#include "core/EditingRecords.h"

CAppModuleZelvioUI::~CAppModuleZelvioUI() { ReleaseRecord(m_pEditingInfo); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::Initialize() {
    CComServerLoader::Init(nullptr);  // named after the host executable; its result does not matter here

    m_pVariables = FindHostService<IAppVariables>(CLSID_HostServicesModule, IID_IAppVariables);
    if (!m_pVariables) return E_POINTER;
    m_pZelvio = FindHostService<IZelvio>(CLSID_ZelvioModule, IID_IZelvio);
    if (!m_pZelvio) return E_POINTER;
    // A second Initialize keeps the record the host's parts already share.
    if (!m_pEditingInfo) {
        HRESULT hr = m_pZelvio->CreateEditingInfo(&m_pEditingInfo);
        // Success without a record is reported as out of memory, so Initialize never goes on with
        // a null record.
        if (FAILED(hr) || !m_pEditingInfo) return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    m_pReserved = FindHostService<IReservedHostService>(CLSID_ReservedHostModule, IID_IReservedHostService);
    if (!m_pReserved) return E_POINTER;
    m_pReceiver = FindHostService<IEditingItemsReceiver>(CLSID_EditingItemsReceiverModule, IID_IEditingItemsReceiver);
    if (!m_pReceiver) return E_POINTER;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::Uninitialize() {
    CComServerLoader::Uninit();
    if (m_pEditingInfo) {
        m_pEditingInfo->Release();
        m_pEditingInfo = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::SubmitItemList(const std::vector<int>& ids) {
    // data() of an empty vector may or may not be null, so an empty list is always passed as null
    // and 0.
    if (ids.empty()) return SubmitItems(nullptr, 0);
    return SubmitItems(ids.data(), static_cast<int>(ids.size()));
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::SubmitItems(const int* ids, int count) {
    if (!m_pEditingInfo || !m_pReceiver) return E_POINTER;
    return m_pReceiver->ReceiveItems(ids, count, m_pEditingInfo);
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::RemoveItem(int id) {
    if (!m_pEditingInfo || !m_pZelvio) return E_POINTER;
    return m_pZelvio->RemoveItem(id, m_pEditingInfo);
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::ClearItems() {
    if (!m_pEditingInfo || !m_pZelvio) return E_POINTER;
    return m_pZelvio->ClearItems(m_pEditingInfo);
}
