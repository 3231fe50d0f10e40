#include "dialogs/medialist/MergeDlg.h"

#include "dialogs/medialist/LoadedFailedWnd.h"
#include "media/MediaInfoLib.h"
#include "skin/lists/MediaItems.h"

int g_nMergeThumbCounter = 0;

CMergeDlg::~CMergeDlg() {
    // The worker reports to the window: it stops first.
    m_snapshotWorker.Stop();
    if (m_hWnd) DestroyWindow();
}

HRESULT CMergeDlg::CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                 IVantorAppModuleView** view) {
    if (EqualNoCase(name, L"PlayWndM"))
        return CreatePlayWnd(name, parent, rect, params, view);
    return CMergeDlgBase::CreateSubView(name, parent, rect, params, view);
}

HRESULT CMergeDlg::CreatePlayWnd(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                 IVantorAppModuleView** view) {
    return BuildSubView(&m_pPlayWnd, name, parent, rect, params, IDD_PLAY_WINDOW, view);
}

void CMergeDlg::Reject(LPCWSTR path) {
    m_failedNames.emplace_back(path);
    m_failedReasons.emplace_back(kInvalidMediaFile);
}

BOOL CMergeDlg::AddFile(LPCWSTR path) {
    if (!path) return FALSE;
    if (!IsSupportedFile(path) || ReadMediaDuration(path, CMediaInfoLib::kStreamVideo) == 0) {
        Reject(path);
        return FALSE;
    }
    if (m_pMediaList) m_pMediaList->AddItem(CreateMediaItem(path), FALSE);
    return TRUE;
}

IOwnerDrawListItem* CMergeDlg::CreateItem(LPCWSTR path) { return CreateMediaItem(path); }

CMediaItem* CMergeDlg::CreateMediaItem(LPCWSTR path) {
    auto* item = new CMediaItem(path);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    CString thumb;
    thumb.Format(L"%s\\merss%d.jpg", temp, static_cast<int>(GetTickCount()) + g_nMergeThumbCounter);
    ++g_nMergeThumbCounter;
    item->m_strThumbPath = thumb;
    m_snapshotWorker.AddJob(0, path, thumb, 0.0f);
    return item;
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

void CMergeDlg::Show(int nCmdShow) {
    if (nCmdShow == SW_SHOW) {
        if (!m_snapshotWorker.IsRunning() && m_hWnd) m_snapshotWorker.Start(m_hWnd);
    } else if (nCmdShow == SW_HIDE) {
        m_snapshotWorker.Stop();
        StopPreview();
        if (m_pTitleView) m_pTitleView->Reset();
    }
    CMergeDlgBase::Show(nCmdShow);
}

void CMergeDlg::OnItemActivated(IOwnerDrawListItem* item) {
    if (m_pPlayWnd && item) m_pPlayWnd->SetFile(item->GetPath());
}

void CMergeDlg::OnItemDeleted(IOwnerDrawListItem* item) {
    if (!item || !m_pPlayWnd) return;
    if (m_pPlayWnd->GetFile().CompareNoCase(item->GetPath()) == 0) StopPreview();
}

LRESULT CMergeDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        m_snapshotWorker.Stop();
        m_pPlayWnd = nullptr;
    }
    return CMergeDlgBase::WindowProc(msg, wp, lp);
}
