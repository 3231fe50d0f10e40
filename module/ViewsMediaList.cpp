// The merge dialog, made on first use, and the sub-views of the media-list
// dialogs (merge and slideshow): each sub-view is built by the dialog whose
// window is its parent, since the dialog asks for them while its own window is
// being made. A sub-view asked for in any other window builds nothing.
#include "dialogs/medialist/MergeDlg.h"
#include "module/AppModuleZelvio.h"
#include "module/MediaListPopup.h"
#include "module/ViewBuilders.h"

namespace {
HRESULT BuildSubView(const SViewRequest& request, IVantorAppModuleView** view) {
    HRESULT hr = BuildMediaListSubView(request.name, request.parent, request.rect, request.params, view);
    if (hr == E_NOTIMPL) return E_POINTER;  // no media-list dialog asked: no view
    return hr;
}
}  // namespace

HRESULT BuildTitleCreditView(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildSubView(request, view);
}
HRESULT BuildMergeListView(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildSubView(request, view);
}
HRESULT BuildPlayWndM(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildSubView(request, view);
}
HRESULT BuildCreditViewSS(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildSubView(request, view);
}
HRESULT BuildPhotoListSS(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildSubView(request, view);
}

HRESULT MakeMergeDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) {
    if (dialog) *dialog = nullptr;
    CMergeDlg* built = nullptr;
    HRESULT hr = MakeMediaListPopup(module, L"MediaMergeDialog", &built);
    if (FAILED(hr)) return hr;
    built->SetSnapshotService(module.HostService<ISnapshotService>(CLSID_SnapshotModule, IID_ISnapshotService));
    if (dialog) *dialog = built;
    return S_OK;
}
