// The ring-tone maker, made on the first request and kept by the module object,
// and its "RingToneList", which only the maker's own window asks for.
#include <new>

#include "dialogs/ringtone/MakeRingDialog.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"

HRESULT BuildRingToneList(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    CMakeRing* dialog = dynamic_cast<CMakeRing*>(module.RingToneDialog());
    if (!dialog || !dialog->HasWindow()) return E_POINTER;
    return dialog->CreateRingToneList(request.name, request.parent, &request.rect, request.params, view);
}

HRESULT MakeRingToneDialog(CAppModuleZelvio& module, IRingToneDialog** dialog) {
    if (!dialog) return E_POINTER;
    *dialog = nullptr;
    CMakeRing* made = new (std::nothrow) CMakeRing(nullptr);
    if (!made) return E_OUTOFMEMORY;
    GiveModuleServices(module, *made);
    *dialog = made;
    return S_OK;
}
