#include "dialogs/medialist/MergeDlg.h"

#include "dialogs/medialist/LoadedFailedWnd.h"
#include "framework/Path.h"
#include "media/MediaInfoLib.h"
#include "skin/lists/MediaItems.h"

unsigned g_nMergeThumbCounter = 0;

CMergeDlg::~CMergeDlg() {
    // The worker reports to the window: it stops first.
    m_snapshotWorker.Stop();
    if (m_hWnd) DestroyWindow();
    DeleteThumbnails();
}

HRESULT CMergeDlg::CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                 IVantorAppModuleView** view) {
    if (EqualNoCase(name, L"PlayWndM"))
        return CreatePlayWnd(name, parent, rect, params, view);
    return CMergeDlgBase::CreateSubView(name, parent, rect, params, view);
}

HRESULT CMergeDlg::CreatePlayWnd(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                 IVantorAppModuleView** view) {
    return BuildSubView(m_pPlayWnd, name, parent, rect, params, IDD_PLAY_WINDOW, view);
}

void CMergeDlg::Reject(LPCWSTR path) {
    m_failedNames.emplace_back(path);
    m_failedReasons.emplace_back(kInvalidMediaFile);
}

bool CMergeDlg::PassesMediaTest(LPCWSTR path) {
    return IsSupportedFile(path) && ReadMediaDuration(path, CMediaInfoLib::kStreamVideo) != 0;
}

BOOL CMergeDlg::AddFile(LPCWSTR path) {
    if (!path) return FALSE;
    if (!PassesMediaTest(path)) {
        Reject(path);
        return FALSE;
    }
    if (m_pMediaList) m_pMediaList->AddItem(CreateMediaItem(path), FALSE);
    return TRUE;
}

void CMergeDlg::AddStoredFile(LPCWSTR path) {
    if (!path || !m_pMediaList) return;
    if (PassesMediaTest(path)) {
        m_pMediaList->AddItem(CreateMediaItem(path), FALSE);
        return;
    }
    // A drive not plugged in, a file moved meanwhile: the file stays in the
    // item, without a picture, and is reported with the files rejected next.
    Reject(path);
    m_pMediaList->AddItem(new CMediaItem(path), FALSE);
}

IOwnerDrawListItem* CMergeDlg::CreateItem(LPCWSTR path) { return CreateMediaItem(path); }

CString CMergeDlg::NewThumbnailPath() {
    // No temporary folder: no thumbnail, rather than a file at the drive's root.
    const CString temp = TemporaryFolder();
    if (temp.IsEmpty()) return temp;
    // A name nobody's file has: the dialog deletes its thumbnails.
    for (int tries = 0; tries < 1000; ++tries) {
        CString thumb;
        thumb.Format(L"%s\\merss%u.jpg", temp.GetString(), GetTickCount() + g_nMergeThumbCounter);
        ++g_nMergeThumbCounter;
        if (GetFileAttributesW(thumb) == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return thumb;
        }
    }
    return CString();
}

CMediaItem* CMergeDlg::CreateMediaItem(LPCWSTR path) {
    auto* item = new CMediaItem(path);
    const CString thumb = NewThumbnailPath();
    if (thumb.IsEmpty()) return item;  // shown with the placeholder
    item->m_strThumbPath = thumb;
    m_thumbnails.push_back(thumb);
    m_snapshotWorker.AddJob(0, path, thumb, 0.0f);
    return item;
}

bool CMergeDlg::IsListedThumbnail(const CString& path) const {
    for (COwnerDrawList* list : m_pMediaList.All()) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const auto* item = dynamic_cast<const CMediaItem*>(list->GetItem(i));
            if (item && item->m_strThumbPath.CompareNoCase(path) == 0) return true;
        }
    }
    return false;
}

void CMergeDlg::DeleteThumbnail(const CString& path) {
    for (size_t i = 0; i < m_thumbnails.size(); ++i) {
        if (m_thumbnails[i].CompareNoCase(path) != 0) continue;
        // A picture the worker has not written yet stays named: it goes when it
        // arrives, or with the next sweep.
        if (DeleteFileW(m_thumbnails[i])) m_thumbnails.erase(m_thumbnails.begin() + static_cast<ptrdiff_t>(i));
        return;
    }
}

void CMergeDlg::DeleteThumbnails() {
    std::vector<CString> left;
    for (const CString& thumb : m_thumbnails)
        if (!DeleteFileW(thumb)) left.push_back(thumb);
    m_thumbnails.swap(left);
}

void CMergeDlg::ShowFailedFiles() {
    if (m_failedReasons.empty()) return;
    // Owned by this dialog, which cannot be used while the list is open.
    CLoadedFailedWnd failed(m_hWnd);
    failed.m_failedNames = m_failedNames;
    failed.m_failedReasons = m_failedReasons;
    failed.SetCommandExecutive(m_pCmdExec);
    failed.SetLanguage(m_pLanguage);
    failed.SetSettings(m_pSettings);
    failed.SetSkinName(L"LoadedFailedWnd");
    failed.DoModal();
    m_failedNames.clear();
    m_failedReasons.clear();
}

void CMergeDlg::StopPreview() {
    if (!m_pPlayWnd) return;
    m_pPlayWnd->Stop();
    m_pPlayWnd->SetFile(L"");
}

void CMergeDlg::ClearEarlierRun() {
    // The merge dialog has no music controls of its own (they are the slideshow's).
    if (m_pTitleView) m_pTitleView->Reset();
}

void CMergeDlg::OnClear() {
    StopPreview();
    DeleteThumbnails();
}

void CMergeDlg::Show(int nCmdShow) {
    if (nCmdShow == SW_SHOW) {
        if (!m_snapshotWorker.IsRunning() && m_hWnd) m_snapshotWorker.Start(m_hWnd);
    } else if (nCmdShow == SW_HIDE) {
        m_snapshotWorker.Stop();
        StopPreview();
        if (m_pTitleView) m_pTitleView->Reset();
    }
    CMergeDlgBase::Show(nCmdShow);
    // Closed, the list shows nothing: its thumbnails go (the next opening makes
    // its own).
    if (nCmdShow == SW_HIDE) DeleteThumbnails();
}

void CMergeDlg::OnItemActivated(IOwnerDrawListItem* item) {
    if (m_pPlayWnd && item) m_pPlayWnd->SetFile(item->GetPath());
}

void CMergeDlg::OnItemDeleted(IOwnerDrawListItem* item) {
    if (!item) return;
    if (const auto* media = dynamic_cast<const CMediaItem*>(item)) DeleteThumbnail(media->m_strThumbPath);
    if (!m_pPlayWnd) return;
    if (m_pPlayWnd->GetFile().CompareNoCase(item->GetPath()) == 0) StopPreview();
}

LRESULT CMergeDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // The picture of an item deleted while it was being made.
    if (msg == WM_SNAPSHOT_READY && lp) {
        const CString thumb(reinterpret_cast<LPCWSTR>(lp));
        if (!IsListedThumbnail(thumb)) DeleteThumbnail(thumb);
    }
    if (msg == WM_DESTROY) {
        m_snapshotWorker.Stop();
        m_pPlayWnd = nullptr;
    }
    return CMergeDlgBase::WindowProc(msg, wp, lp);
}
