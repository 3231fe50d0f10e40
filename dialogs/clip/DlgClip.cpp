// The clip dialog's set-up, playback and player reports.
#include "dialogs/clip/DlgClip.h"

#include <shlwapi.h>
#include <windowsx.h>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "dialogs/VideoFit.h"
#include "dialogs/clip/ClipSegments.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"

namespace {

constexpr UINT_PTR kDeferredInitTimer = 0;
constexpr UINT kDeferredInitMs = 100;
constexpr wchar_t kPlayerOptions[] = L"-vo gl";

SCommandParam EmptyParam() {
    SCommandParam param = {};
    return param;
}

}  // namespace

void GetCommandText(ICommandExecutive* exec, CString& out, LPCWSTR name) {
    if (!exec || !name) return;
    const INT_PTR address = exec->GetValue(name, CMD_VALUE_TEXT);
    if (address == 0 || address == -1) return;
    out = reinterpret_cast<LPCWSTR>(address);
}

CDlgClip::CDlgClip(HWND parent) : CSkinDialogInfo<CSkinDialogEx>(IDD_CLIP_DIALOG, parent) {
    SetSkinName(L"ClipDialog");
}

CDlgClip::~CDlgClip() {
    m_reports.Detach();
    m_player.Stop();
    m_snapshotWorker.Stop();
}

// ---- what the module object sets ----

void CDlgClip::SetDialogRect(const RECT* rect) {
    if (rect) m_rcDialog = *rect;
}

void CDlgClip::ResetRunState() {
    // A run edits the record it is given now: nothing of an earlier run points into it.
    m_pCurEntry = nullptr;
    m_nSelClip = -1;
    m_nMaxIdAtOpen = -1;
    m_nSegCountAtInit = 0;
    m_dDuration = -1.0;
    m_nDragMarker = 0;
    m_bBeginTipShown = m_bEndTipShown = 0;
    m_thumbnailsAsked.clear();
}

void CDlgClip::SetFile(const CString& file, SClipInfo* clips) {
    ResetRunState();
    m_strFile = file;
    m_nTitle = -1;
    m_nChapter = -1;
    m_pClipInfo = clips;
}

void CDlgClip::SetFileWithTitle(LPCWSTR path, int title, int chapter, SClipInfo* clips) {
    if (!path) return;
    ResetRunState();
    m_strFile = path;
    m_nTitle = title;
    m_nChapter = chapter;
    m_pClipInfo = clips;
}

HRESULT CDlgClip::CreateScrapListView(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params,
                                      IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    IDialogModule* module = GetModule();
    if (!module || !rect) return E_POINTER;
    COwnerDrawList* list = nullptr;
    HRESULT hr = CreateSkinView(*module, SubViewArgs(name, parent, rect, params, IDD_OWNER_DRAW_LIST), &list, view);
    if (FAILED(hr)) return hr;
    ::MoveWindow(list->m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    list->ShowWindow(SW_SHOW);
    list->SetCommandExec(this);
    m_pScrapList = list;
    return S_OK;
}

// ---- window ----

BOOL CDlgClip::OnInitDialog() {
    CSkinDialogInfo<CSkinDialogEx>::OnInitDialog();
    CScrapItem::LoadSkin(m_pSettings);
    SetTimer(kDeferredInitTimer, kDeferredInitMs);
    m_reports.Attach(m_hWnd);
    m_snapshotWorker.Start(m_hWnd);
    m_nSegCountAtInit = 0;  // counted when the entry is found
    m_nSelClip = -1;
    return TRUE;
}

BOOL CDlgClip::DestroyWindow() {
    m_reports.Detach();
    Stop();
    m_snapshotWorker.Stop();
    CScrapItem::FreeSkin();
    m_nTitle = m_nChapter = -1;
    m_pScrapList = nullptr;  // the list goes with the window's app views
    return CSkinDialogInfo<CSkinDialogEx>::DestroyWindow();
}

void CDlgClip::ReadMarker(LPCWSTR key, RECT& home, RECT& current, CString& label, CBitmap& image) {
    CString value = SkinValue(key, 259);
    CRect rect;
    ParseRect(rect, value);
    home = current = rect;
    label = PopCommaToken(value);
    label.Trim();
    CString enumName = PopCommaToken(value);
    enumName.Trim();
    CString imageName;
    GetEnumString(imageName, enumName, 0);
    image.DeleteObject();
    if (!imageName.IsEmpty()) LoadSkinBitmap(imageName, &image);
}

void CDlgClip::DeferredInit() {
    m_tip.Create(m_hWnd);
    SetValue(L"PlayProgress", 0, FALSE, FALSE);
    ReadMarker(L"ClipBeginPoint", m_markers.beginHome, m_rcBegin, m_strBeginLabel, m_bmpBegin);
    ReadMarker(L"ClipEndPoint", m_markers.endHome, m_rcEnd, m_strEndLabel, m_bmpEnd);
    if (CWnd* slider = FindSkinControl(L"PlayProgress")) {
        if (slider->m_hWnd) m_markers.sliderWidth = slider->GetWindowRect().Width();
    }
    if (m_rcDialog.right - m_rcDialog.left > 0 && m_rcDialog.bottom - m_rcDialog.top > 0)
        SetWindowPos(nullptr, 0, 0, m_rcDialog.right - m_rcDialog.left, m_rcDialog.bottom - m_rcDialog.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CString player = SkinValue(L"PlayerRect", 255, L"ClipDialog");
    CRect area;
    ParseRect(area, player);
    m_rcPlayer = m_rcVideo = area;

    CString title;
    GetCommandText(m_pCmdExec, title, L"Title");
    CString text;
    text.Format(L"%s - File %s", title.GetString(), PathFindFileNameW(m_strFile));
    SCommandParam param = EmptyParam();
    param.m_data = reinterpret_cast<INT_PTR>(text.GetString());
    if (m_pCmdExec) m_pCmdExec->Execute(L"Title", 0, &param);

    for (const wchar_t* name : {L"Play", L"Stop", L"BeginClip", L"EndClip", L"NewClip"}) RefreshEnabled(name, FALSE);
    FindCurrentEntry();
    m_nSelClip = -1;
    if (m_pScrapList) m_pScrapList->SelectAll(FALSE);
    m_nMaxIdAtOpen = MaxSegmentId(m_pCurEntry);

    if (StartPlay(0)) RefreshValue(L"Play", CMD_STATE_CHECKED);
    Invalidate(TRUE);
}

BOOL CDlgClip::StartPlay(int chapter) {
    if (m_nTitle > 0)
        return m_player.PlayDVD(m_strFile.Left(2), m_nTitle, chapter, m_hWnd, &m_rcVideo, kPlayerOptions);
    return m_player.Play(m_strFile, m_hWnd, &m_rcVideo, kPlayerOptions);
}

void CDlgClip::RefreshValue(LPCWSTR name, int value) {
    // A play button is first shown the other way, so that it always sees a change.
    if (CompareStringOrdinal(name, -1, L"Play", -1, TRUE) == CSTR_EQUAL)
        SetValue(name, value ? 0 : CMD_STATE_CHECKED, TRUE, FALSE);
    SetValue(name, value, TRUE, FALSE);
}

void CDlgClip::RefreshEnabled(LPCWSTR name, BOOL enabled) { SetEnabled(name, enabled, TRUE, FALSE); }

// ---- playback ----

void CDlgClip::Play() {
    if (!m_hWnd) return;
    if (m_player.IsPlaying()) {
        m_player.TogglePause();
        RefreshValue(L"Play", GetValue(L"Play", 0) != 0 ? 0 : CMD_STATE_CHECKED);
        return;
    }
    if (StartPlay(m_nChapter)) RefreshValue(L"Play", CMD_STATE_CHECKED);
}

void CDlgClip::Stop() {
    OnEndUi();
    StopPlayer();
}

// Reports still waiting for the window belong to the stopped play: they would
// put its position back on the slider and enable the clip commands again, and
// the reports adapter drops them.
void CDlgClip::StopPlayer() { m_player.Stop(); }

void CDlgClip::SeekToPercent(int percent, int) { SeekTo(m_player.GetDuration() * percent / 100.0); }

void CDlgClip::SeekTo(double seconds) {
    m_player.Seek(seconds);
    if (m_player.IsPlaying()) RefreshValue(L"Play", CMD_STATE_CHECKED);
}

double CDlgClip::KnownLength() const {
    const double playing = m_player.GetDuration();
    if (playing > 0.0) return playing;
    return m_dDuration > 0.0 ? m_dDuration : 0.0;
}

int CDlgClip::PercentOfTime(double seconds) const { return PercentOf(seconds, KnownLength()); }

BOOL CDlgClip::OnSkinSlider(LPCWSTR name, int code, int pos) {
    if (code != TB_THUMBPOSITION || !name || CompareStringOrdinal(name, -1, L"PlayProgress", -1, TRUE) != CSTR_EQUAL)
        return CSkinDialogInfo<CSkinDialogEx>::OnSkinSlider(name, code, pos);
    // A press and its drag report the thumb's place the same way; only a press
    // is followed by a release that ends the drag.
    const auto* slider = dynamic_cast<const nsSkin::CSkinSlider*>(FindSkinControl(L"PlayProgress"));
    if (!slider || slider->IsDragging()) return CSkinDialogInfo<CSkinDialogEx>::OnSkinSlider(name, code, pos);
    // A wheel turn is a step of its own: the play goes where the wheel left the
    // thumb, as after a press let go at once. With nothing playing it goes
    // nowhere, and the thumb goes back to the place the table holds.
    if (m_player.IsPlaying()) OnSliderEvent(name, TB_ENDTRACK, pos);
    else UpdateUI(L"PlayProgress");
    return TRUE;
}

INT_PTR CDlgClip::RunModal() {
    const INT_PTR result = DoModal();
    if (result != IDOK) DropThisRunsClips();
    return result;
}

// ---- the player's reports, on the window's thread ----

void CDlgClip::OnPositionUi(double seconds, int percent) {
    if (!m_pCmdExec) return;
    const UINT32 pos = static_cast<UINT32>(seconds);
    SCommandParam param = EmptyParam();
    param.m_data = percent;
    param.m_nExtra = static_cast<int>(pos);
    SClipSegment* selected = SelectedSegment();
    if (selected) {
        param.m_nX = PercentOfTime(selected->m_nBegin);
        param.m_nY = PercentOfTime(static_cast<double>(selected->m_nBegin) + selected->m_nLength);
    }
    m_pCmdExec->Execute(L"PlayProgress", 5, &param);
    // A report handled after the play ended finds the player's length cleared.
    if (m_player.GetDuration() > 0.0) m_dDuration = m_player.GetDuration();
    if (selected) {
        const UINT64 end = static_cast<UINT64>(selected->m_nBegin) + selected->m_nLength;
        RefreshEnabled(L"BeginClip", !(selected->m_nLength && pos + 1ULL >= end));
        RefreshEnabled(L"EndClip", pos >= selected->m_nBegin);
    }
}

void CDlgClip::OnLengthUi(double seconds) {
    SCommandParam param = EmptyParam();
    param.m_data = static_cast<INT_PTR>(seconds);
    if (m_pCmdExec) m_pCmdExec->Execute(L"Duration", 0, &param);
    for (const wchar_t* name : {L"Play", L"Stop", L"NewClip"}) RefreshEnabled(name, TRUE);
    RefreshEnabled(L"BeginClip", SelectedSegment() == nullptr);
    RefreshEnabled(L"EndClip", SelectedSegment() != nullptr);
    PlaceMarkers();
}

void CDlgClip::OnVideoSizeUi(int width, int height) {
    SCommandParam param = EmptyParam();
    param.m_data = width;
    param.m_nExtra = height;
    if (m_pCmdExec) m_pCmdExec->Execute(L"VideoSize", 0, &param);
    if (width == 0 || height == 0) {
        m_player.SetVideoRect(&m_rcVideo);
        return;
    }
    m_rcVideo = FitVideoRect(m_rcPlayer, width, height);
    m_player.SetVideoRect(&m_rcVideo);
    // A move down and back makes the video window show at its new place.
    CRect window = GetWindowRect();
    const HWND parent = GetParent();
    if (parent && (GetStyle() & WS_CHILD)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    ::MoveWindow(m_hWnd, window.left, window.top + 1, window.Width(), window.Height(), TRUE);
    ::MoveWindow(m_hWnd, window.left, window.top, window.Width(), window.Height(), TRUE);
}

void CDlgClip::OnEndUi() {
    SCommandParam param = EmptyParam();
    if (m_pCmdExec) m_pCmdExec->Execute(L"PlayProgress", 5, &param);
    for (const wchar_t* name : {L"BeginClip", L"EndClip", L"NewClip"}) RefreshEnabled(name, FALSE);
    RefreshValue(L"Play", 0);
    RefreshEnabled(L"Stop", FALSE);
    m_rcBegin = m_markers.beginHome;
    m_rcEnd = m_markers.endHome;
    // Nothing plays: the player area shows the skin until the next play shows the video again.
    if (HWND video = m_player.GetVideoWindow()) ::ShowWindow(video, SW_HIDE);
    if (m_hWnd) Invalidate(TRUE);
}

// ---- messages ----

LRESULT CDlgClip::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_reports.Take(msg)) return 0;
    switch (msg) {
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp));
    case WM_MOUSEMOVE:
        OnMouseMove(wp, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return CSkinDialogInfo<CSkinDialogEx>::WindowProc(msg, wp, lp);
    case WM_SETCURSOR:
        if (OnSetCursor(wp, lp)) return TRUE;
        break;
    case WM_NCHITTEST:
        return Default();  // no border sizing for this dialog
    case WM_LBUTTONDOWN:
        if (PtInRect(&m_rcBegin, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}) ||
            PtInRect(&m_rcEnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)})) {
            OnLButtonDown(wp, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(wp, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        break;
    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown(wp, lp);
    case WM_SNAPSHOT_READY:
        return OnSnapshotReady(wp, lp);
    case WM_CAPTURECHANGED:
        if (m_nDragMarker != 0) AbandonDrag();
        break;
    case WM_DESTROY:
        // Also when the window goes without DestroyWindow: no report may follow.
        m_reports.Detach();
        StopPlayer();
        m_snapshotWorker.Stop();
        break;
    default:
        break;
    }
    return CSkinDialogInfo<CSkinDialogEx>::WindowProc(msg, wp, lp);
}

void CDlgClip::OnTimer(UINT_PTR id) {
    KillTimer(id);
    if (id == kDeferredInitTimer) {
        DeferredInit();
    } else if (m_tip.m_hWnd) {
        m_tip.ShowWindow(SW_HIDE);  // the shown flag stays until the mouse leaves the marker
    }
}
