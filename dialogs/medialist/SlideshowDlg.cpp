/*
 * Runs the slideshow dialog: it fills a check list with the transition table, moves choices
 * between the controls and an item's SMovieInfo, and plays a preview of the photos. LoadItem
 * brings a stored item into the controls and GetItemSettings reads them back, with ChosenEffects
 * and ChosenMusic merging what the user sees with what the item already held. For the preview,
 * StartPreview hands the photos and settings to m_engine and sets a timer. OnTimer then takes one
 * finished picture at a time into m_bmpFrame, which OnPaint draws. StopPreview ends both timer and
 * engine and puts the controls back to their idle state.
 */
#include "dialogs/medialist/SlideshowDlg.h"

#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "core/ControlValues.h"
#include "dialogs/medialist/PlayTime.h"
#include "framework/DC.h"
#include "framework/FileDialog.h"
#include "framework/GdiObject.h"
#include "media/TransitionRenderer.h"
#include "media/TransitionEffects.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"

int g_nSlideTimerMs = 100;

const wchar_t CSlideshowDlg::kStillImageFilter[] =
    L"Supported Files|*.BMP;*.JPG;*.JPEG;*.GIF;*.TIF;*.TIFF;*.PNG|Still Image Files|*.BMP;*.JPG;*.JPEG;*.GIF;*.TIF;"
    L"*TIFF;*.PNG|Windows Bitmap(*.BMP)|*.BMP|JPEG(*.JPG;*.JPEG)|*.JPG;*.JPEG|GIF(*.GIF)|*.GIF|Tagged Image "
    L"Files(*.TIF;*.TIFF)|*.TIF;*.TIFF|PNG(*.PNG)|*.PNG|All Files|*.*||";

namespace {

constexpr UINT_PTR kPreviewTimer = 1;
// The entries that change with each frame shown, as one comma-separated list for UpdateUI.
const wchar_t kProgressAndTime[] = L"PlayProgressSS,MediaTime";

// A list view keeps a row's state image number in bits 12 to 15 of its state. With check boxes, 1
// is the empty box and 2 the ticked one, so a state of 0x2000 shifted by 12 gives 2: ticked.
bool IsChecked(const CListCtrl& list, int row) {
    return ((list.GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) & 0xF) == 2;
}

void SetChecked(const CListCtrl& list, int row, bool checked) {
    list.SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The preview plays an item's own times, held to an hour each so that its
// frame count stays within reach.
int PreviewTime(int ms) { return std::min(std::max(ms, 0), 3600 * 1000); }

}  // namespace

CSlideshowDlg::CSlideshowDlg() = default;

// The window is destroyed here and not left to a base destructor: while this body runs, WM_DESTROY
// still reaches this class's WindowProc, which needs its members alive.
CSlideshowDlg::~CSlideshowDlg() {
    m_engine.Stop();
    if (m_hWnd) DestroyWindow();
}

HRESULT CSlideshowDlg::CreateSubView(LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                                     IVantorAppModuleView** view) {
    if (EqualNoCase(name, L"EffectsListSS")) return CreateEffectsList(name, parent, rect, params, view);
    return CMergeDlgBase::CreateSubView(name, parent, rect, params, view);
}

// Replaces the list the dialog holds, if it has one. The new list goes into m_pEffectsList before
// FillEffectsList runs, since that method works on the member.
HRESULT CSlideshowDlg::CreateEffectsList(LPCWSTR, HWND parent, const RECT& rect, LPCWSTR, IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    auto list = std::make_unique<CListCtrl>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHAREIMAGELISTS, rect, parent ? parent : m_hWnd, 0)) return E_FAIL;
    // Comes before StyleEffectsList: this style gives the list its own box pictures, which the
    // skin's then replace.
    list->AddExtendedStyle(LVS_EX_CHECKBOXES);
    StyleEffectsList(*list);
    m_pEffectsList = std::move(list);
    FillEffectsList();
    // The list belongs to the dialog: the factory gets no view for it.
    return E_POINTER;
}

// The list in the skin's look: its colours, the dialog's font and check boxes
// from the skin folder ("EffectsListColors", "EffectsCheckBoxes"); without them
// the list view's own.
void CSlideshowDlg::StyleEffectsList(CListCtrl& list) {
    CString colours = SkinValue(L"EffectsListColors");
    if (!colours.IsEmpty()) {
        // Each ParseColor call takes its colour off the front of the string, so the order counts:
        // background first, then text.
        const COLORREF back = ParseColor(colours);
        const COLORREF text = ParseColor(colours);
        list.SetBkColor(back);
        list.SetTextBkColor(back);
        list.SetTextColor(text);
    }
    if (HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const CString file = SkinValue(L"EffectsCheckBoxes");
    if (file.IsEmpty()) return;
    // Keeps the ini file's folder with its trailing backslash. Without a backslash ReverseFind
    // gives -1, Left(0) is empty and the file name stands alone.
    const CString path = g_skinIniPath.Left(g_skinIniPath.ReverseFind(L'\\') + 1) + file;
    CBitmap strip(static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (strip.IsNull()) return;
    CImageList images;
    if (images.Create(16, 16, ILC_COLOR24, 2, 0)) images.Add(strip, CLR_NONE);
    // The strip must give two 16 by 16 pictures, the empty box first and the ticked one second, as
    // state images 1 and 2. With fewer the list keeps its own boxes.
    if (images.GetImageCount() < 2) return;
    list.SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(images.GetSafeHandle()));
    // The list only refers to the pictures, as it has LVS_SHAREIMAGELISTS. The member takes the
    // handle over; left in the local object, it would be freed on return while the list still
    // draws with it.
    m_checkImages.Attach(images.Detach());
}

// Puts the table's effects in as rows, in table order, with the effect's id as item data. LoadItem
// and ChosenEffects use an id as a row number, so an effect's id has to equal its index in
// g_transitionEffects. A name without a translation is shown as it stands in the table.
void CSlideshowDlg::FillEffectsList() {
    if (!m_pEffectsList || !m_pEffectsList->m_hWnd) return;
    m_pEffectsList->DeleteAllItems();
    // One column as wide as the list: the rows run down it (a list-mode view
    // under Wine wraps the last row into a second column behind a scroll bar).
    if (m_pEffectsList->GetColumnWidth(0) <= 0) {
        RECT client = {};
        ::GetClientRect(m_pEffectsList->m_hWnd, &client);
        // Added on the first fill only: DeleteAllItems removes rows and leaves columns, so a later
        // fill finds a width above zero.
        m_pEffectsList->InsertColumn(0, L"", LVCFMT_LEFT, client.right);
    }
    for (int i = 0; i < g_transitionEffectCount; ++i) {
        const STransitionEffect& effect = g_transitionEffects[i];
        CString text = GetLocalizedString(effect.name, m_strSkinSection);
        if (text.IsEmpty()) text = effect.name;
        const int row = m_pEffectsList->InsertItem(i, text);
        m_pEffectsList->SetItemData(row, static_cast<DWORD_PTR>(effect.id));
    }
}

// Merges the item's stored order with the ticks. With 12 rows, stored effects 5, 2, 99 and ticks
// on 2 and 7, the first loop drops 5 (unticked), keeps 2 and keeps 99, which no row can show. The
// second adds 7, giving 2, 99, 7.
std::vector<int> CSlideshowDlg::ChosenEffects() const {
    const std::vector<int> ticked = TickedEffects();
    const int rows = m_pEffectsList && m_pEffectsList->m_hWnd ? m_pEffectsList->GetItemCount() : 0;
    std::vector<int> chosen;
    for (int id : m_movie.m_effects)
        if (id < 0 || id >= rows || Holds(ticked, id)) chosen.push_back(id);
    for (int id : ticked)
        if (!Holds(m_movie.m_effects, id)) chosen.push_back(id);
    return chosen;
}

// GetValue hands back the text's address as a number here. Both 0 and -1 stand for no text and
// must be caught before the cast to a pointer.
CString CSlideshowDlg::MusicText() {
    const INT_PTR address = GetValue(L"EdtBkMusic", 2);
    return CString(address != -1 && address ? reinterpret_cast<LPCWSTR>(address) : L"");
}

void CSlideshowDlg::ShowMusic(const CString& path) {
    if (IDialogModule* module = GetModule()) module->SetText(L"EdtBkMusic", path, FALSE);
    m_strMusicPath = path;
    // Read back after SetText, because the table may have cut the path. ChosenMusic compares the
    // box with this shortened form to tell whether the user has changed it since.
    m_strMusicShown = MusicText();
    UpdateUI(L"EdtBkMusic");
}

// An unticked box gives no music, whatever the path entry holds. If the entry still reads as it
// did when the path was put in, the whole path from m_strMusicPath takes its place; an edited text
// is used as typed.
CString CSlideshowDlg::ChosenMusic() {
    if (GetValue(L"ChkAddMusic", 0) != CMD_STATE_CHECKED) return CString();
    CString music = MusicText();
    // The table holds the first characters of a long path.
    if (!m_strMusicPath.IsEmpty() && music == m_strMusicShown) music = m_strMusicPath;
    if (music.IsEmpty()) return music;
    // The item's own music passes without a look at the disk, so saving while its drive is away
    // does not lose it.
    if (music == m_movie.m_strMusic || PathFileExistsW(music)) return music;
    return CString();  // a path that names no file is left out
}

std::vector<int> CSlideshowDlg::TickedEffects() const {
    std::vector<int> ids;
    if (!m_pEffectsList || !m_pEffectsList->m_hWnd) return ids;
    const int rows = m_pEffectsList->GetItemCount();
    for (int row = 0; row < rows; ++row)
        if (IsChecked(*m_pEffectsList, row)) ids.push_back(static_cast<int>(m_pEffectsList->GetItemData(row)));
    return ids;
}

// The rows hold translated names, so a change of language needs the list filled again.
int CSlideshowDlg::ReloadTexts(LPCWSTR section) {
    FillEffectsList();
    return CMergeDlgBase::ReloadTexts(section);
}

BOOL CSlideshowDlg::OnInitDialog() {
    CMergeDlgBase::OnInitDialog();
    CString value = SkinValue(L"PlayerRect", 63);
    CRect rect;
    ParseRect(rect, value);
    m_rcPreview = rect;
    // No preview runs yet and no music is ticked, so the progress slider and the music button
    // start disabled.
    SetEnabled(L"PlayProgressSS", FALSE, FALSE, FALSE);
    SetValue(L"PlayProgressSS", 0, FALSE, FALSE);
    SetEnabled(L"BtnAddMusic", FALSE, FALSE, FALSE);
    UpdateUI(L"");
    return TRUE;
}

IOwnerDrawListItem* CSlideshowDlg::CreateItem(LPCWSTR path) {
    auto* item = new CMediaItem(path);
    item->m_strThumbPath = path;  // a photo is its own thumbnail
    return item;
}

// The dialog is reused from item to item, so whatever this class keeps about the last one has to
// go back to a new item's values here.
void CSlideshowDlg::ClearEarlierRun() {
    CMergeDlgBase::ClearEarlierRun();
    SetValue(L"ChkRandom", 0, TRUE, FALSE);
    m_nPhotoTime = kPhotoTime;
    m_nTransitionTime = kTransitionTime;
    m_strMusicPath.Empty();
    m_strMusicShown.Empty();
}

// The base class handles the entry first; then the whole path and the text the table really holds
// are noted as a pair, just as ShowMusic does. Without them ChosenMusic would return a long path
// cut short.
void CSlideshowDlg::LoadItemMusic(const SMovieInfo& movie) {
    CMergeDlgBase::LoadItemMusic(movie);
    if (movie.m_strMusic.IsEmpty()) return;
    m_strMusicPath = movie.m_strMusic;
    m_strMusicShown = MusicText();
}

void CSlideshowDlg::LoadItem(SEditingInfo* info, int itemId) {
    // Set before the item is looked up: when there is none, the method returns early and these
    // defaults stand.
    m_nPhotoTime = kPhotoTime;
    m_nTransitionTime = kTransitionTime;
    CMergeDlgBase::LoadItem(info, itemId);
    SMergeItem* item = m_pMergeInfo ? m_pMergeInfo->FindItem(itemId) : nullptr;
    if (!item) return;
    m_nPhotoTime = item->m_movie.m_nPhotoTime;
    m_nTransitionTime = item->m_movie.m_nTransitionTime;
    SetValue(L"ChkRandom", item->m_movie.m_bRandom ? CMD_STATE_CHECKED : 0, TRUE, FALSE);
    if (!m_pEffectsList || !m_pEffectsList->m_hWnd) return;
    const int rows = m_pEffectsList->GetItemCount();
    for (int id : item->m_movie.m_effects) {
        // An id outside the table (a record the host wrote) ticks nothing.
        if (id >= 0 && id < rows) SetChecked(*m_pEffectsList, id, true);
    }
}

void CSlideshowDlg::Reset() {
    CMergeDlgBase::Reset();
    if (!m_pEffectsList || !m_pEffectsList->m_hWnd) return;
    const int rows = m_pEffectsList->GetItemCount();
    for (int row = 0; row < rows; ++row) SetChecked(*m_pEffectsList, row, false);
}

void CSlideshowDlg::Show(int nCmdShow) {
    if (nCmdShow == SW_HIDE) StopPreview();
    CMergeDlgBase::Show(nCmdShow);
}

// Writes over the base class's result, so the base runs first. The two times have no control in
// this dialog and go back as LoadItem found them.
void CSlideshowDlg::GetItemSettings(SMovieInfo* out) {
    CMergeDlgBase::GetItemSettings(out);
    if (!out) return;
    // Without a transition list the item keeps the transitions it had.
    if (m_pEffectsList && m_pEffectsList->m_hWnd) out->m_effects = ChosenEffects();
    // Random order, music and times do not depend on the skin having a
    // transition list.
    out->m_bRandom = GetValue(L"ChkRandom", 0) == CMD_STATE_CHECKED;
    out->m_strMusic = ChosenMusic();
    out->m_nPhotoTime = m_nPhotoTime;
    out->m_nTransitionTime = m_nTransitionTime;
}

// ---- commands ----

void CSlideshowDlg::OnAddMusic() {
    // The file and its folder must exist.
    CFileDialog file(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"MP3 Files|*.mp3||", m_hWnd);
    if (file.DoModal() != IDOK) return;
    ShowMusic(file.GetPathName());
}

// Refuses a list of exactly one photo with a message; other counts go on to CreateMovie.
void CSlideshowDlg::OnCreateMovie() {
    std::vector<CString> paths;
    if (MediaList()) MediaList()->GetItemPaths(paths);
    if (paths.size() == 1) {
        CString text(L"Could't Create a Movie only with one picture !");
        TranslateString(text, L"SlideshowDlg");
        ShowMessageBox(text, MB_OK, nullptr, nullptr);
        return;
    }
    CreateMovie();
}

BOOL CSlideshowDlg::OnSkinCommand(LPCWSTR name) {
    if (EqualNoCase(name, L"ChkRandom")) {
        SetValue(L"ChkRandom", GetValue(L"ChkRandom", 0) == CMD_STATE_CHECKED ? 0 : CMD_STATE_CHECKED, TRUE, FALSE);
    } else if (EqualNoCase(name, L"ChkAddMusic")) {
        // The new state of the box. The button and the path field follow it, so they can be used
        // only while music is ticked.
        const bool on = GetValue(L"ChkAddMusic", 0) != CMD_STATE_CHECKED;
        SetValue(L"ChkAddMusic", on ? CMD_STATE_CHECKED : 0, FALSE, FALSE);
        SetEnabled(L"BtnAddMusic", on, FALSE, FALSE);
        SetEnabled(L"EdtBkMusic", on, FALSE, FALSE);
        UpdateUI(L"");
    } else if (EqualNoCase(name, L"BtnAddMusic")) {
        OnAddMusic();
    } else if (EqualNoCase(name, L"PlayPhotos")) {
        OnPlayPhotos();
    } else if (EqualNoCase(name, L"StopPhotos")) {
        StopPreview();
    } else if (EqualNoCase(name, L"CreateMovie")) {
        OnCreateMovie();
    } else {
        return CMergeDlgBase::OnSkinCommand(name);
    }
    return TRUE;
}

// ---- the preview ----

void CSlideshowDlg::OnPlayPhotos() {
    if (m_bRunning)
        TogglePause();
    else
        StartPreview();
}

// Does nothing for an empty list. Otherwise the engine gets copies of the settings, so changes
// made in the dialog during a preview show from the next start.
void CSlideshowDlg::StartPreview() {
    std::vector<CString> photos;
    if (MediaList()) MediaList()->GetItemPaths(photos);
    if (photos.empty()) return;
    SSlideFrameInfo info;
    info.m_photos = photos;
    // The transitions in the item's order, those the table has.
    const int rows = m_pEffectsList && m_pEffectsList->m_hWnd ? m_pEffectsList->GetItemCount() : 0;
    // Ids without a row stay in the saved item but are left out here, as the table has no
    // transition for them.
    for (int id : ChosenEffects())
        if (id >= 0 && id < rows) info.m_effects.push_back(id);
    info.m_bRandom = GetValue(L"ChkRandom", 0) == CMD_STATE_CHECKED;
    info.m_nWidth = m_rcPreview.right - m_rcPreview.left;
    info.m_nHeight = m_rcPreview.bottom - m_rcPreview.top;
    info.m_nTransitionTime = PreviewTime(m_nTransitionTime);
    info.m_nPhotoTime = PreviewTime(m_nPhotoTime);
    info.m_nFrameRate = 24;
    m_engine.Start(info);
    // 24 frames a second make 1000 / 24 = 41 ms in whole numbers. It must be set before SetTimer,
    // which reads it, and OnTimer uses it to count the time shown.
    g_nSlideTimerMs = 41;
    ::SetTimer(m_hWnd, kPreviewTimer, static_cast<UINT>(g_nSlideTimerMs), nullptr);
    m_bRunning = true;
    SetPaused(false);
}

// The entry ends up checked while the preview plays and clear while it is paused or stopped. It is
// first given the opposite value: for a start, 0 and then checked.
void CSlideshowDlg::SetPaused(bool paused) {
    m_bPaused = paused;
    // The button sees a change whatever it showed.
    SetValue(L"PlayPhotos", paused ? CMD_STATE_CHECKED : 0, TRUE, FALSE);
    SetValue(L"PlayPhotos", paused ? 0 : CMD_STATE_CHECKED, TRUE, FALSE);
}

// Only the timer stops. The engine is not told and m_nFrame stays, so resuming goes on at the same
// frame.
void CSlideshowDlg::TogglePause() {
    if (m_bPaused) {
        ::SetTimer(m_hWnd, kPreviewTimer, static_cast<UINT>(g_nSlideTimerMs), nullptr);
        SetPaused(false);
    } else {
        ::KillTimer(m_hWnd, kPreviewTimer);
        SetPaused(true);
    }
}

// Used by the stop command, by hiding and at the last frame. The timer goes first, then the
// engine, and the display last.
void CSlideshowDlg::StopPreview() {
    if (m_hWnd) ::KillTimer(m_hWnd, kPreviewTimer);
    m_bRunning = false;
    m_bPaused = false;
    m_engine.Stop();
    ResetPreview();
}

void CSlideshowDlg::ResetPreview() {
    m_nFrame = 0;
    m_bmpFrame.DeleteObject();
    m_strShownFrame.Empty();
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcPreview, TRUE);
    SetEnabled(L"PlayProgressSS", FALSE, FALSE, FALSE);
    SetValue(L"PlayProgressSS", 0, FALSE, FALSE);
    if (IDialogModule* module = GetModule()) module->SetText(L"MediaTime", FormatPlayTime(0, 0), FALSE);
    UpdateUI(kProgressAndTime);
    // Shows the button as not playing. This leaves m_bPaused true after a stop, which is why
    // OnPlayPhotos asks m_bRunning first.
    SetPaused(true);
}

// Shows at most one frame per tick. When the file or picture is not ready m_nFrame does not move,
// and the next tick tries the same frame again.
void CSlideshowDlg::OnTimer() {
    const unsigned frames = static_cast<unsigned>(m_engine.GetFrameCount());
    // Tells the engine where the preview stands before a picture is asked for.
    m_engine.SetPreviewFrame(m_nFrame);
    const CString path = m_engine.GetFramePath(m_nFrame);
    if (!path.IsEmpty() && PathFileExistsW(path)) {
        // The engine made the picture ready ahead of this tick; until it has, the
        // preview waits here as it waits for a frame not rendered yet. A picture
        // that did not load shows the background.
        bool ready = true;
        // A frame with the same file as the one shown needs no new picture; only progress and time
        // move on.
        if (path.CompareNoCase(m_strShownFrame) != 0) {
            CBitmap picture;
            ready = m_engine.TakePicture(m_nFrame, path, picture);
            if (ready) {
                m_bmpFrame = std::move(picture);
                m_strShownFrame = path;
                ::InvalidateRect(m_hWnd, &m_rcPreview, FALSE);
            }
        }
        if (ready) {
            const unsigned frame = static_cast<unsigned>(m_nFrame);
            // Counts the frame being shown as done: at frame 11 of 48 this is 12 * 100 / 48 = 25,
            // and the last frame gives 100.
            SetValue(L"PlayProgressSS", frames ? static_cast<int>((frame + 1) * 100 / frames) : 0, FALSE, FALSE);
            if (IDialogModule* module = GetModule()) {
                // Whole seconds from the frame number: with 41 ms, frame 48 gives 1968 / 1000 = 1
                // and frame 49 gives 2009 / 1000 = 2.
                const int seconds = static_cast<int>(frame * static_cast<unsigned>(g_nSlideTimerMs) / 1000);
                module->SetText(L"MediaTime", FormatPlayTime(seconds, m_engine.GetDuration()), FALSE);
            }
            UpdateUI(kProgressAndTime);
            ++m_nFrame;
        }
    }
    // Checked after the step forward, so the tick that shows the last frame also ends the preview.
    // A frame count of 0 ends it on the first tick.
    if (static_cast<unsigned>(m_nFrame) >= frames) StopPreview();
}

void CSlideshowDlg::OnPaint() {
    // Made even without a picture: it validates the window's update region, and without that
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(m_hWnd);
    if (!m_bmpFrame.IsNull()) DrawBitmap(dc, m_bmpFrame, &m_rcPreview, FALSE);
}

LRESULT CSlideshowDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        OnTimer();
        return 0;
    case WM_DESTROY:
        ::KillTimer(m_hWnd, kPreviewTimer);
        // The engine and the list go while the window still stands; the base class then handles
        // the message too.
        m_engine.Stop();
        m_pEffectsList.reset();
        break;
    default:
        break;
    }
    return CMergeDlgBase::WindowProc(msg, wp, lp);
}
