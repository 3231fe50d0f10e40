// The slideshow dialog, made on the first request and kept by the module object
// (a popup of the application's main window), and its transition list
// "EffectsListSS", which only that dialog's own window asks for.
#include <new>

#include "dialogs/SlideshowDlg.h"
#include "framework/App.h"
#include "module/AppModuleZelvio.h"
#include "module/ViewBuilders.h"

namespace {

// The module's hold on the dialog: the module deletes this, which deletes the
// dialog (its preview stopped, its frame files gone).
class CSlideshowDialogSlot : public IMediaListDialog {
public:
    explicit CSlideshowDialogSlot(CSlideshowDlg* dialog) : m_dialog(dialog) {}
    ~CSlideshowDialogSlot() override { delete m_dialog; }

    bool HasWindow() const override { return m_dialog->m_hWnd != nullptr; }
    void RefreshFromTable(LPCWSTR names) override { m_dialog->UpdateUI(names); }
    void Reset() override { m_dialog->Reset(); }
    void SetFiles(LPCWSTR* files, int count, SEditingInfo* editing) override {
        m_dialog->SetFiles(files, count, editing);
    }
    void LoadItem(SEditingInfo* editing, int itemId) override { m_dialog->LoadItem(editing, itemId); }
    void Show(int showCommand) override { m_dialog->Show(showCommand); }

private:
    CSlideshowDlg* m_dialog;
};

}  // namespace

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
    auto* slot = new (std::nothrow) CSlideshowDialogSlot(built);
    if (!slot) {
        delete built;
        return E_OUTOFMEMORY;
    }
    *dialog = slot;
    return S_OK;
}
