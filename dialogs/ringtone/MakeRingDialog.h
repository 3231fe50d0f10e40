// CMakeRing: the ring-tone maker. The user collects media files in the
// "RingToneList" view, cuts one segment of at most 35 seconds out of each with
// two markers on the "MakeRingPlayProgress" slider, chooses fades, listens to the
// segment through the player, and has the host's converter turn the checked rows
// into ring tones, which the host takes with its command "MakeRingTone".
//
// The module object makes the dialog once and runs it modally again for every
// request (RunModal); each run makes the window, the list view and the rows anew
// and frees the rows when the window goes. The host objects are borrowed for one
// run. Threads: the user-interface thread runs the dialog, and the player's
// positions and end reach it there through its CPlayerReports
// (media/PlayerReports.h); the conversion worker converts the checked rows
// (MakeRingConvert.cpp, RingToneConversion.h) on copies of them taken when it
// started, and reaches the dialog only through notices posted to a message-only
// window of its own. "BtnClose" ends the run once the worker has left, and a run
// whose window went another way returns only then.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

#include "core/EditingRecords.h"
#include "core/HostInterfaces.h"
#include "core/ModuleDialogs.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/ringtone/RingToneConversion.h"
#include "framework/GdiObject.h"
#include "framework/KernelHandle.h"
#include "media/MPlayer.h"
#include "media/PlayerReports.h"
#include "res/ResourceIds.h"
#include "skin/controls/WndToolTip.h"
#include "skin/lists/SkinListCtrlEx.h"

// One row of the list, owned by the dialog and kept as the row's item data.
struct SRingItem {
    int m_nId = 0;    // unique among the dialog's rows, never reused
    int m_nRow = -1;  // the row it was last selected in
    int m_nStart = 0;  // segment, whole seconds
    int m_nEnd = 0;
    int m_nFadeIn = 0;  // seconds, 0 = none
    int m_nFadeOut = 0;
    int m_nDuration = 0;  // media length, whole seconds
    double m_dSizeKB = 0;
    CString m_strTitle;  // the row's "Name", as the user typed it
    CString m_strPath;
    CString m_strDurationText;
};

class CMakeRing : public CSkinDialogInfo<CSkinDialogEx>, public IRingToneDialog, public IVantorEventSink {
public:
    explicit CMakeRing(HWND parent = nullptr);
    ~CMakeRing() override;

    // IRingToneDialog
    void SetHostObjects(ICommandExecutive* hostCommands, IMediaConverter* converter, SEditingInfo* editing) override;
    bool HasWindow() const override { return m_hWnd != nullptr; }
    void RefreshFromTable(LPCWSTR names) override { UpdateUI(names); }
    // Builds the "RingToneList" view inside parent (asked by the view factory).
    HRESULT CreateRingToneList(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR definition,
                               IVantorAppModuleView** view);
    // One modal run, owned by the application's main window (disabled while it
    // runs); it ends with 2 through "BtnClose". -1 while a run is on.
    INT_PTR RunModal() override;
    bool IsRunning() const override { return m_bRunning; }
    // From the slider's handler (mode 0) and the begin marker's release (mode -1).
    void SeekToPercent(int percent, int mode) override;

    // Adds the file as a row; false when its length cannot be read or is below 1 s.
    bool AddFile(const CString& path);
    // Tests and the demo answer the open-file dialog through this hook: it fills
    // the chosen paths and answers false for a cancelled dialog. NULL: the real one.
    using OpenFilesHook = bool (*)(std::vector<CString>& paths);
    static void SetOpenFilesHook(OpenFilesHook hook);

    CSkinListCtrlEx* List() const { return m_pList; }
    SRingItem* CurrentItem() const { return m_pCurItem; }
    SRingItem* ItemOfRow(int row) const;
    // A conversion run the dialog has not yet taken in: its worker runs, or its
    // last notices are still on their way.
    bool IsConverting() const { return m_run != nullptr; }
    // The worker thread of that run (tests wait for it); NULL without one.
    HANDLE WorkerThread() const { return m_hWorker.Get(); }
    const CRect& BeginMarker() const { return m_rcBegin; }
    const CRect& EndMarker() const { return m_rcEnd; }
    const CRect& BeginHome() const { return m_rcBeginHome; }
    const CRect& EndHome() const { return m_rcEndHome; }
    int SliderWidth() const { return m_nSliderWidth; }
    int Volume() const { return m_nVolume; }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }
    HWND ToolTipWindow() const { return m_tip.GetSafeHwnd(); }

    // CSkinDialogEx
    BOOL OnInitDialog() override;
    BOOL OnSkinCommand(LPCWSTR name) override;
    void OnComboBoxEvent(LPCWSTR name, int index, CString text) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

    // IVantorEventSink: the list's events.
    LRESULT STDMETHODCALLTYPE OnEvent(int event, INT_PTR a, INT_PTR b, INT_PTR c) override;

    // Menu commands of the list's pop-up menu.
    enum { kCmdRename = ID_RING_RENAME, kCmdAdd = ID_RING_ADD, kCmdDelete = ID_RING_DELETE, kCmdClearAll = ID_RING_CLEAR_ALL };
    // What the pop-up menu chose; tests answer it through this hook (0: nothing).
    using MenuHook = UINT (*)(HMENU menu);
    static void SetMenuHook(MenuHook hook);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // MakeRingDialog.cpp: rows and controls.
    void DeferredInit();
    void LoadMarker(LPCWSTR key, CRect& home, CRect& current, CBitmap& bitmap);
    void EnableControls(BOOL enable);
    void OnAddFiles();
    bool LoadItemInfo(const CString& path, SRingItem& item);
    void SelectRow(const NMITEMACTIVATE* click);
    void UpdateRowInfo();
    void DeleteSelected();
    void ClearAll();
    void ResetTitleTexts();
    void ShowPopupMenu(int x, int y);
    void OnEndLabelEdit(const NMLVDISPINFOW* info);
    // Ends a rename being typed as Enter would, taking its text.
    void CommitRename();
    void FreeRows();
    nsSkin::CSkinComboBox* FindExactComboBox(LPCWSTR name) const;
    void SetEnabledUI(LPCWSTR name, BOOL enabled);
    void SetValueUI(LPCWSTR name, int value, BOOL refresh = TRUE);
    void SetTextUI(LPCWSTR name, LPCWSTR text, BOOL refresh = TRUE);
    int ValueOf(LPCWSTR name);
    BOOL IsEnabledEntry(LPCWSTR name);

    // MakeRingPreview.cpp: markers, seeking, fades and the preview.
    void PlaceMarkersForItem();
    CRect BeginRectAt(double seconds) const;
    CRect EndRectAt(double seconds) const;
    void OnPaintMarkers(HDC dc);
    BOOL OnSetCursor();
    void OnLButtonDown(POINT pt);
    void OnLButtonUp(POINT pt);
    void OnMouseMove(POINT pt);
    bool OnNcLButtonDown(POINT pt);
    void OnStartPoint();
    void OnEndPoint();
    void OnFade(LPCWSTR button, LPCWSTR combo, int SRingItem::*field);
    void OnPlay();
    void OnClipPlay();
    void StartPreview(LPCWSTR options);
    void PreviewEnded();
    // The player's position, on the dialog's thread: the imitated fades, the
    // slider and the time.
    void OnPreviewPosition(double seconds, int percent);
    void OnStop();
    void ShowHoverTime(const MSG* msg);

    // MakeRingConvert.cpp: the conversion.
    void StartConversion();
    void CancelConversion();
    void CloseDialog();
    void OnRowResult(int rowId);
    void OnWorkerDone(UINT runId);
    // The run taken in: the buttons and controls back to idle, renames allowed again.
    void FinishRun();
    // The play, fade and point controls enabled again, the fade boxes and their
    // lengths as they stood when "Make" was pressed.
    void ControlsBackAfterRun();
    struct SFadeBoxes {
        bool taken = false;
        int fadeIn = 0, fadeOut = 0;    // the boxes' states
        int comboIn = 0, comboOut = 0;  // the lengths' items
        BOOL comboInEnabled = FALSE, comboOutEnabled = FALSE;
    };
    SFadeBoxes TakeFadeBoxes();
    void PutFadeBoxesBack(const SFadeBoxes& boxes);
    // Cancels the run and waits up to waitMs (INFINITE: until it has left),
    // serving sent messages; a worker still running then is left to end alone.
    void StopWorker(DWORD waitMs);
    static constexpr DWORD kWorkerStopWaitMs = 100;
    // Stops the preview; none of its reports reaches the dialog after.
    void StopPreviewForGood();

    // The message-only window the worker's notices come to: it lives as long as
    // the dialog object, whether or not the dialog has a window.
    class CNoticeWnd : public CWnd {
    public:
        explicit CNoticeWnd(CMakeRing& owner) : m_owner(owner) {}
        bool Create();

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    private:
        CMakeRing& m_owner;
    };

    int m_nSliderWidth = 0;
    int m_nDragMarker = 0;
    POINT m_ptLast = {};
    CRect m_rcBeginHome, m_rcEndHome;
    CRect m_rcBegin, m_rcEnd;
    CBitmap m_bmpBegin, m_bmpEnd;
    CSkinListCtrlEx* m_pList = nullptr;
    SRingItem* m_pCurItem = nullptr;
    CMPlayer m_player;
    CPlayerReports m_reports{m_player,
                             {[this](double seconds, int percent) { OnPreviewPosition(seconds, percent); }, nullptr,
                              nullptr, [this] { PreviewEnded(); }}};
    IMediaConverter* m_pConverter = nullptr;
    ICommandExecutive* m_pHostCommands = nullptr;
    SEditingInfo* m_pEditingInfo = nullptr;
    CRect m_rcSliderScreen;
    HWND m_hSlider = nullptr;
    CWndToolTip m_tip;
    double m_dFadeInEnd = 0, m_dFadeOutStart = 0;
    std::atomic<int> m_nVolume{100};
    int m_nFadeInStep = 0, m_nFadeOutStep = 0;
    int m_nLastRowId = 0;
    UINT m_nLastRunId = 0;
    std::shared_ptr<CRingConversion> m_run;  // shared with its worker
    std::shared_ptr<CRingRowResults> m_results = std::make_shared<CRingRowResults>();  // shared with every run
    SFadeBoxes m_fadesBeforeRun;
    CKernelHandle m_hWorker;
    CNoticeWnd m_notice{*this};
    bool m_bCloseRequested = false;
    bool m_bRunning = false;
};
