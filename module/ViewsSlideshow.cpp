// The slideshow dialog, made on the first request and kept by the module object
// (a popup of the application's main window), and its transition list
// "EffectsListSS", which only that dialog's own window asks for.
#include "dialogs/medialist/SlideshowDlg.h"
#include "module/AppModuleZelvio.h"
#include "module/MediaListPopup.h"
#include "module/ViewBuilders.h"

HRESULT BuildEffectsListSS(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    HRESULT hr = BuildMediaListSubView(request.name, request.parent, request.rect, request.params, view);
    return hr == E_NOTIMPL ? E_POINTER : hr;  // no slideshow dialog asked: no view
}

HRESULT MakeSlideshowDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) {
    if (!dialog) return E_POINTER;
    CSlideshowDlg* built = nullptr;
    HRESULT hr = MakeMediaListPopup(module, L"SlideshowDialog", &built);
    *dialog = built;
    return hr;
}
