/*
 * Plays one video through m_player, or steps through m_images on a window timer, inside the
 * rectangle read from the skin. SetFile picks the mode by extension, and the later Play, PlayPause
 * and Stop branch on it. Progress from the image timer goes through OnPosition into the named
 * control entries, and both modes finish in OnEnd, which resets them. OnInitDialog must have run
 * before playing, as it sets the rectangle and the image timing.
 */
#include "dialogs/medialist/PlayWnd.h"

#include <shlwapi.h>

#include <climits>

#include "core/ControlValues.h"
#include "dialogs/medialist/PlayTime.h"
#include "framework/DC.h"
#include "media/ImageLoader.h"
#include "skin/format/SkinFormat.h"

namespace {
constexpr wchar_t kPlayPause[] = L"PlayPause";
constexpr wchar_t kProgress[] = L"PlayProgressMM";
constexpr wchar_t kTime[] = L"MediaTime";
constexpr wchar_t kZeroTime[] = L"00:00:00/00:00:00";
}  // namespace

template <class Module>
CPlayWndT<Module>::~CPlayWndT() {
    m_reports.Detach();
    m_player.Stop();
    if (this->m_hWnd) this->DestroyWindow();
}

// Only records the path and the mode; nothing starts here, and a running image timer goes on until
// Stop.
template <class Module>
void CPlayWndT<Module>::SetFile(LPCWSTR path) {
    m_strFile = path;
    m_bImageMode = IsImageFile(m_strFile);
}

template <class Module>
void CPlayWndT<Module>::SetTextEntry(LPCWSTR name, const CString& text) {
    if (Module* module = this->GetModule()) module->SetText(name, text, FALSE);
}

// The second value is the one that stays: checked while a video plays, 0 once it is paused.
template <class Module>
void CPlayWndT<Module>::SetPlayPause(int first, int second) {
    // The button sees a change whatever value it showed.
    this->SetValue(kPlayPause, first, TRUE, FALSE);
    this->SetValue(kPlayPause, second, TRUE, FALSE);
}

template <class Module>
BOOL CPlayWndT<Module>::OnInitDialog() {
    CSkinDialogChildT<CSkinDialogEx, Module>::OnInitDialog();
    m_reports.Attach(this->m_hWnd);
    CString value = this->SkinValue(L"PlayerRect", 63);
    CRect rect;
    ParseRect(rect, value);
    m_rcPlayer = rect;
    m_nImageShowTime = this->SkinNumber(L"ImageShowTime", 0);
    // Counted in timer ticks, not seconds; a missing or non-positive setting becomes 10.
    if (m_nImageShowTime < 1) m_nImageShowTime = 10;
    m_nLimitImgPlay = this->SkinNumber(L"LimitImgPlay", 0);
    // Below 1 means no limit, so ImageCount then depends on the number of images alone.
    if (m_nLimitImgPlay < 1) m_nLimitImgPlay = INT_MAX;
    this->UpdateUI(L"");
    return TRUE;
}

template <class Module>
BOOL CPlayWndT<Module>::OnSkinCommand(LPCWSTR name) {
    if (EqualNoCase(name, kPlayPause)) {
        PlayPause();
        return TRUE;
    }
    if (EqualNoCase(name, L"StopPlay")) {
        Stop();
        return TRUE;
    }
    return CSkinDialogChildT<CSkinDialogEx, Module>::OnSkinCommand(name);
}

template <class Module>
BOOL CPlayWndT<Module>::OnSkinSlider(LPCWSTR name, int code, int pos) {
    if (!EqualNoCase(name, kProgress))
        return CSkinDialogChildT<CSkinDialogEx, Module>::OnSkinSlider(name, code, pos);
    this->SetValue(kProgress, pos, TRUE, FALSE);
    // The slider position is a percentage: 25 on a 200-second video seeks to second 50.
    m_player.Seek(m_player.GetDuration() * static_cast<unsigned>(pos) / 100.0);
    return TRUE;
}

template <class Module>
void CPlayWndT<Module>::Play() {
    if (m_bImageMode) {
        PlayImages();
        return;
    }
    // A missing file leaves the controls as they were.
    if (m_strFile.IsEmpty() || !PathFileExistsW(m_strFile)) return;
    m_player.Play(m_strFile, this->m_hWnd, &m_rcPlayer, L"-vo gl");
    this->SetEnabled(kProgress, TRUE, TRUE, FALSE);
    SetPlayPause(0, CMD_STATE_CHECKED);
}

// Only a video already playing is toggled here; images go on to Play, where PlayImages does its
// own pausing.
template <class Module>
void CPlayWndT<Module>::PlayPause() {
    if (!m_bImageMode && m_player.IsPlaying()) {
        m_player.TogglePause();
        if (m_player.IsPaused()) SetPlayPause(CMD_STATE_CHECKED, 0);
        else SetPlayPause(0, CMD_STATE_CHECKED);
        return;
    }
    Play();
}

template <class Module>
void CPlayWndT<Module>::Stop() {
    // The timer flag is tested too, because SetFile may have switched to a video while images were
    // still running.
    if (m_bImageMode || m_bImageTimer) {
        if (this->m_hWnd) this->KillTimer(IMAGE_TIMER_ID);
        m_nTicks = 0;
        m_bImageTimer = FALSE;
        m_nImageIndex = 0;
        if (this->m_hWnd) ::RedrawWindow(this->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    if (!m_bImageMode) m_player.Stop();
    OnEnd();
}

template <class Module>
int CPlayWndT<Module>::ImageCount() const {
    // Clamped before the cast, so a huge list cannot turn into a negative count.
    const int count = static_cast<int>(std::min<size_t>(m_images.size(), INT_MAX));
    return std::min(count, m_nLimitImgPlay);
}

template <class Module>
void CPlayWndT<Module>::PlayImages() {
    // Ticks and image index are kept, so the next press resumes at the same image; only Stop sets
    // them back to zero.
    if (m_bImageTimer) {  // a second press pauses
        this->KillTimer(IMAGE_TIMER_ID);
        m_bImageTimer = FALSE;
        return;
    }
    const int count = ImageCount();
    if (count < 1 || !this->m_hWnd) return;  // nothing to show
    this->SetTimer(IMAGE_TIMER_ID, IMAGE_TIMER_MS);
    m_bImageTimer = TRUE;
    OnLength(static_cast<double>(m_nImageShowTime) * count * IMAGE_TIMER_MS);
}

template <class Module>
void CPlayWndT<Module>::OnImageTimer() {
    const int count = ImageCount();
    if (!m_bImageTimer || count < 1) return;
    if (++m_nTicks > m_nImageShowTime) {
        // With 3 images of 10 ticks, the last one counts up to tick 30 in all, which is 100
        // percent, and the following tick stops the show.
        if (m_nImageIndex >= count - 1) {
            Stop();
            return;
        }
        ++m_nImageIndex;
        const CRect area(m_rcPlayer);
        m_bmpImage.Attach(LoadImageBitmap(m_images[static_cast<size_t>(m_nImageIndex)], area.Width(),
                                          area.Height(), true, RGB(0, 0, 0), true));
        m_nTicks = 0;
        this->Invalidate(FALSE);
    }
    // Image 2 (the third) at tick 5 of 10 gives 25 ticks elapsed; out of 30 that is 83 percent.
    // The 100LL keeps the multiplication from overflowing an int.
    const int elapsed = (m_nImageIndex * m_nImageShowTime + m_nTicks) * static_cast<int>(IMAGE_TIMER_MS);
    OnPosition(elapsed / 1000.0, m_nLength > 0 ? static_cast<int>(elapsed * 100LL / m_nLength) : 0);
}

template <class Module>
void CPlayWndT<Module>::DrawImage() {
    // The update region is validated in every mode; BeginPaint also has the skin
    // background erased where the window asked for it.
    ++m_nPaints;
    CPaintDC dc(this->m_hWnd);
    // After Stop or a pause the old bitmap is still held, so the timer flag decides whether it is
    // drawn.
    if (!m_bImageTimer || m_bmpImage.IsNull()) return;
    CMemDC source(dc);
    CSelectObject picture(source, m_bmpImage);
    const CRect area(m_rcPlayer);
    // BitBlt does not scale; OnImageTimer therefore asks the loader for a bitmap of this
    // rectangle's size.
    dc.BitBlt(area.left, area.top, area.Width(), area.Height(), source, 0, 0, SRCCOPY);
}

template <class Module>
void CPlayWndT<Module>::OnPosition(double seconds, int percent) {
    const int length = m_bImageMode ? m_nLength : static_cast<int>(m_player.GetDuration());
    SetTextEntry(kTime, FormatPlayTime(static_cast<int>(seconds), length));
    this->SetValue(kProgress, percent, FALSE, FALSE);
    this->UpdateUI(L"");
}

template <class Module>
void CPlayWndT<Module>::OnLength(double seconds) {
    m_nLength = static_cast<int>(seconds);
}

template <class Module>
void CPlayWndT<Module>::OnEnd() {
    this->SetEnabled(kProgress, FALSE, FALSE, FALSE);
    this->SetValue(kPlayPause, 0, FALSE, FALSE);
    this->SetValue(kProgress, 0, FALSE, FALSE);
    SetTextEntry(kTime, kZeroTime);
    this->UpdateUI(L"");
}

template <class Module>
LRESULT CPlayWndT<Module>::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // Messages that m_reports takes end here and never reach the switch.
    if (m_reports.Take(msg)) return 0;
    switch (msg) {
    case WM_PAINT:
        DrawImage();
        return 1;
    case WM_TIMER:
        OnImageTimer();
        return 1;
    case WM_LBUTTONDOWN:
        return this->DefWindowProc(msg, wp, lp);
    case WM_DESTROY:
        // Detached while the window handle is still valid; the destructor's own Detach may
        // therefore come second.
        m_reports.Detach();
        return CSkinDialogEx::WindowProc(msg, wp, lp);
    default:
        return CSkinDialogEx::WindowProc(msg, wp, lp);
    }
}

// The member templates are defined in this source file, so each Module type used elsewhere needs
// its instantiation here to link.
template class CPlayWndT<IDialogModule>;
