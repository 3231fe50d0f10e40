// The merge dialog, made on first use, and the sub-views of the media-list
// dialogs: the merge dialog builds "TitleCreditView", "MergeListView" and
// "PlayWndM", in its own window (which asks for them while it is being made) or
// in any other; before the dialog exists none is built.
#include "dialogs/medialist/MergeDlg.h"
#include "module/AppModuleZelvio.h"
#include "module/MediaListPopup.h"
#include "module/ViewBuilders.h"

HRESULT BuildMediaListView(IMediaListDialog* dialog, const SViewRequest& request, IVantorAppModuleView** view) {
    if (!dialog) return E_POINTER;
    HRESULT hr = BuildMediaListSubView(dialog, request.name, request.parent, request.rect, request.params, view);
    return hr == E_NOTIMPL ? E_POINTER : hr;  // not one of the dialog's views: no view
}

HRESULT BuildTitleCreditView(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.MergeDialog(), request, view);
}
HRESULT BuildMergeListView(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.MergeDialog(), request, view);
}
HRESULT BuildPlayWndM(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.MergeDialog(), request, view);
}

HRESULT MakeMergeDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) {
    if (dialog) *dialog = nullptr;
    CMergeDlg* built = nullptr;
    HRESULT hr = MakeMediaListPopup(module, L"MediaMergeDialog", &CAppModuleZelvio::SetMergeDialog, &built);
    if (FAILED(hr)) return hr;
    built->SetSnapshotService(module.HostService<ISnapshotService>(CLSID_SnapshotModule, IID_ISnapshotService));
    if (dialog) *dialog = built;
    return S_OK;
}
