/*
 * Forwards item submissions to the receiver and removals to IZelvio, each with the shared editing
 * record, and answers E_POINTER when the record or the target is NULL.
 */
#include "core/AppModuleZelvioUI.h"

HRESULT STDMETHODCALLTYPE CAppModuleZelvioUI::SubmitItemList(const std::vector<int>& ids) {
    // An empty vector's data() need not be NULL, so the empty list is spelled out.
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
