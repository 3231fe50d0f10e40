// CDlgClip: the modal skinned dialog in which a person plays one video file or
// disc title and marks clip segments of it. A preview player draws into the
// player area; begin and end markers ride on the "PlayProgress" slider; the
// "ScrapList" child view shows the clips of this run with thumbnails from the
// snapshot worker. The dialog edits the SClipInfo record it is given in place.
//
// The view factory makes the object for the view "ClipDialog"; that view owns
// it (Destroy deletes it) and the module object borrows it to run it modally,
// once or many times. The player's reports reach the dialog's thread through its
// CPlayerReports (media/PlayerReports.h): every field and window is touched on
// the user-interface thread only, and the dialog sees only the reports of the
// play and the seek now current.
#pragma once

#include <windows.h>

#include <map>

#include "core/ModuleDialogs.h"
#include "dialogs/clip/ClipMarkers.h"
#include "dialogs/DialogTemplates.h"
#include "framework/GdiObject.h"
#include "media/MPlayer.h"
#include "media/PlayerReports.h"
#include "media/SnapshotWorker.h"
#include "skin/controls/WndToolTip.h"
#include "skin/lists/OwnerDrawItem.h"

class COwnerDrawList;
class CScrapItem;
struct SClipEntry;
struct SClipSegment;

// The text of a named command of exec into out; nothing changes for a NULL name
// or a name the table does not hold.
void GetCommandText(ICommandExecutive* exec, CString& out, LPCWSTR name);

class CDlgClip : public CSkinDialogInfo<CSkinDialogEx>, public IClipDialog, public IOdlCommandExec {
public:
    explicit CDlgClip(HWND parent = nullptr);
    ~CDlgClip() override;

    // IClipDialog: what the module object asks of the dialog.
    bool HasWindow() const override { return m_hWnd != nullptr; }
    void RefreshFromTable(LPCWSTR names) override { UpdateUI(names); }
    void Play() override;
    void Stop() override;
    void SeekToPercent(int percent, int mode = 0) override;
    // A run that ends any way but OK (Cancel, Close, the window destroyed from
    // outside) leaves the record as Cancel does.
    INT_PTR RunModal() override;
    void SetDialogRect(const RECT* rect) override;
    void SetFile(const CString& file, SClipInfo* clips) override;
    void SetFileWithTitle(LPCWSTR path, int title, int chapter, SClipInfo* clips) override;
    HRESULT CreateScrapListView(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params,
                                IVantorAppModuleView** view) override;
    void SetSnapshotService(ISnapshotService* service) override { m_snapshotWorker.SetService(service); }

    // IOdlCommandExec: the scrap list's item commands.
    int Execute(int command, IOwnerDrawListItem* item, int reserved) override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    BOOL OnSkinCommand(LPCWSTR name) override;
    BOOL OnSkinSlider(LPCWSTR name, int code, int pos) override;

    // For tests: the state a person sees.
    const SClipMarkerGeometry& Markers() const { return m_markers; }
    const RECT& BeginMarker() const { return m_rcBegin; }
    const RECT& EndMarker() const { return m_rcEnd; }
    const RECT& VideoRect() const { return m_rcVideo; }
    int SelectedClip() const { return m_nSelClip; }
    HWND TooltipWindow() const { return m_tip.GetSafeHwnd(); }
    COwnerDrawList* ScrapList() const { return m_pScrapList; }
    CMPlayer& Player() { return m_player; }
    const CPlayerReports& Reports() const { return m_reports; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Set-up and playback (DlgClip.cpp).
    void DeferredInit();
    void ReadMarker(LPCWSTR key, RECT& home, RECT& current, CString& label, CBitmap& image);
    BOOL StartPlay(int chapter);
    void RefreshValue(LPCWSTR name, int value);
    void RefreshEnabled(LPCWSTR name, BOOL enabled);
    // Stops the player; whatever it reported until now is dropped.
    void StopPlayer();
    // The player's reports, on the dialog's thread.
    void OnPositionUi(double seconds, int percent);
    void OnLengthUi(double seconds);
    void OnVideoSizeUi(int width, int height);
    void OnEndUi();
    void ResetRunState();

    // Markers, mouse and tooltip (DlgClipMarkers.cpp).
    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnSetCursor(WPARAM wp, LPARAM lp);
    void OnLButtonDown(WPARAM wp, POINT pt);
    void OnLButtonUp(WPARAM wp, POINT pt);
    void OnMouseMove(WPARAM keys, POINT pt);
    // A drag whose release this window will not see (the capture went, or the
    // mouse moves with the button up): the marker goes back, nothing is set.
    void AbandonDrag();
    LRESULT OnNcLButtonDown(WPARAM wp, LPARAM lp);
    void HoverTip(POINT pt, WPARAM keys, const RECT& marker, const CString& label, BYTE& shown);
    void OnTimer(UINT_PTR id);
    // The media's length: the player's, else the one known last (after the play
    // ended or stopped); 0 while none is known.
    double KnownLength() const;
    // trunc(seconds * 100 / length) with the known length; 0 while none is known.
    int PercentOfTime(double seconds) const;
    void SeekTo(double seconds);
    // A released marker sets the bound it points at, from the known length;
    // false when it sets nothing.
    bool SetBoundFromMarker(int marker);
    // The markers on the selected clip's bounds; without a selection the marker
    // of a drag that set nothing goes back to where the press found it.
    void MarkersBackToTheClip(int marker);

    // Segments and the scrap list (DlgClipSegments.cpp).
    void FindCurrentEntry();
    SClipSegment* SelectedSegment() const;
    void AddClip();
    // At the playback position ("BeginClip", "EndClip"); false when nothing changed.
    void SetClipBegin();
    bool SetClipBegin(UINT32 position);
    void SetClipEnd();
    // The end where the end marker points; false when that is no end (at or before the begin).
    bool SetClipEndTo(UINT32 end);
    // The clip commands that set a bound from the playback position work while something plays.
    void EnableClipCommands();
    void PlaceMarkers();
    void UpdateClipItem(int listPosition, SClipSegment* segment, BOOL captionOnly);
    void DeleteClip(int index);
    int ListPositionOf(int segmentId) const;
    int PackedValue(const SClipSegment& segment, int positionPercent) const;
    LRESULT OnSnapshotReady(WPARAM id, LPARAM path);
    void CloseWithOk();
    void CloseWithCancel();
    void DropThisRunsClips();

    CSnapshotWorker m_snapshotWorker;
    int m_nTitle = -1, m_nChapter = -1;
    int m_nSegCountAtInit = 0;
    int m_nSelClip = -1;
    RECT m_rcDialog = {};
    RECT m_rcVideo = {};
    RECT m_rcPlayer = {};
    CMPlayer m_player;
    CPlayerReports m_reports{m_player,
                             {[this](double seconds, int percent) { OnPositionUi(seconds, percent); },
                              [this](double seconds) { OnLengthUi(seconds); },
                              [this](int width, int height, int, int) { OnVideoSizeUi(width, height); },
                              [this] { OnEndUi(); }}};
    CString m_strFile;
    SClipInfo* m_pClipInfo = nullptr;
    SClipEntry* m_pCurEntry = nullptr;
    COwnerDrawList* m_pScrapList = nullptr;
    int m_nDragMarker = 0;  // 0 none, 1 begin, 2 end
    POINT m_ptLast = {};
    RECT m_rcDragStart = {};  // the dragged marker where the press found it
    BYTE m_bBeginTipShown = 0, m_bEndTipShown = 0;
    SClipMarkerGeometry m_markers;  // the homes and the slider width
    RECT m_rcBegin = {}, m_rcEnd = {};
    CString m_strBeginLabel, m_strEndLabel;
    CBitmap m_bmpBegin, m_bmpEnd;
    CWndToolTip m_tip;
    int m_nMaxIdAtOpen = -1;
    // The thumbnail last asked for each clip (by id): a picture of an earlier
    // begin that comes in later is not that clip's.
    std::map<int, CString> m_thumbnailsAsked;
    double m_dDuration = -1.0;  // the media's length as last known; kept after the play ends
};
