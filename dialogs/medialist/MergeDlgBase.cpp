#include "dialogs/medialist/MergeDlgBase.h"

#include <shlwapi.h>

#include "core/ControlValues.h"
#include "framework/FileDialog.h"
#include "framework/WindowPlacement.h"
#include "dialogs/medialist/PlayTime.h"
#include "dialogs/medialist/TitleCreditDlg.h"
#include "media/SnapshotWorker.h"
#include "skin/lists/OwnerDrawList.h"

const wchar_t CMergeDlgBase::kVideoFilter[] =
    L"Supported Files|*.RM;*.RMVB;*.AVI;*.DIVX;*.WMV;*.ASF;*.MPG;*.MPEG;*.MPE;*.M1V;*.MPV2;*.MP4;*.DAT;*.MOV;*.VOB;"
    L"*.3GP;*.FLV|Real Media Files(*.RM;*.RMVB)|*.RM;*.RMVB|Windows AVI Files(*.AVI)|*.AVI|Windows Media Video "
    L"Files(*.WMV)|*.WMV|Advanced System Format(*.ASF)|*.ASF|MPEG(*.MPG;*.MPEG;*.MPE;*.M1V;*.MPV2)|*.MPG;*.MPEG;"
    L"*.MPE;*.M1V;*.MPV2|MPEG4 Files(*.MP4)|*.MP4|VCD(*.DAT)|*.DAT|3GP(*.3GP)|*.3GP|FLV(*.FLV)|*.FLV|Quicktime "
    L"Files(*.MOV)|*.MOV|DVD(*.VOB)|*.VOB|All Files(*.*)|*.*||";

void CMergeDlgBase::PlaceAtViewRect() {
    // The rectangle is in the owner's client coordinates; the popup moves in the screen's.
    RECT at = ViewRect();
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner) ::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&at), 2);
    // The size stays the skin's.
    ::SetWindowPos(m_hWnd, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HRESULT BuildMediaListSubView(IMediaListDialog* dialog, LPCWSTR name, HWND parent, const RECT& rect,
                              LPCWSTR params, IVantorAppModuleView** view) {
    auto* owner = dynamic_cast<CMergeDlgBase*>(dialog);
    return owner ? owner->CreateSubView(name, parent, rect, params, view) : E_NOTIMPL;
}

HRESULT CMergeDlgBase::CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                     IVantorAppModuleView** view) {
    if (EqualNoCase(name, L"TitleCreditView") || EqualNoCase(name, L"CreditViewSS"))
        return CreateTitleCreditView(name, parent, rect, params, view);
    if (EqualNoCase(name, L"MergeListView") || EqualNoCase(name, L"PhotoListSS"))
        return CreateListView(name, parent, rect, params, view);
    return E_NOTIMPL;
}

CMergeDlgBase::CMergeDlgBase() : CSkinDialogInfo(IDD_MERGE_DIALOG, nullptr) {}

CMergeDlgBase::~CMergeDlgBase() {
    if (m_hWnd) DestroyWindow();
}

BOOL CMergeDlgBase::OnInitDialog() {
    CSkinDialogInfo::OnInitDialog();
    if (HasViewRect()) PlaceAtViewRect();
    else CentreOnOwner(m_hWnd);
    if (!m_appViews.empty()) m_appViews.front()->Update(nullptr, 0);
    return TRUE;
}

HRESULT CMergeDlgBase::CreateTitleCreditView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                             IVantorAppModuleView** view) {
    HRESULT hr = BuildSubView(m_pTitleView, name, parent, rect, params, IDD_TITLE_CREDIT, view);
    // Its boxes keep this dialog's states, whichever window it stands in.
    if (SUCCEEDED(hr) && m_pTitleView) m_pTitleView->SetIncludeEntries(TitleEntry(), CreditsEntry());
    return hr;
}

HRESULT CMergeDlgBase::CreateListView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                      IVantorAppModuleView** view) {
    HRESULT hr = BuildSubView(m_pMediaList, name, parent, rect, params, IDD_OWNER_DRAW_LIST, view);
    if (SUCCEEDED(hr)) m_pMediaList->SetCommandExec(this);
    return hr;
}

// ---- the list and the record ----

LPCWSTR CMergeDlgBase::GetFileFilter() { return kVideoFilter; }

IOwnerDrawListItem* CMergeDlgBase::CreateItem(LPCWSTR) { return nullptr; }

void CMergeDlgBase::OnItemActivated(IOwnerDrawListItem*) {}
void CMergeDlgBase::OnItemDeleted(IOwnerDrawListItem*) {}
void CMergeDlgBase::OnClear() {}

BOOL CMergeDlgBase::IsSupportedFile(LPCWSTR path) {
    if (!path) return FALSE;
    CString extension(PathFindExtensionW(path));
    extension.MakeUpper();
    const CString filter(GetFileFilter());
    return filter.Find(extension) >= 0 ? TRUE : FALSE;
}

BOOL CMergeDlgBase::AddFile(LPCWSTR path) {
    if (!IsSupportedFile(path)) return FALSE;
    if (m_pMediaList) m_pMediaList->AddItem(CreateItem(path), FALSE);
    return TRUE;
}

void CMergeDlgBase::AddStoredFile(LPCWSTR path) {
    if (path && m_pMediaList) m_pMediaList->AddItem(CreateItem(path), FALSE);
}

COwnerDrawList* CMergeDlgBase::ListHolding(const IOwnerDrawListItem* item) const {
    if (!item) return nullptr;
    for (COwnerDrawList* list : m_pMediaList.All())
        if (list->Holds(item)) return list;
    return nullptr;
}

void CMergeDlgBase::EmptyLists() {
    // A host's list stands for the dialog's own only while it stands: the
    // dialog's own must not come back with an earlier opening's files.
    for (COwnerDrawList* list : m_pMediaList.All()) list->RemoveAll();
    OnListsEmptied();
}

void CMergeDlgBase::ClearEarlierRun() {
    // What an earlier run left must not leak into the item being opened.
    if (m_pTitleView) m_pTitleView->Reset();
    SetValue(L"ChkAddMusic", 0, TRUE, FALSE);
    SetEnabled(L"BtnAddMusic", FALSE, TRUE, FALSE);
    SetEnabled(L"EdtBkMusic", FALSE, TRUE, FALSE);
    if (IDialogModule* module = GetModule()) module->SetText(L"EdtBkMusic", L"", FALSE);
    UpdateUI(L"EdtBkMusic");
}

void CMergeDlgBase::SetFiles(LPCWSTR* paths, int count, SEditingInfo* info) {
    m_pMergeInfo = info;  // the record's merge part (NULL without a record)
    m_nEditItemId = -1;
    m_movie = SMovieInfo();
    EmptyLists();
    for (int i = 0; paths && i < count; ++i)
        if (paths[i]) AddFile(paths[i]);
    if (m_pMediaList) m_pMediaList->Refresh();
    ClearEarlierRun();
}

void CMergeDlgBase::LoadItem(SEditingInfo* info, int itemId) {
    m_pMergeInfo = info;
    m_nEditItemId = itemId;
    m_movie = SMovieInfo();
    EmptyLists();
    SMergeItem* item = m_pMergeInfo ? m_pMergeInfo->FindItem(itemId) : nullptr;
    if (!item) return;
    ClearEarlierRun();
    const SMergeItem copy = *item;  // adding files may run code that touches the record
    m_movie = copy.m_movie;
    // The item's files as they are: one that cannot be read just now stays.
    for (const CString& file : copy.m_files) AddStoredFile(file);
    if (m_pMediaList) m_pMediaList->Refresh();
    const SMovieInfo& movie = copy.m_movie;
    if (!movie.m_strTitle.IsEmpty()) {
        SetValue(TitleEntry(), CMD_STATE_CHECKED, TRUE, FALSE);
        if (m_pTitleView) m_pTitleView->SetText(L"MovieTitle", movie.m_strTitle);
    }
    if (!movie.m_strCredits.IsEmpty()) {
        SetValue(CreditsEntry(), CMD_STATE_CHECKED, TRUE, FALSE);
        if (m_pTitleView) m_pTitleView->SetText(L"MovieCredits", movie.m_strCredits);
    }
    LoadItemMusic(movie);
}

void CMergeDlgBase::LoadItemMusic(const SMovieInfo& movie) {
    if (movie.m_strMusic.IsEmpty()) return;
    if (IDialogModule* module = GetModule()) module->SetText(L"EdtBkMusic", movie.m_strMusic, FALSE);
    UpdateUI(L"EdtBkMusic");
    SetValue(L"ChkAddMusic", CMD_STATE_CHECKED, TRUE, FALSE);
    // Ticked, the music's controls work, as the box's own command leaves them.
    SetEnabled(L"BtnAddMusic", TRUE, TRUE, FALSE);
    SetEnabled(L"EdtBkMusic", TRUE, TRUE, FALSE);
}

void CMergeDlgBase::Reset() {
    EmptyLists();
    SetValue(TitleEntry(), 0, FALSE, FALSE);
    SetValue(CreditsEntry(), 0, FALSE, FALSE);
}

void CMergeDlgBase::Show(int nCmdShow) {
    if (m_hWnd) ShowWindow(nCmdShow);
}

void CMergeDlgBase::GetItemSettings(SMovieInfo* out) {
    if (!out) return;
    // A box cleared drops its text; ticked, the text is the edit's, or the
    // item's own where no edit shows it.
    auto take = [&](LPCWSTR box, LPCWSTR edit, CString& field) {
        if (GetValue(box, 0) != CMD_STATE_CHECKED) {
            field.Empty();
            return;
        }
        CString text;
        if (m_pTitleView && m_pTitleView->GetText(edit, text)) field = text;
    };
    take(TitleEntry(), L"MovieTitle", out->m_strTitle);
    take(CreditsEntry(), L"MovieCredits", out->m_strCredits);
}

int CMergeDlgBase::Execute(int command, IOwnerDrawListItem* item, int) {
    if (command == ODL_CMD_MEDIA_DELETE) {
        // The item goes from the list that holds it, the one that sent the
        // command; an item no list of the dialog holds is left alone.
        COwnerDrawList* list = ListHolding(item);
        if (item && !list) return 1;
        OnItemDeleted(item);
        if (list) list->RemoveItem(item);
        return 1;
    }
    if (command == ODL_CMD_MEDIA_ACTIVATE) {
        OnItemActivated(item);
        return 1;
    }
    return 0;
}

void CMergeDlgBase::NotifyClose(BOOL created, int itemId) {
    if (IDialogModule* module = GetModule()) module->NotifyMergeDlgClose(created, itemId);
}

void CMergeDlgBase::CreateMovie() {
    std::vector<CString> paths;
    if (m_pMediaList) m_pMediaList->GetItemPaths(paths);
    if (paths.empty()) return;
    SMovieInfo movie = m_movie;
    GetItemSettings(&movie);
    movie.m_bHasVideo = !IsImageFile(paths.front());
    std::vector<LPCWSTR> files;
    for (const CString& path : paths) files.push_back(path);
    const int count = static_cast<int>(files.size());
    auto addNew = [&] {
        return m_pZelvio && SUCCEEDED(m_pZelvio->AddMergeItem(files.data(), count, m_pMergeInfo, &movie));
    };
    BOOL notify = FALSE;
    int reportedId = -1;
    if (m_nEditItemId == -1) {
        notify = addNew();
    } else if (m_pMergeInfo && m_pMergeInfo->SetItem(m_nEditItemId, paths, movie)) {
        notify = TRUE;
        reportedId = m_nEditItemId;
    } else {
        // The host removed the item while the dialog was open: the list becomes a
        // new item rather than being dropped.
        notify = addNew();
    }
    // Hidden first, so a host that reopens the dialog from its handler keeps it open.
    Show(SW_HIDE);
    if (notify) NotifyClose(TRUE, reportedId);
}

// ---- adding files ----

void CMergeDlgBase::AddPaths(const std::vector<CString>& paths) {
    for (const CString& path : paths) AddFile(path);
}

void CMergeDlgBase::OnAddMedias() {
    // Owned by this dialog, which cannot be used beneath it.
    CFileDialog files(TRUE, nullptr, nullptr, 0x81A06, GetFileFilter(), m_hWnd);
    wchar_t folder[MAX_PATH] = {};
    if (m_pSettings) m_pSettings->GetString(GetOpenDirSetting(), folder, MAX_PATH, 0);
    if (folder[0]) files.SetInitialFolder(folder);
    files.SetMaxFileChars(32768);
    if (files.DoModal() != IDOK) return;
    if (m_pSettings) m_pSettings->SetString(GetOpenDirSetting(), files.GetPathName(), 0);
    AddPaths(files.GetPathNames());
    AfterFilesChosen();
    if (m_pMediaList) m_pMediaList->Refresh();
}

void CMergeDlgBase::OnDropFiles(HDROP drop) {
    if (!drop) return;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Each name whole, however long.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::vector<wchar_t> path(static_cast<size_t>(length) + 1, L'\0');
        if (DragQueryFileW(drop, i, path.data(), length + 1) == length) AddFile(path.data());
    }
    DragFinish(drop);
    if (m_pMediaList) m_pMediaList->Refresh();
}

void CMergeDlgBase::MoveSelected(bool up) {
    if (!m_pMediaList) return;
    IOwnerDrawListItem* selected = m_pMediaList->GetSelectedItem();
    if (!selected) return;
    if (up) m_pMediaList->MoveItemUp(selected);
    else m_pMediaList->MoveItemDown(selected);
}

BOOL CMergeDlgBase::OnSkinCommand(LPCWSTR name) {
    if (EqualNoCase(name, L"CancelMD") || EqualNoCase(name, L"CloseMD")) {
        Show(SW_HIDE);
        NotifyClose(FALSE, -1);
    } else if (EqualNoCase(name, L"CreateMovie")) {
        CreateMovie();
    } else if (EqualNoCase(name, L"BtnAddMedias")) {
        OnAddMedias();
    } else if (EqualNoCase(name, L"BtnMoveUp")) {
        MoveSelected(true);
    } else if (EqualNoCase(name, L"BtnMoveDown")) {
        MoveSelected(false);
    } else if (EqualNoCase(name, L"BtnClear")) {
        if (m_pMediaList) m_pMediaList->RemoveAll();
        OnClear();
    } else {
        return CSkinDialogInfo::OnSkinCommand(name);
    }
    return TRUE;
}

LRESULT CMergeDlgBase::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_SNAPSHOT_READY:
        if (m_pMediaList && m_pMediaList->m_hWnd) m_pMediaList->Invalidate(FALSE);
        return 1;
    case WM_DESTROY:
        // The child views go with the frame's app-view list.
        m_pTitleView = nullptr;
        m_pMediaList = nullptr;
        break;
    default:
        break;
    }
    return CSkinDialogInfo::WindowProc(msg, wp, lp);
}
