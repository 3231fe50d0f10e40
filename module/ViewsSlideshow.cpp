// The slideshow dialog, made on the first request and kept by the module object
// (a popup of the application's main window), and its transition list
// "EffectsListSS", which only that dialog's own window asks for.
#include "dialogs/SlideshowDlg.h"
#include "framework/App.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"

HRESULT BuildEffectsListSS(CAppModuleZelvio&, const SViewRequest& request, IVantorAppModuleView** view) {
    HRESULT hr = BuildMediaListSubView(request.name, request.parent, request.rect, request.params, view);
    return hr == E_NOTIMPL ? E_POINTER : hr;  // no slideshow dialog asked: no view
}

HRESULT MakeSlideshowDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) {
    if (!dialog) return E_POINTER;
    *dialog = nullptr;
    const RECT none = {};
    SSkinViewArgs args;
    args.skinName = L"SlideshowDialog";
    args.parent = AfxGetMainWnd();
    args.rect = &none;
    args.templateId = IDD_MERGE_DIALOG;
    args.attachToHost = true;
    CSlideshowDlg* built = nullptr;
    HRESULT hr = CreateSkinView(module, args, &built);
    if (FAILED(hr)) return hr;
    built->m_pZelvio = &module;
    *dialog = built;
    return S_OK;
}
