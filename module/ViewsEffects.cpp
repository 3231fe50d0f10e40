// The effects dialog ("EffectsDialog") and its preview ("VideoPreview"). The
// dialog is made without a window: its window comes with each modal run.
#include "dialogs/effects/DlgEffects.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"

HRESULT BuildEffectsDialog(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    CDlgEffects* dialog = nullptr;
    SSkinViewArgs args;
    args.skinName = L"EffectsDialog";
    args.parent = request.parent;
    args.rect = &request.rect;
    args.templateId = IDD_EFFECTS_DIALOG;
    args.createLater = true;
    HRESULT hr = CreateSkinView(module, args, &dialog, view);
    if (FAILED(hr)) return hr;
    dialog->SetParent(request.parent);
    dialog->SetDialogRect(&request.rect);
    module.SetEffectsDialog(dialog);
    module.SetValue(L"Crop", 1, TRUE);
    module.SetValue(L"KeepAspect", 1, TRUE);
    return S_OK;
}

HRESULT BuildVideoPreview(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    if (auto* effects = dynamic_cast<CDlgEffects*>(module.EffectsDialog())) {
        effects->CreatePreviewView(request.parent, &request.rect, request.params);
    }
    return E_POINTER;  // the preview is the dialog's, not a view of its own
}
