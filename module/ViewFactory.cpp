#include "module/ViewFactory.h"

#include "module/AppModuleZelvio.h"
#include "dialogs/MergeDlgBase.h"
#include "media/MediaInfoLib.h"
#include "skin/controls/BitmapComboBox.h"
#include "dialogs/DialogTemplates.h"
#include "skin/lists/MediaItems.h"

namespace {

bool NameIs(LPCWSTR name, LPCWSTR expected) {
    return CompareStringOrdinal(name, -1, expected, -1, TRUE) == CSTR_EQUAL;
}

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

class CModuleViewHooks : public IModuleUiHooks {
public:
    void LoadItemSkin(IAppSettings* settings) override {
        CMediaItem::LoadSkin(settings);
        CScrapItem::LoadSkin(settings);
    }
    void FreeItemSkin() override {
        CMediaItem::FreeSkin();
        CScrapItem::FreeSkin();
    }
    void ReleaseSharedMedia() override { ReleaseSharedMediaInfo(); }

    HRESULT BuildView(CAppModuleZelvio& module, LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                      IVantorAppModuleView** view) override {
        if (!view) return E_POINTER;
        *view = nullptr;
        // The media-list dialogs' own views, for the dialog that is the parent.
        HRESULT sub = BuildMediaListSubView(name, parent, rect, params, view);
        if (sub != E_NOTIMPL) return sub;
        const bool crop = NameIs(name, L"CropDialog");
        const bool subtitle = NameIs(name, L"SubtitleDialog");
        if (!crop && !subtitle && !NameIs(name, L"WatermarkDialog")) return E_NOTIMPL;
        CSkinChildPanel* panel = nullptr;
        // The subtitle panel is also handed to the host; the other two stay the module's.
        SSkinViewArgs args;
        args.skinName = name;
        args.parent = parent;
        args.rect = &rect;
        args.params = params;
        args.attachToHost = subtitle;
        HRESULT hr = CreateSkinView(module, args, &panel, view);
        if (FAILED(hr)) return hr;
        MoveTo(*panel, rect);
        if (crop || subtitle) panel->ShowWindow(SW_SHOW);
        if (crop) FillCropSizes(*panel);
        return S_OK;
    }
};

CModuleViewHooks g_viewHooks;

}  // namespace

void RegisterModuleViewHooks() { SetModuleUiHooks(&g_viewHooks); }

IModuleUiHooks& ModuleViewHooks() { return g_viewHooks; }
