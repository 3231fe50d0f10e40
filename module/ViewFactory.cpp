/*
 * Turns a view name into a view by finding its builder in a fixed table and running it, and passes
 * requests for whole dialogs to their makers. One hooks object carries these calls and holds no
 * data, so what is built lives with the module object or the caller. Registration gives the module
 * core the address of that object.
 */
#include "module/ViewFactory.h"

#include "module/AppModuleZelvio.h"
#include "media/MediaInfoLib.h"
#include "module/ViewBuilders.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/lists/MediaItems.h"

namespace {

struct SViewName {
    const wchar_t* name;
    ViewBuilder build;
};

// Every view name the module answers, compared without regard to letter case in
// this order; the first match builds.
const SViewName g_viewNames[] = {
    {L"EffectsDialog", BuildEffectsDialog},
    {L"ClipDialog", BuildClipDialog},
    {L"ScrapList", BuildScrapList},
    {L"CropDialog", BuildCropDialog},
    {L"WatermarkDialog", BuildWatermarkDialog},
    {L"SubtitleDialog", BuildSubtitleDialog},
    {L"VideoPreview", BuildVideoPreview},
    {L"TitleCreditView", BuildTitleCreditView},
    {L"MergeListView", BuildMergeListView},
    {L"PlayWndM", BuildPlayWndM},
    {L"CreditViewSS", BuildCreditViewSS},
    {L"PhotoListSS", BuildPhotoListSS},
    {L"EffectsListSS", BuildEffectsListSS},
    {L"RingToneList", BuildRingToneList},
    {L"MakeRingDialog", BuildNothing},
};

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
    void FreeSharedSkin() override {
        FreeSkinImageCache();
        FreeSkinIniCache();
    }

    // The view pointer is checked and cleared before the lookup, so an unknown name leaves null
    // behind. The request is a temporary holding the caller's own string pointers; a builder must
    // not keep a reference to it after it returns.
    HRESULT BuildView(CAppModuleZelvio& module, LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                      IVantorAppModuleView** view) override {
        if (!view) return E_POINTER;
        *view = nullptr;
        const ViewBuilder build = FindViewBuilder(name);
        if (!build) return E_POINTER;
        return build(module, SViewRequest{name, parent, rect, params}, view);
    }

    HRESULT CreateMergeDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) override {
        return MakeMergeDialog(module, dialog);
    }
    HRESULT CreateSlideshowDialog(CAppModuleZelvio& module, IMediaListDialog** dialog) override {
        return MakeSlideshowDialog(module, dialog);
    }
    HRESULT CreateRingToneDialog(CAppModuleZelvio& module, IRingToneDialog** dialog) override {
        return MakeRingToneDialog(module, dialog);
    }
};

CModuleViewHooks g_viewHooks;

}  // namespace

// A linear search: "clipdialog" misses the first entry and returns the second one's builder.
// "MakeRingDialog" is found too, but its builder answers E_POINTER, so BuildView gives the same
// result as for an unknown name.
ViewBuilder FindViewBuilder(LPCWSTR name) {
    if (!name) return nullptr;
    for (const SViewName& entry : g_viewNames) {
        if (EqualNoCase(name, entry.name)) return entry.build;
    }
    return nullptr;
}

void RegisterModuleViewHooks() { SetModuleUiHooks(&g_viewHooks); }

IModuleUiHooks& ModuleViewHooks() { return g_viewHooks; }
