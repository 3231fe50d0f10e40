// The effects dialog's generic child panels: "CropDialog" and "WatermarkDialog"
// stay the module's, "SubtitleDialog" is also handed to the host.
#include "dialogs/effects/DlgEffects.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"
#include "skin/controls/BitmapComboBox.h"
#include "dialogs/DialogTemplates.h"

namespace {

// Places a panel at the rectangle its creator asked for, in the parent's client
// coordinates.
void MoveTo(CSkinChildPanel& panel, const RECT& rect) {
    ::MoveWindow(panel.m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// The crop panel's size box offers the common sizes, in this order.
void FillCropSizes(CSkinChildPanel& panel) {
    nsSkin::CSkinComboBox* sizes = panel.FindComboBox(L"CmbGeneralsSize");
    if (!sizes) return;
    sizes->ResetContent();
    for (const wchar_t* size : {L"Default", L"220x176", L"320x240", L"480x320", L"640x480"}) sizes->AddString(size);
}

enum class PanelKind { Crop, Watermark, Subtitle };

HRESULT BuildPanel(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view,
                   PanelKind kind) {
    CSkinChildPanel* panel = nullptr;
    SSkinViewArgs args;
    args.skinName = request.name;
    args.parent = request.parent;
    args.rect = &request.rect;
    args.params = request.params;
    args.attachToHost = kind == PanelKind::Subtitle;
    HRESULT hr = CreateSkinView(module, args, &panel, view);
    if (FAILED(hr)) return hr;
    MoveTo(*panel, request.rect);
    if (kind != PanelKind::Watermark) panel->ShowWindow(SW_SHOW);
    if (kind == PanelKind::Crop) {
        FillCropSizes(*panel);
        // The box is the effects dialog's crop-size box while the panel lives.
        if (auto* effects = dynamic_cast<CDlgEffects*>(module.EffectsDialog())) {
            effects->SetSizeCombo(panel->FindComboBox(L"CmbGeneralsSize"));
        }
    }
    return S_OK;
}

}  // namespace

HRESULT BuildCropDialog(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildPanel(module, request, view, PanelKind::Crop);
}

HRESULT BuildWatermarkDialog(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildPanel(module, request, view, PanelKind::Watermark);
}

HRESULT BuildSubtitleDialog(CAppModuleZelvio& module, const SViewRequest& request, IVantorAppModuleView** view) {
    return BuildPanel(module, request, view, PanelKind::Subtitle);
}

HRESULT BuildNothing(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    return E_POINTER;
}
