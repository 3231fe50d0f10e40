// The clip dialog, built without a window for the view "ClipDialog" (its window
// comes with each modal run), and its scrap list.
#include <new>

#include "dialogs/clip/DlgClip.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"

HRESULT BuildClipDialog(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    auto* dialog = new (std::nothrow) CDlgClip(request.parent);
    if (!dialog) return E_OUTOFMEMORY;
    GiveModuleServices(module, *dialog);
    dialog->SetDialogRect(&request.rect);
    // The view owns the dialog from here; the module only drives it.
    module.SetClipDialog(dialog);
    module.SetEnabled(L"EndClip", FALSE, TRUE);
    *view = dialog;
    return S_OK;
}

HRESULT BuildScrapList(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    IClipDialog* clip = module.ClipDialog();
    if (!clip) return E_POINTER;
    HRESULT hr = clip->CreateScrapListView(request.name, request.parent, &request.rect, request.params, view);
    if (FAILED(hr)) return hr;
    clip->SetSnapshotService(module.HostService<ISnapshotService>(CLSID_SnapshotModule, IID_ISnapshotService));
    return S_OK;
}
