/*
 * Answers interface queries for two host modules and logs the item lists handed to the receiver,
 * refused ones included.
 */
#include "host/HostEditingModules.h"

namespace {

template <class Interface>
HRESULT AnswerOne(Interface* self, REFIID wanted, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, wanted) || IsEqualGUID(iid, IID_IUnknown)) {
        *object = self;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CHostItemsReceiver::QueryInterface(REFIID iid, void** object) {
    return AnswerOne<IEditingItemsReceiver>(this, IID_IEditingItemsReceiver, iid, object);
}

HRESULT STDMETHODCALLTYPE CHostItemsReceiver::ReceiveItems(const int* ids, int count, SEditingInfo* editing) {
    SReceivedItems call;
    call.idsWereNull = ids == nullptr;
    call.count = count;
    call.editing = editing;
    // NULL ids are accepted only with count 0. For NULL ids and count 3 the entry keeps count 3,
    // idsWereNull true and an empty ids list, and the answer is E_INVALIDARG.
    bool valid = count >= 0 && (ids || count == 0);
    if (valid && ids) call.ids.assign(ids, ids + count);
    m_received.push_back(call);
    return valid ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CHostReservedModule::QueryInterface(REFIID iid, void** object) {
    return AnswerOne<IReservedHostService>(this, IID_IReservedHostService, iid, object);
}
