// CMergeDlg: the modeless dialog in which the user puts video files in order to
// be merged into one movie ("MediaMergeDialog"). On top of the media-list base it
// checks every file with MediaInfo (a video stream with a duration), makes the
// list items' thumbnails through the snapshot worker, previews the clicked item
// in its play window ("PlayWndM") and reports rejected files in the failed-files
// window after the next files chosen in the open-file dialog. A stored item's
// files stay in the list as they are; those that fail the check just now are
// listed in the failed-files window with the rejects.
//
// The module owns the dialog and gives it the host's snapshot service and its
// IZelvio part right after creating it; the worker runs only while the dialog is
// shown. The thumbnails ("merss<n>.jpg" in the temporary folder) are the
// dialog's: each is deleted with its item, and all when the list is cleared or
// emptied for a new opening, when the dialog closes and when it ends.
// User-interface thread only, except the worker's thread, which reports through
// WM_SNAPSHOT_READY.
#pragma once

#include <vector>

#include "dialogs/medialist/MergeDlgBase.h"
#include "dialogs/medialist/PlayWnd.h"
#include "media/SnapshotWorker.h"

class CMediaItem;

// Added to GetTickCount in each thumbnail's name, so two made in one tick differ.
extern unsigned g_nMergeThumbCounter;

class CMergeDlg : public CMergeDlgBase {
public:
    CMergeDlg() = default;
    ~CMergeDlg() override;

    void SetSnapshotService(ISnapshotService* service) { m_snapshotWorker.SetService(service); }

    void Show(int nCmdShow) override;
    void OnItemActivated(IOwnerDrawListItem* item) override;
    void OnItemDeleted(IOwnerDrawListItem* item) override;
    void OnClear() override;
    IOwnerDrawListItem* CreateItem(LPCWSTR path) override;
    BOOL AddFile(LPCWSTR path) override;
    void AddStoredFile(LPCWSTR path) override;
    HRESULT CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                          IVantorAppModuleView** view) override;

    HRESULT CreatePlayWnd(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params, IVantorAppModuleView** view);
    CMediaItem* CreateMediaItem(LPCWSTR path);
    void StopPreview();
    void ShowFailedFiles();

    CPlayWnd* PlayWindow() const { return m_pPlayWnd; }
    CSnapshotWorker& SnapshotWorker() { return m_snapshotWorker; }

    static constexpr wchar_t kInvalidMediaFile[] = L"Invalid media file";

    CSubViewSlot<CPlayWnd> m_pPlayWnd;
    std::vector<CString> m_failedNames;    // waiting to be shown, in the order of rejection
    std::vector<CString> m_failedReasons;  // same index

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LPCWSTR GetOpenDirSetting() override { return L"LastMergeOpenDir"; }
    void AfterFilesChosen() override { ShowFailedFiles(); }
    void ClearEarlierRun() override;
    // The merge dialog has no music: the module's music controls (the
    // slideshow's) are left as they are.
    void LoadItemMusic(const SMovieInfo&) override {}
    void OnListsEmptied() override { DeleteThumbnails(); }

private:
    void Reject(LPCWSTR path);
    // A video with a duration that MediaInfo reads; the others are rejected.
    bool PassesMediaTest(LPCWSTR path);
    // "<temporary folder>\\merss<n>.jpg" of a file that is not there yet; ""
    // when the temporary folder cannot be named.
    CString NewThumbnailPath();
    bool IsListedThumbnail(const CString& path) const;
    void DeleteThumbnail(const CString& path);
    void DeleteThumbnails();

    std::vector<CString> m_thumbnails;  // named by this dialog, still on disk or to come

    CSnapshotWorker m_snapshotWorker;
};
