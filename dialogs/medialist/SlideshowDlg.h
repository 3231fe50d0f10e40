// CSlideshowDlg: the modeless media-list dialog in which the user orders photos
// into a slideshow movie item: photo items, a check list of the twelve
// transitions (view "EffectsListSS"), random transitions ("ChkRandom"), an
// optional background music file ("ChkAddMusic", "BtnAddMusic", "EdtBkMusic")
// and a live preview ("PlayPhotos", "StopPhotos", "PlayProgressSS",
// "MediaTime") drawn into the skin's "PlayerRect".
//
// The preview's transition frames come from a CSlideFrameEngine rendering on
// its own thread, which also makes each picture ready at the preview's size
// ahead of its time; the dialog's 41 ms timer shows frame after frame, waiting
// at a frame whose file or picture is not there yet. Hiding the dialog stops
// the preview and deletes the frames.
//
// An item opened again keeps what the dialog does not show: its photo and
// transition times (which the preview then plays), the order of its
// transitions and music that cannot be reached just now; its random-order box
// is the item's, and a new item's starts clear.
//
// The module owns the dialog (made once, reused); the transition list belongs to
// the dialog. User-interface thread only.
#pragma once

#include <windows.h>

#include <memory>

#include "dialogs/medialist/MergeDlgBase.h"
#include "framework/GdiObject.h"
#include "framework/ListCtrl.h"
#include "media/SlideFrameEngine.h"

// The preview timer's period and the milliseconds a frame counts in the time
// text: 100 at start, 41 from the first preview on.
extern int g_nSlideTimerMs;

class CSlideshowDlg : public CMergeDlgBase {
public:
    static const wchar_t kStillImageFilter[];

    CSlideshowDlg();
    ~CSlideshowDlg() override;

    BOOL OnInitDialog() override;
    int ReloadTexts(LPCWSTR section) override;
    BOOL OnSkinCommand(LPCWSTR name) override;
    BOOL OnSkinSlider(LPCWSTR, int, int) override { return FALSE; }
    void LoadItem(SEditingInfo* info, int itemId) override;
    void Reset() override;
    void Show(int nCmdShow) override;
    LPCWSTR GetFileFilter() override { return kStillImageFilter; }
    IOwnerDrawListItem* CreateItem(LPCWSTR path) override;
    void GetItemSettings(SMovieInfo* out) override;
    LPCWSTR TitleEntry() const override { return L"IncludeTitleSS"; }
    LPCWSTR CreditsEntry() const override { return L"IncludeCreditsSS"; }
    HRESULT CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                          IVantorAppModuleView** view) override;

    // View-factory operation for "EffectsListSS": the check list of transitions,
    // kept by the dialog; no view is handed back.
    HRESULT CreateEffectsList(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                              IVantorAppModuleView** view);
    void FillEffectsList();

    // The preview.
    void OnPlayPhotos();
    void StartPreview();
    void StopPreview();
    void TogglePause();
    void OnTimer();

    CListCtrl* EffectsList() const { return m_pEffectsList.get(); }
    const RECT& PreviewRect() const { return m_rcPreview; }
    bool IsPreviewRunning() const { return m_bRunning; }
    bool IsPreviewPaused() const { return m_bPaused; }
    int PreviewFrame() const { return m_nFrame; }
    const CString& ShownFrame() const { return m_strShownFrame; }  // the file of the picture shown
    const CSlideFrameEngine& Engine() const { return m_engine; }
    // The preview's renderer from the next start on (tests slow it down or
    // keep its frames off the disk).
    void SetFrameRenderer(CSlideFrameEngine::RendererFactory factory) { m_engine.SetRendererFactory(std::move(factory)); }
    int PhotoTime() const { return m_nPhotoTime; }
    int TransitionTime() const { return m_nTransitionTime; }

    static constexpr int kPhotoTime = 3000;       // a new item's, in ms
    static constexpr int kTransitionTime = 1000;  // a new item's, in ms

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LPCWSTR GetOpenDirSetting() override { return L"LastSlideshowOpenDir"; }
    void ClearEarlierRun() override;
    void LoadItemMusic(const SMovieInfo& movie) override;

private:
    std::vector<int> TickedEffects() const;
    // The transitions the item gets: those it had that are still ticked (and
    // those no row shows), in its order, then the rows ticked since, in row
    // order.
    std::vector<int> ChosenEffects() const;
    // The music the item gets: the box's path (whole, also past what the
    // command table holds), the item's own even when it cannot be reached just
    // now, another only when the file is there; empty when unticked.
    CString ChosenMusic();
    // The text of "EdtBkMusic" in the command table.
    CString MusicText();
    // path becomes the music the box shows.
    void ShowMusic(const CString& path);
    void StyleEffectsList(CListCtrl& list);
    void SetPaused(bool paused);
    void ResetPreview();
    void OnPaint();
    void OnAddMusic();
    void OnCreateMovie();

    CImageList m_checkImages;  // the list's check boxes (shared: the list does not free them)
    std::unique_ptr<CListCtrl> m_pEffectsList;
    RECT m_rcPreview = {};
    CSlideFrameEngine m_engine;
    CBitmap m_bmpFrame;
    CString m_strShownFrame;  // the file m_bmpFrame was loaded from
    int m_nFrame = 0;
    int m_nPhotoTime = kPhotoTime;            // the item's, or a new item's
    int m_nTransitionTime = kTransitionTime;  // the item's, or a new item's
    CString m_strMusicPath;   // the music last put in the box, whole
    CString m_strMusicShown;  // what the box's entry holds of it (a long path's start)
    bool m_bRunning = false;
    bool m_bPaused = false;
};
