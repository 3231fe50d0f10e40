// The editing side of the ring-tone maker: the two segment markers on the
// progress slider, "StartPoint" and "EndPoint", seeking, the hover time, the fade
// switches and the audio-only preview with its imitated fades.
#include <atomic>
#include <cmath>

#include "dialogs/ringtone/MakeRingDialog.h"
#include "dialogs/ringtone/RingToneText.h"
#include "framework/DC.h"
#include "skin/controls/BitmapComboBox.h"

using namespace ringtone;

namespace {

// The previous position report's seconds, shared by every preview.
std::atomic<long long> g_lastPositionMs{0};

int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

CRect CMakeRing::BeginRectAt(double seconds) const {
    CRect r = m_rcBeginHome;
    if (m_pCurItem && m_pCurItem->m_nDuration > 0) r.OffsetRect(Trunc(seconds / m_pCurItem->m_nDuration * m_nSliderWidth), 0);
    return r;
}

CRect CMakeRing::EndRectAt(double seconds) const {
    CRect r = m_rcEndHome;
    if (m_pCurItem && m_pCurItem->m_nDuration > 0)
        r.OffsetRect(-Trunc(m_nSliderWidth - seconds / m_pCurItem->m_nDuration * m_nSliderWidth), 0);
    return r;
}

void CMakeRing::PlaceMarkersForItem() {
    if (!m_pCurItem) return;
    m_rcBegin = BeginRectAt(m_pCurItem->m_nStart);
    m_rcEnd = EndRectAt(m_pCurItem->m_nEnd);
}

void CMakeRing::OnPaintMarkers(HDC dc) {
    ::CMemDC source(dc);
    for (int i = 0; i < 2; ++i) {
        const CBitmap& bitmap = i ? m_bmpEnd : m_bmpBegin;
        const CRect& r = i ? m_rcEnd : m_rcBegin;
        if (bitmap.IsNull() || r.IsRectEmpty()) continue;
        CSelectObject select(source, bitmap);
        ::BitBlt(dc, r.left, r.top, r.Width(), r.Height(), source, 0, 0, SRCCOPY);
    }
}

BOOL CMakeRing::OnSetCursor() {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(m_hWnd, &pt);
    if (!m_rcBegin.PtInRect(pt) && !m_rcEnd.PtInRect(pt)) return FALSE;
    ::SetCursor(m_hSkinCursor ? m_hSkinCursor : LoadHandCursor());
    return TRUE;
}

void CMakeRing::OnLButtonDown(POINT pt) {
    if (!IsEnabledEntry(L"MakeRingPlayProgress")) return;
    if (m_rcBegin.PtInRect(pt)) m_nDragMarker = 1;
    else if (m_rcEnd.PtInRect(pt)) m_nDragMarker = 2;
    if (!m_nDragMarker) return;
    m_ptLast = pt;
    SetCapture();
}

bool CMakeRing::OnNcLButtonDown(POINT pt) {
    // The frame posts the press's client point: a press on a marker or the slider
    // band must not move the window.
    if (m_rcBegin.PtInRect(pt) || m_rcEnd.PtInRect(pt)) return true;
    return pt.x >= m_rcBeginHome.right && pt.x <= m_rcEndHome.left && pt.y >= m_rcBeginHome.top &&
           pt.y <= m_rcBeginHome.bottom;
}

void CMakeRing::OnMouseMove(POINT pt) {
    int dx = pt.x - m_ptLast.x;
    if (m_nDragMarker == 1) {
        m_rcBegin.OffsetRect(dx, 0);
        if (m_rcBegin.left < m_rcBeginHome.left) m_rcBegin.OffsetRect(m_rcBeginHome.left - m_rcBegin.left, 0);
        else if (m_rcBegin.right > m_rcEnd.left) m_rcBegin.OffsetRect(m_rcEnd.left - m_rcBegin.right, 0);
    } else if (m_nDragMarker == 2) {
        m_rcEnd.OffsetRect(dx, 0);
        if (m_rcEnd.left < m_rcBegin.right) m_rcEnd.OffsetRect(m_rcBegin.right - m_rcEnd.left, 0);
        else if (m_rcEnd.left > m_rcEndHome.left) m_rcEnd.OffsetRect(m_rcEndHome.left - m_rcEnd.left, 0);
    }
    if (m_nDragMarker) {
        m_ptLast = pt;
        Invalidate();
    }
    if (m_tip.GetSafeHwnd() && m_tip.IsWindowVisible()) m_tip.ShowWindow(SW_HIDE);
}

void CMakeRing::OnLButtonUp(POINT) {
    if (!m_nDragMarker) return;
    if (HasCapture()) ReleaseCapture();
    const int x0 = m_rcBeginHome.right, width = m_nSliderWidth;
    if (m_pCurItem && width > 0) {
        const int length = m_pCurItem->m_nDuration;
        if (m_nDragMarker == 1) {
            int d = m_rcBegin.right - x0;
            SeekToPercent(d * 100 / width, -1);
            m_pCurItem->m_nStart = length * d / width;
        } else {
            m_pCurItem->m_nEnd = (m_rcEnd.left - x0) * length / width;
        }
        // The markers never cross, but rounding may put the start on the end.
        if (m_pCurItem->m_nStart > m_pCurItem->m_nEnd) m_pCurItem->m_nStart = m_pCurItem->m_nEnd;
        UpdateRowInfo();
    }
    m_nDragMarker = 0;
}

void CMakeRing::SeekToPercent(int percent, int mode) {
    if (!m_pCurItem) return;
    const int length = m_pCurItem->m_nDuration;
    double t = m_player.IsPlaying() ? m_player.GetDuration() * percent / 100.0 : static_cast<double>(length * percent / 100);
    m_player.Seek(t);
    if (mode == -1) return;
    CRect begin = BeginRectAt(t);
    if (begin.right >= m_rcEndHome.left) return;
    int segment = m_pCurItem->m_nEnd - m_pCurItem->m_nStart;
    int end = Trunc(segment + t);
    if (end <= length) {
        m_rcEnd = EndRectAt(end);
        m_pCurItem->m_nEnd = end;
    } else {
        m_rcEnd = m_rcEndHome;
        m_pCurItem->m_nEnd = length;
    }
    m_rcBegin = begin;
    m_pCurItem->m_nStart = Trunc(t);
    UpdateRowInfo();
}

void CMakeRing::OnStartPoint() {
    const double duration = m_player.GetDuration();
    int pos = Trunc(m_player.GetPosition());
    // Without a length from the player there is nothing to place the marker by.
    if (pos == 0 || duration <= 0 || m_nSliderWidth <= 0) return;
    int x = m_nSliderWidth * Trunc(pos * 100 / duration) / 100;
    CRect begin = m_rcBeginHome;
    begin.OffsetRect(x, 0);
    if (begin.left > m_rcEndHome.left) return;
    // The begin marker points with its right edge: a start at or past the end
    // sends the end to the media's end.
    if (m_pCurItem && (begin.right > m_rcEnd.left || pos >= m_pCurItem->m_nEnd)) {
        m_rcEnd = m_rcEndHome;
        m_pCurItem->m_nEnd = Trunc(duration);
    }
    m_rcBegin = begin;
    if (m_pCurItem) {
        m_pCurItem->m_nStart = pos;
        if (m_pCurItem->m_nStart > m_pCurItem->m_nEnd) m_pCurItem->m_nStart = m_pCurItem->m_nEnd;
    }
    UpdateRowInfo();
    Invalidate();
}

void CMakeRing::OnEndPoint() {
    const double duration = m_player.GetDuration();
    int pos = Trunc(m_player.GetPosition());
    if (pos == 0 || duration <= 0 || m_nSliderWidth <= 0) return;
    int x = m_nSliderWidth * Trunc(pos * 100 / duration) / 100;
    CRect end = m_rcEndHome;
    end.OffsetRect(x - m_nSliderWidth, 0);
    if (end.left < m_rcBeginHome.right) return;
    if (m_pCurItem && (end.left < m_rcBegin.right || pos <= m_pCurItem->m_nStart)) {
        m_rcBegin = m_rcBeginHome;
        m_pCurItem->m_nStart = 0;
    }
    m_rcEnd = end;
    if (m_pCurItem) m_pCurItem->m_nEnd = pos;
    UpdateRowInfo();
    Invalidate();
}

void CMakeRing::OnFade(LPCWSTR button, LPCWSTR combo, int SRingItem::*field) {
    int state = ValueOf(button) == 4 ? 0 : 4;
    SetValueUI(button, state);
    SetEnabledUI(combo, state == 4);
    if (!m_pCurItem) return;
    nsSkin::CSkinComboBox* box = FindExactComboBox(combo);
    m_pCurItem->*field = state == 4 && box ? _wtoi(box->GetWindowText()) : 0;
}

void CMakeRing::StartPreview(LPCWSTR options) {
    m_dFadeInEnd = m_pCurItem->m_nStart + m_pCurItem->m_nFadeIn;
    m_dFadeOutStart = m_pCurItem->m_nEnd - m_pCurItem->m_nFadeOut;
    m_nFadeInStep = VolumeStep(m_pCurItem->m_nFadeIn);
    m_nFadeOutStep = VolumeStep(m_pCurItem->m_nFadeOut);
    RECT none = {};
    m_player.Play(m_pCurItem->m_strPath, m_hWnd, &none, options);
}

void CMakeRing::OnPlay() {
    if (!m_pCurItem) return;
    SetValueUI(L"MakeRingPlay", ValueOf(L"MakeRingPlay") ? 0 : 4);
    if (m_player.IsPlaying()) {
        m_player.TogglePause();
        return;
    }
    m_nVolume = m_pCurItem->m_nFadeIn > 0 ? 20 : 100;
    CString options;
    options.Format(L"-vo null  -volume %d", m_nVolume.load());
    SetEnabledUI(L"MakeRingStop", TRUE);
    SetEnabledUI(L"ClipPlay", FALSE);
    StartPreview(options);
}

void CMakeRing::OnClipPlay() {
    if (!m_pCurItem) return;
    SetValueUI(L"ClipPlay", ValueOf(L"ClipPlay") ? 0 : 4);
    SetEnabledUI(L"MakeRingPlayProgress", FALSE);
    if (m_player.IsPlaying()) {
        m_player.TogglePause();
        return;
    }
    m_nVolume = m_pCurItem->m_nFadeIn > 0 ? 20 : 100;
    // Two seconds of lead-in, never before the file's start.
    int from = m_pCurItem->m_nStart - 2 > 0 ? m_pCurItem->m_nStart - 2 : 0;
    CString options;
    options.Format(L"-vo null  -volume %d -ss %d -endpos %d", m_nVolume.load(), from,
                   m_pCurItem->m_nEnd - m_pCurItem->m_nStart);
    SetEnabledUI(L"MakeRingStop", TRUE);
    SetEnabledUI(L"MakeRingPlay", FALSE);
    StartPreview(options);
}

void CMakeRing::PreviewEnded() {
    if (!m_pCurItem) return;
    SetEnabledUI(L"MakeRingStop", FALSE);
    SetEnabledUI(L"ClipPlay", TRUE);
    SetEnabledUI(L"MakeRingPlay", TRUE);
    SetValueUI(L"MakeRingPlay", 0);
    SetValueUI(L"ClipPlay", 0);
    SetValueUI(L"MakeRingPlayProgress", 0, FALSE);
    if (IDialogModule* module = GetModule()) module->SetEnabled(L"MakeRingPlayProgress", TRUE, FALSE);
    SetTextUI(L"MakeRingDiaDuration", L"00:00:00/" + m_pCurItem->m_strDurationText, FALSE);
    UpdateUI(L"MakeRingPlayProgress,MakeRingDiaDuration, MakeRingStop");
}

void CMakeRing::OnStop() {
    if (!m_pCurItem) return;
    PreviewEnded();
    if (m_player.IsPlaying()) m_player.Stop();
}

void CMakeRing::OnPreviewPosition(double seconds, int percent) {
    if (!m_pCurItem) return;
    long long ms = static_cast<long long>(seconds * 1000);
    if (g_lastPositionMs.exchange(ms) != ms) {
        bool changed = false;
        int volume = m_nVolume.load();
        if (seconds < m_dFadeInEnd && volume < 100) {
            volume += m_nFadeInStep;
            m_player.SetVolume(volume);
            changed = true;
        }
        if (m_pCurItem->m_nFadeOut > 0 && seconds > m_dFadeOutStart && volume > 20) {
            volume -= m_nFadeOutStep;
            m_player.SetVolume(volume);
            changed = true;
        }
        if (!changed && volume < 100) {
            volume += m_nFadeInStep;
            m_player.SetVolume(volume);
        }
        m_nVolume = volume;
    }
    if (IDialogModule* module = GetModule()) {
        SCommandParam param = {};
        param.m_data = percent;
        param.m_nExtra = Trunc(seconds);
        module->CommandExecutive()->Execute(L"MakeRingPlayProgress", 5, &param);
    }
    SetTextUI(L"MakeRingDiaDuration", FormatTime(Trunc(seconds)) + L"/" + m_pCurItem->m_strDurationText);
}

void CMakeRing::ShowHoverTime(const MSG* msg) {
    if (!msg || msg->message != WM_MOUSEMOVE || msg->hwnd != m_hSlider || !m_hSlider || !::IsWindowEnabled(m_hSlider) ||
        !m_pCurItem || m_nSliderWidth <= 0 || !m_tip.GetSafeHwnd())
        return;
    // Where the slider is now: the dialog may have been moved since it opened.
    ::GetWindowRect(m_hSlider, &m_rcSliderScreen);
    POINT pt = msg->pt;
    if (!m_rcSliderScreen.PtInRect(pt)) return;
    int t = m_pCurItem->m_nDuration * (pt.x - m_rcSliderScreen.right + m_nSliderWidth) / m_nSliderWidth;
    m_tip.SetWindowText(FormatTime(t));
    m_tip.Invalidate();
    m_tip.SetWindowPos(nullptr, pt.x, pt.y + 20, 50, 18, SWP_NOZORDER | SWP_NOACTIVATE);
    m_tip.UpdateWindow();
    m_tip.ShowWindow(SW_SHOWNOACTIVATE);
}

BOOL CMakeRing::PreTranslateMessage(MSG* msg) {
    ShowHoverTime(msg);
    return CSkinDialogInfo::PreTranslateMessage(msg);
}
