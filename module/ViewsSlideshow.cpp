// The slideshow dialog, made on the first request and kept by the module object
// (a popup of the application's main window), and its sub-views "CreditViewSS",
// "PhotoListSS" and "EffectsListSS", which it builds in its own window or in any
// other once it exists.
#include "dialogs/medialist/SlideshowDlg.h"
#include "module/AppModuleZelvio.h"
#include "module/MediaListPopup.h"
#include "module/ViewBuilders.h"

HRESULT BuildCreditViewSS(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.SlideshowDialog(), request, view);
}
HRESULT BuildPhotoListSS(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.SlideshowDialog(), request, view);
}
// The transition list belongs to the dialog: it is built, but no view comes out.
HRESULT BuildEffectsListSS(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildMediaListView(module.SlideshowDialog(), request, view);
}

HRESULT MakeSlideshowDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) {
    if (!dialog) return E_POINTER;
    CSlideshowDlg* built = nullptr;
    HRESULT hr = MakeMediaListPopup(module, L"SlideshowDialog", &CAppModuleZelvio::SetSlideshowDialog, &built);
    *dialog = built;
    return hr;
}
