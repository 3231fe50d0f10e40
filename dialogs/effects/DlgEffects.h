// CDlgEffects: the modal skinned dialog in which a person previews one video
// file or disc title and edits its picture effects: a crop rectangle, a text
// watermark and an ".srt" subtitle file. The overlay (CLayerDlg) lies over the
// playing video; the panels "CropDialog", "WatermarkDialog" and "SubtitleDialog"
// sit beside it as the dialog's child views, one shown at a time. The dialog
// finds or adds the file's entry in each list of the SEffectsInfo record it is
// given and edits it in place: OK keeps the edits; Cancel, Close and a run that
// ends any other way (its window destroyed, its thread told to quit) undo them.
//
// A crop entry holds its six fields in the source pixels the player reports; the
// panel and the overlay show it converted to video and overlay pixels
// (dialogs/effects/EffectsGeometry.h).
//
// The view factory makes the object for the view "EffectsDialog"; that view owns
// it and the module object borrows it to run it modally, once or many times. The
// player's reports reach the dialog's thread through its CPlayerReports
// (media/PlayerReports.h), the video size included: every field and window is
// touched on the user-interface thread only, and the dialog sees only the
// reports of the play and the seek now current.
#pragma once

#include <windows.h>

#include "core/EditingRecords.h"
#include "core/ModuleDialogs.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/effects/EffectsGeometry.h"
#include "dialogs/effects/LayerDlg.h"
#include "media/MPlayer.h"
#include "media/PlayerReports.h"

class CVideoPreviewWnd;
namespace nsSkin {
class CSkinComboBox;
}

// Ids of the entries the dialog adds: one process-wide counter for crop,
// watermark and subtitle entries alike.
extern int g_nextEffectsId;

class CDlgEffects : public CSkinDialogInfo<CSkinDialogEx>, public IEffectsDialog, public ILayerOwner {
public:
    explicit CDlgEffects(HWND parent = nullptr);
    ~CDlgEffects() override;

    // IEffectsDialog: what the module object asks of the dialog. Every one of
    // them does nothing while the dialog has no window.
    bool HasWindow() const override { return m_hWnd != nullptr; }
    HWND Window() const override { return m_hWnd; }
    void RefreshFromTable(LPCWSTR names) override { RefreshControls(names, TRUE); }
    void Play() override;
    void Stop() override;
    void SeekToPercent(int percent, int mode = 0) override;
    INT_PTR RunModal() override;
    void SetDialogRect(const RECT* rect) override;
    void SetFile(const CString& file, SEffectsInfo* effects) override;
    void SetFileWithTitle(LPCWSTR path, int title, int chapter, SEffectsInfo* effects) override;
    BOOL ToggleKeepAspect() override;
    int ResetCrop() override;
    int SetCropSize(int width, int height) override;
    void RefreshControls(LPCWSTR names, BOOL flag) override;
    void SetWatermarkText(const CString& text) override;
    void TranslateText(CString& text) override;
    void SetSubtitlePosition(int percent) override;
    void SetSubtitlePath(const CString& path) override;
    int SourceWidth() const override { return m_sizes.sourceWidth; }

    // Set by the view factory: the crop panel's size box, and the preview view.
    void SetSizeCombo(nsSkin::CSkinComboBox* combo);
    HRESULT CreatePreviewView(HWND parent, const RECT* rect, LPCWSTR params);

    // ILayerOwner: the overlay after a drag, in its own pixels.
    void UpdateCropFromLayer(const RECT* rect) override;
    void UpdateWatermarkFromLayer(const RECT* rect) override;

    BOOL OnInitDialog() override;
    BOOL OnSkinCommand(LPCWSTR name) override;
    LRESULT STDMETHODCALLTYPE OnParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) override;
    HRESULT STDMETHODCALLTYPE Update(IVantorAppModuleView* sender, UINT_PTR what) override;

    // For tests: the state a person sees.
    CLayerDlg& Layer() { return m_layer; }
    const RECT& PictureRect() const { return m_rcPicture; }
    const RECT& PlayerRect() const { return m_rcPlayer; }
    const SVideoSizes& Sizes() const { return m_sizes; }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }
    CVideoPreviewWnd* Preview() const { return m_pPreview; }
    nsSkin::CSkinComboBox* SizeCombo() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Set-up, entries, panels and closing (DlgEffects.cpp).
    void DeferredInit();
    void FindEntries();
    void ShowPanel(LPCWSTR name);
    void CloseWithOk();
    void CloseWithCancel();
    void PutEntriesBack();
    void ForgetEntries();
    CString ChosenSubtitlePath() const;
    void PlaceLayer(BOOL repaint);
    BOOL StartPlay();
    HRESULT Run(LPCWSTR name, int code = 0, SCommandParam* param = nullptr);
    HRESULT RunWith(LPCWSTR name, INT_PTR data, int extra);
    void RefreshValue(LPCWSTR name, int value);
    void StoreText(LPCWSTR name, LPCWSTR text);
    // The player's reports, on the dialog's thread.
    void OnPositionUi(int seconds, int percent);
    void OnLengthUi(int seconds);
    void OnEndUi();
    void OnDestroy();

    // Crop, watermark and subtitle (DlgEffectsPicture.cpp).
    void OnVideoSizeUi(int width, int height, int sourceWidth, int sourceHeight);
    void ApplyCropToLayer();
    void ShowCropUnmeasured();
    int SizeIndex(LPCWSTR item) const;
    void PlaceWatermark();
    void ReportCrop(const SCropReport& report);
    void ShowWatermarkValues();
    void ShowSubtitleValues();
    LRESULT OnSubtitleLineMoved(WPARAM percent, LPARAM);
    CSize LayerSize() const;

    int m_nTitle = 0, m_nChapter = 0;
    SVideoSizes m_sizes;
    RECT m_rcDialog = {};
    RECT m_rcPicture = {};
    RECT m_rcPlayer = {};
    CMPlayer m_player;
    CPlayerReports m_reports{m_player,
                             {[this](double seconds, int percent) { OnPositionUi(static_cast<int>(seconds), percent); },
                              [this](double seconds) { OnLengthUi(static_cast<int>(seconds)); },
                              [this](int width, int height, int sourceWidth, int sourceHeight) {
                                  OnVideoSizeUi(width, height, sourceWidth, sourceHeight);
                              },
                              [this] { OnEndUi(); }}};
    CLayerDlg m_layer;
    CString m_strFile;
    SEffectsInfo* m_pEffectsInfo = nullptr;
    SCropEntry* m_pCrop = nullptr;
    SWatermarkEntry* m_pWatermark = nullptr;
    SSubtitleEntry* m_pSubtitle = nullptr;
    // The crop panel's box, and its window: the box is used only while that
    // window is still the box's.
    nsSkin::CSkinComboBox* m_pSizeCombo = nullptr;
    HWND m_hSizeCombo = nullptr;
    CVideoPreviewWnd* m_pPreview = nullptr;
    // The entries this run added (Cancel takes them out again). Told by the
    // run, not by their ids: a record kept from an earlier session may hold
    // ids above the ones this session gives.
    bool m_bCropAdded = false, m_bWatermarkAdded = false, m_bSubtitleAdded = false;
    SCropEntry m_cropBackup;
    SWatermarkEntry m_watermarkBackup;
    SSubtitleEntry m_subtitleBackup;
    // The subtitle file as the person last chose it, whole: the panel's text
    // holds only its first characters when it is long.
    CString m_strSubtitlePath;
    BYTE m_bCropChanged = 0;
    // The size box's item of the size last applied (what the box shows), -1 none.
    int m_nSizeIndex = -1;
};
