// CMergeDlgBase: the modeless dialog that collects an ordered list of media files
// into one movie item of an editing record, with an optional title and credits.
// The merge dialog and the slideshow dialog are built on it.
//
// Its children come from the app views of its skin section: a media list
// ("MergeListView" / "PhotoListSS", a COwnerDrawList made by CreateListView) and
// the title and credits view ("TitleCreditView" / "CreditViewSS", made by
// CreateTitleCreditView); the module's view factory hands the merge dialog's
// names to the merge dialog and the slideshow's to the slideshow dialog, in
// whatever window they are asked for. Control states ("IncludeTitle",
// "ChkAddMusic", ...) live in the module's command table; the title and credits
// boxes under entries of each dialog's own (TitleEntry, CreditsEntry).
//
// Editing is faithful: an item opened and confirmed untouched is stored as it
// was given, every field, also those the dialog does not show (m_movie keeps
// the settings the item started from; GetItemSettings changes only what the
// person changed), and the item's files as they are, readable now or not.
//
// What a derived dialog supplies:
// - CreateItem (path): the list item for an accepted file (the base makes none);
// - GetFileFilter: the open-file filter, also the supported-file test;
// - GetOpenDirSetting: the host setting that remembers the open-file folder;
// - OnItemActivated / OnItemDeleted / OnClear: reactions to a click on an item,
//   its deletion (before the list frees it) and "BtnClear";
// - GetItemSettings: extends the title and credits with its own settings;
// - Show: starts or stops what runs only while the dialog is visible (call the
//   base to show or hide the window);
// - AddStoredFile: a stored file of an item being loaded, which is kept in the
//   list whatever it is now (the base makes its item);
// - TitleEntry / CreditsEntry: the entries that hold its title view's boxes;
// - OnListsEmptied: what goes with the items when every list is emptied;
// - ClearEarlierRun: clears the controls of its own when a new item or an
//   existing one is loaded (call the base: the title view and the music controls);
// - LoadItemMusic: shows a loaded item's music (a dialog without music leaves
//   the module's music controls alone);
// - AddFile / AfterFilesChosen: other checks of a file, and what happens after
//   the open-file dialog added its files (before the list is refreshed);
// - OnSkinCommand for its own control names, falling back to the base.
// The module creates the dialog once, sets m_pZelvio, and then opens it with
// Reset + SetFiles + Show(SW_SHOW) or Reset + LoadItem + Show(SW_SHOW). Closing
// hides the window and then tells the host through "OnMergeDlgClose".
//
// The module owns the dialog; the record (m_pMergeInfo) is the caller's and must
// outlive the open dialog; the child views belong to the frame's app-view list,
// and those a host asked for in windows of its own to the host: the dialog
// reaches each through a sub-view slot, which forgets a view once its window is
// gone.
// User-interface thread only.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "core/EditingRecords.h"
#include "core/ModuleDialogs.h"
#include "dialogs/medialist/SubViewSlot.h"
#include "dialogs/medialist/TitleCreditDlg.h"
#include "skin/lists/OwnerDrawList.h"
#include "dialogs/DialogTemplates.h"
#include "skin/lists/OwnerDrawItem.h"

class CMergeDlgBase : public CSkinDialogInfo<CSkinDialogEx>, public IMediaListDialog, public IOdlCommandExec {
public:
    CMergeDlgBase();
    ~CMergeDlgBase() override;

    BOOL OnInitDialog() override;
    BOOL OnSkinCommand(LPCWSTR name) override;

    // Opening: an existing item of the record, or a new one from paths.
    void LoadItem(SEditingInfo* info, int itemId) override;
    void SetFiles(LPCWSTR* paths, int count, SEditingInfo* info) override;
    // Empties every list; the title and credits boxes cleared.
    void Reset() override;
    void Show(int nCmdShow) override;
    // The module's view of the dialog.
    bool HasWindow() const override { return m_hWnd != nullptr; }
    void RefreshFromTable(LPCWSTR names) override { UpdateUI(names); }
    virtual void OnItemActivated(IOwnerDrawListItem* item);
    virtual LPCWSTR GetFileFilter();
    virtual IOwnerDrawListItem* CreateItem(LPCWSTR path);
    // out holds the settings the item started from (StartSettings); the title
    // and credits as the boxes and edits now stand are put in.
    virtual void GetItemSettings(SMovieInfo* out);
    // The loaded item's settings, or a new item's defaults.
    const SMovieInfo& StartSettings() const { return m_movie; }
    virtual LPCWSTR TitleEntry() const { return CTitleCreditDlg::kTitleBox; }
    virtual LPCWSTR CreditsEntry() const { return CTitleCreditDlg::kCreditsBox; }
    virtual void OnItemDeleted(IOwnerDrawListItem* item);
    virtual void OnClear();

    // IOdlCommandExec: item deletions and activations from the list.
    int Execute(int command, IOwnerDrawListItem* item, int reserved) override;

    // View-factory operations, for the app views of the skin section.
    HRESULT CreateTitleCreditView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                  IVantorAppModuleView** view);
    HRESULT CreateListView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                           IVantorAppModuleView** view);
    // The sub-view of that name, as the view factory asks for it; E_NOTIMPL for a
    // name the dialog does not build. A derived dialog adds its own names.
    virtual HRESULT CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                  IVantorAppModuleView** view);

    // The extension (upper-cased, with its dot) occurs in the filter text.
    BOOL IsSupportedFile(LPCWSTR path);
    // TRUE when the file was accepted (an item may still not have been made).
    virtual BOOL AddFile(LPCWSTR path);
    // A file of the item being loaded: it stays in the list whatever it is now.
    virtual void AddStoredFile(LPCWSTR path);
    void OnAddMedias();
    void OnDropFiles(HDROP drop);
    void CreateMovie();

    // The list the dialog works with (the last one built that still stands).
    COwnerDrawList* MediaList() const { return m_pMediaList; }
    // The list, of every one the dialog stands on, that holds item; NULL when none.
    COwnerDrawList* ListHolding(const IOwnerDrawListItem* item) const;
    CTitleCreditDlg* TitleView() const { return m_pTitleView; }
    int EditItemId() const { return m_nEditItemId; }

    CSubViewSlot<CTitleCreditDlg> m_pTitleView;
    CSubViewSlot<COwnerDrawList> m_pMediaList;
    SMergeInfo* m_pMergeInfo = nullptr;
    IZelvio* m_pZelvio = nullptr;
    int m_nEditItemId = -1;

    // The video filter of the merge list.
    static const wchar_t kVideoFilter[];

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual LPCWSTR GetOpenDirSetting() { return L"LastSlideshowOpenDir"; }
    virtual void AfterFilesChosen() {}
    virtual void ClearEarlierRun();
    // The loaded item's music into "EdtBkMusic" and "ChkAddMusic", the music's
    // controls enabled with the tick; nothing without music.
    virtual void LoadItemMusic(const SMovieInfo& movie);
    virtual void OnListsEmptied() {}
    // Every list the dialog stands on, its own and a host's, emptied.
    void EmptyLists();
    void NotifyClose(BOOL created, int itemId);
    // Moves the popup to the top-left corner its creator asked for (a view
    // rectangle that is not empty); otherwise it opens centred on its owner.
    void PlaceAtViewRect();
    // Makes a sub-view of type View at once inside parent, hands it to the host,
    // moves it to its rectangle and shows it; slot keeps it.
    template <class View>
    HRESULT BuildSubView(CSubViewSlot<View>& slot, LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                         UINT templateId, IVantorAppModuleView** view) {
        IDialogModule* module = GetModule();
        if (!module) return E_POINTER;
        View* built = nullptr;
        HRESULT hr = CreateSkinView(*module, SubViewArgs(name, parent, &rect, params, templateId), &built, view);
        if (FAILED(hr)) return hr;
        slot.Add(built);
        built->MoveWindow(rect, TRUE);
        built->ShowWindow(SW_SHOW);
        return S_OK;
    }

    SMovieInfo m_movie;  // the settings the item being edited started from

private:
    void AddPaths(const std::vector<CString>& paths);
    void MoveSelected(bool up);
};

// The view factory's entry: the named sub-view of dialog (the module's merge or
// slideshow dialog), built inside parent; E_NOTIMPL when dialog is no media-list
// dialog or the name is not one of its views.
HRESULT BuildMediaListSubView(IMediaListDialog* dialog, LPCWSTR name, HWND parent, const RECT& rect,
                              LPCWSTR params, IVantorAppModuleView** view);
