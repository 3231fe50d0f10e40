// The effects dialog's set-up, its entries, panels and closing rules, and its
// player. The crop, watermark and subtitle geometry is in DlgEffectsPicture.cpp.
#include "dialogs/effects/DlgEffects.h"

#include <shlwapi.h>

#include <algorithm>

#include "core/ControlValues.h"
#include "dialogs/CloseButtons.h"
#include "framework/Path.h"
#include "media/VideoPreviewWnd.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/format/SkinFormat.h"

int g_nextEffectsId = 20000;

namespace {

constexpr UINT_PTR kDeferredInitTimer = 0;
constexpr int kPlaying = 4;  // the value of a playing play button

bool NameIs(LPCWSTR name, LPCWSTR expected) {
    return name && CompareStringOrdinal(name, -1, expected, -1, TRUE) == CSTR_EQUAL;
}

// The entry of the file (and disc title, when there is one) in list, or a new
// one appended for it (added then says so); its copy goes to backup.
template <class Entry>
Entry* FindOrAddEntry(std::vector<Entry>& list, const CString& file, int title, bool& added, Entry& backup) {
    for (Entry& entry : list) {
        if ((title < 1 || entry.m_nTitle == title) && entry.m_strFile == file) {
            added = false;
            backup = entry;
            return &entry;
        }
    }
    Entry entry;
    entry.m_nId = g_nextEffectsId++;
    entry.m_nTitle = title;
    entry.m_strFile = file;
    list.push_back(entry);
    added = true;
    backup = list.back();
    return &list.back();
}

// Erases the entry the pointer designates, when it is one of the list's.
template <class Entry>
void RemoveEntry(std::vector<Entry>& list, Entry*& entry) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == entry) {
            list.erase(it);
            break;
        }
    }
    entry = nullptr;
}

CString CommandText(ICommandExecutive* exec, LPCWSTR name) {
    if (!exec || !name) return CString();
    const INT_PTR text = exec->GetValue(name, CMD_VALUE_TEXT);
    if (text == 0 || text == -1) return CString();
    return CString(reinterpret_cast<LPCWSTR>(text));
}

void EnableControl(ICommandExecutive* exec, LPCWSTR control, BOOL enabled) {
    if (!exec) return;
    SCommandParam param = {};
    param.m_value = enabled;
    param.m_data = reinterpret_cast<INT_PTR>(control);
    exec->Execute(L"EnableCtrl", 0, &param);
}

// Whether a file exists at path, however long: the shell's check is made for
// paths below MAX_PATH, the system's takes longer ones in their "\\?\" form.
bool PathExists(const CString& path) {
    if (path.IsEmpty()) return false;
    return ::GetFileAttributesW(ExtendedLengthPath(path)) != INVALID_FILE_ATTRIBUTES;
}

void RestoreCrop(SCropEntry& crop, const SCropEntry& backup) {
    crop.m_nLeft = backup.m_nLeft;
    crop.m_nTop = backup.m_nTop;
    crop.m_nRight = backup.m_nRight;
    crop.m_nBottom = backup.m_nBottom;
    crop.m_nWidth = backup.m_nWidth;
    crop.m_nHeight = backup.m_nHeight;
}

}  // namespace

CDlgEffects::CDlgEffects(HWND parent) : CSkinDialogInfo<CSkinDialogEx>(IDD_EFFECTS_DIALOG, parent) {
    SetSkinName(L"EffectsDialog");
    m_layer.SetOwner(this);
}

CDlgEffects::~CDlgEffects() {
    m_reports.Detach();
    m_player.Stop();
    delete m_pPreview;
}

// ---- what the module object asks ----

INT_PTR CDlgEffects::RunModal() {
    const INT_PTR result = DoModal();
    return result == IDOK ? IDOK : IDCANCEL;
}

void CDlgEffects::SetDialogRect(const RECT* rect) {
    if (rect) m_rcDialog = *rect;
}

void CDlgEffects::SetFile(const CString& file, SEffectsInfo* effects) {
    m_strFile = file;
    if (m_nTitle > 0) m_nTitle = -1;  // a file, not the disc title of an earlier run
    m_pEffectsInfo = effects;
    ForgetEntries();
}

void CDlgEffects::SetFileWithTitle(LPCWSTR path, int title, int chapter, SEffectsInfo* effects) {
    if (!path) return;
    m_strFile = path;
    m_nTitle = title;
    m_nChapter = chapter;
    m_pEffectsInfo = effects;
    ForgetEntries();
}

void CDlgEffects::ForgetEntries() {
    m_pCrop = nullptr;
    m_pWatermark = nullptr;
    m_pSubtitle = nullptr;
    m_strSubtitlePath.Empty();
}

void CDlgEffects::SetSubtitlePath(const CString& path) {
    if (m_hWnd) m_strSubtitlePath = path;
}

CString CDlgEffects::ChosenSubtitlePath() const {
    // The panel's text is the path, or the start of the chosen one when that is
    // longer than the text can hold; then the chosen one is meant whole.
    const CString text = CommandText(m_pCmdExec, L"EdtSubtitle");
    if (!m_strSubtitlePath.IsEmpty() && text.GetLength() < m_strSubtitlePath.GetLength() &&
        text.GetLength() >= kCommandTextChars - 1 && m_strSubtitlePath.Left(text.GetLength()) == text) {
        return m_strSubtitlePath;
    }
    return text;
}

void CDlgEffects::Play() {
    if (!m_hWnd) return;
    if (m_player.IsPlaying()) {
        m_player.TogglePause();
        const int value = m_player.IsPaused() ? 0 : kPlaying;
        RefreshValue(L"Play", kPlaying - value);
        RefreshValue(L"Play", value);
        return;
    }
    if (StartPlay()) {
        RefreshValue(L"Play", 0);
        RefreshValue(L"Play", kPlaying);
    }
}

void CDlgEffects::Stop() {
    if (!m_hWnd) return;
    OnEndUi();
    m_player.Stop();
}

void CDlgEffects::SeekToPercent(int percent, int) {
    if (!m_hWnd) return;
    m_player.Seek(m_player.GetDuration() * percent / 100.0);
}

BOOL CDlgEffects::StartPlay() {
    if (m_nTitle > 0) {
        return m_player.PlayDVD(m_strFile.Left(2), m_nTitle, m_nChapter, m_hWnd, &m_rcPicture, L"");
    }
    return m_player.Play(m_strFile, m_hWnd, &m_rcPicture, L"");
}

void CDlgEffects::RefreshControls(LPCWSTR names, BOOL) {
    if (!m_hWnd) return;
    for (IVantorAppModuleView* view : AppViews()) view->Update(nullptr, reinterpret_cast<UINT_PTR>(names));
    UpdateUI(names);
}

void CDlgEffects::TranslateText(CString& text) { TranslateString(text, L"Zelvio"); }

void CDlgEffects::SetSizeCombo(nsSkin::CSkinComboBox* combo) {
    m_pSizeCombo = combo;
    m_hSizeCombo = combo ? combo->GetSafeHwnd() : nullptr;
}

nsSkin::CSkinComboBox* CDlgEffects::SizeCombo() const {
    // The box lives in the crop panel, which goes with the dialog's window.
    if (!m_pSizeCombo || !::IsWindow(m_hSizeCombo) || CWnd::FromHandlePermanent(m_hSizeCombo) != m_pSizeCombo) {
        return nullptr;
    }
    return m_pSizeCombo;
}

HRESULT CDlgEffects::CreatePreviewView(HWND parent, const RECT* rect, LPCWSTR) {
    if (!parent || !rect) return E_INVALIDARG;
    delete m_pPreview;
    m_pPreview = new (std::nothrow) CVideoPreviewWnd(parent);
    if (!m_pPreview) return E_OUTOFMEMORY;
    m_pPreview->SetTemplateId(IDD_CHILD_PANEL);
    if (!m_pPreview->Create(parent)) {
        delete m_pPreview;
        m_pPreview = nullptr;
        return E_FAIL;
    }
    m_pPreview->MoveWindow(*rect);
    m_pPreview->ShowWindow(SW_SHOW);
    return S_OK;
}

LRESULT STDMETHODCALLTYPE CDlgEffects::OnParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    return CSkinDialogInfo<CSkinDialogEx>::OnParentMessage(parent, msg, wParam, lParam);
}

HRESULT STDMETHODCALLTYPE CDlgEffects::Update(IVantorAppModuleView* sender, UINT_PTR what) {
    if (!m_hWnd) return S_OK;
    return CSkinDialogInfo<CSkinDialogEx>::Update(sender, what);
}

// ---- the module's commands ----

HRESULT CDlgEffects::Run(LPCWSTR name, int code, SCommandParam* param) {
    return m_pCmdExec ? m_pCmdExec->Execute(name, code, param) : E_POINTER;
}

HRESULT CDlgEffects::RunWith(LPCWSTR name, INT_PTR data, int extra) {
    SCommandParam param = {};
    param.m_data = data;
    param.m_nExtra = extra;
    return Run(name, 0, &param);
}

void CDlgEffects::RefreshValue(LPCWSTR name, int value) { SetValue(name, value, TRUE, FALSE); }

void CDlgEffects::StoreText(LPCWSTR name, LPCWSTR text) {
    if (IDialogModule* module = GetModule()) module->SetText(name, text, FALSE);
}

// ---- window ----

BOOL CDlgEffects::OnInitDialog() {
    CSkinDialogInfo<CSkinDialogEx>::OnInitDialog();
    const CRect size(m_rcDialog);
    if (!size.IsRectEmpty()) SetWindowPos(nullptr, 0, 0, size.Width(), size.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_reports.Attach(m_hWnd);
    SetTimer(kDeferredInitTimer, 100);
    return TRUE;
}

void CDlgEffects::PlaceLayer(BOOL repaint) {
    if (!m_layer.GetSafeHwnd() || !m_hWnd) return;
    CRect r(m_rcPicture);
    ::MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    m_layer.MoveWindow(r, repaint);
}

void CDlgEffects::DeferredInit() {
    CString value = SkinValue(L"PlayerRect");
    CRect player;
    ParseRect(player, value);
    m_rcPlayer = player;
    m_rcPicture = player;
    m_sizes = SVideoSizes();

    if (!m_layer.GetSafeHwnd()) m_layer.Create(m_hWnd);
    PlaceLayer(FALSE);
    const CRect picture(0, 0, player.Width(), player.Height());
    m_layer.SetPictureRect(&picture);
    // The module's handler turns it on and shows it on the panel.
    m_layer.m_cropTracker.m_bKeepAspect = FALSE;
    Run(L"KeepAspect");

    FindEntries();
    m_nSizeIndex = static_cast<int>(GetValue(L"CmbGeneralsSize", 0));

    CString title = CommandText(m_pCmdExec, L"Title");
    TranslateText(title);
    CString caption;
    caption.Format(L"%s - File %s", title.GetString(), ::PathFindFileNameW(m_strFile));
    RunWith(L"Title", reinterpret_cast<INT_PTR>(caption.GetString()), 0);
    EnableControl(m_pCmdExec, L"Play", FALSE);
    EnableControl(m_pCmdExec, L"Stop", FALSE);

    if (GetValue(L"Watermark", 0) == 1) {
        OnSkinCommand(L"Watermark");
    } else if (GetValue(L"BtnSubtitle", 0) == 1) {
        OnSkinCommand(L"BtnSubtitle");
    } else {
        OnSkinCommand(L"Crop");
    }

    const int chapter = m_nChapter;
    m_nChapter = 0;  // a disc title starts at its beginning
    const BOOL started = StartPlay();
    m_nChapter = chapter;
    if (started) {
        RefreshValue(L"Play", 0);
        RefreshValue(L"Play", kPlaying);
    }
}

void CDlgEffects::FindEntries() {
    if (!m_pEffectsInfo) return;
    m_pCrop = FindOrAddEntry(m_pEffectsInfo->Crops(), m_strFile, m_nTitle, m_bCropAdded, m_cropBackup);
    m_pWatermark =
        FindOrAddEntry(m_pEffectsInfo->Watermarks(), m_strFile, m_nTitle, m_bWatermarkAdded, m_watermarkBackup);
    ShowWatermarkValues();
    m_pSubtitle =
        FindOrAddEntry(m_pEffectsInfo->Subtitles(), m_strFile, m_nTitle, m_bSubtitleAdded, m_subtitleBackup);
    m_strSubtitlePath = m_pSubtitle->m_strSubtitle;
    ShowSubtitleValues();
    m_bCropChanged = 0;
}

void CDlgEffects::ShowPanel(LPCWSTR name) {
    for (IVantorAppModuleView* view : AppViews()) {
        wchar_t viewName[256] = {};
        view->GetName(viewName, 256);
        ::ShowWindow(view->GetHwnd(), NameIs(viewName, name) ? SW_SHOW : SW_HIDE);
    }
}

BOOL CDlgEffects::OnSkinCommand(LPCWSTR name) {
    static const struct {
        LPCWSTR button;
        int mode;
        LPCWSTR panel;
    } kPanels[] = {
        {L"Crop", LAYER_MODE_CROP, L"CropDialog"},
        {L"Watermark", LAYER_MODE_WATERMARK, L"WatermarkDialog"},
        {L"BtnSubtitle", LAYER_MODE_SUBTITLE, L"SubtitleDialog"},
    };
    for (const auto& panel : kPanels) {
        if (!NameIs(name, panel.button)) continue;
        m_layer.m_nMode = panel.mode;
        if (m_layer.GetSafeHwnd()) m_layer.Invalidate(FALSE);
        ShowPanel(panel.panel);
        return FALSE;  // the module's command makes the three buttons a radio group
    }
    if (RunCloseButton(name, [this] { CloseWithOk(); }, [this] { CloseWithCancel(); })) return TRUE;
    return CSkinDialogInfo<CSkinDialogEx>::OnSkinCommand(name);
}

void CDlgEffects::CloseWithOk() {
    if (m_pEffectsInfo && m_pCrop) {
        // A crop the person did not change keeps exactly the values it had. One
        // that crops nothing, read as the panel shows it (never cropped, or
        // restored to the whole picture), needs no entry.
        if (!m_bCropChanged) RestoreCrop(*m_pCrop, m_cropBackup);
        if (CropsNothing(*m_pCrop, m_sizes)) RemoveEntry(m_pEffectsInfo->Crops(), m_pCrop);
    }
    if (m_pEffectsInfo && m_pWatermark) {
        m_pWatermark->m_nHorzPos = static_cast<int>(GetValue(L"HorzPos", 0));
        m_pWatermark->m_nVertPos = StoredPercent(static_cast<int>(GetValue(L"VertPos", 0)));
        // The entry's text is the edit's as the person left it (SetWatermarkText),
        // or the stored one whole when it was not touched.
        if (m_pWatermark->m_strText.IsEmpty()) RemoveEntry(m_pEffectsInfo->Watermarks(), m_pWatermark);
    }
    if (m_pEffectsInfo && m_pSubtitle) {
        if (GetValue(L"BtnEnableSubtitle", 0) == 0) {
            m_pSubtitle->m_strSubtitle.Empty();
        } else {
            const CString path = ChosenSubtitlePath();
            if (PathExists(path)) {
                m_pSubtitle->m_strSubtitle = path;
                m_pSubtitle->m_nVertPos = StoredPercent(m_layer.m_nSubtitlePos);
            }
        }
        if (m_pSubtitle->m_strSubtitle.IsEmpty()) RemoveEntry(m_pEffectsInfo->Subtitles(), m_pSubtitle);
    }
    ForgetEntries();
    m_player.Stop();
    EndDialog(IDOK);
}

void CDlgEffects::CloseWithCancel() {
    PutEntriesBack();
    m_player.Stop();
    EndDialog(IDCANCEL);
}

// The record as it was at opening: every entry that existed then holds what it
// held, and the entries this run added go.
void CDlgEffects::PutEntriesBack() {
    if (m_pEffectsInfo && m_pCrop) {
        RestoreCrop(*m_pCrop, m_cropBackup);
        if (m_bCropAdded) RemoveEntry(m_pEffectsInfo->Crops(), m_pCrop);
    }
    if (m_pEffectsInfo && m_pWatermark) {
        m_pWatermark->m_nHorzPos = m_watermarkBackup.m_nHorzPos;
        m_pWatermark->m_nVertPos = m_watermarkBackup.m_nVertPos;
        m_pWatermark->m_strText = m_watermarkBackup.m_strText;
        if (m_bWatermarkAdded) RemoveEntry(m_pEffectsInfo->Watermarks(), m_pWatermark);
    }
    if (m_pEffectsInfo && m_pSubtitle) {
        m_pSubtitle->m_nVertPos = m_subtitleBackup.m_nVertPos;
        m_pSubtitle->m_strSubtitle = m_subtitleBackup.m_strSubtitle;
        if (m_bSubtitleAdded) RemoveEntry(m_pEffectsInfo->Subtitles(), m_pSubtitle);
    }
    ForgetEntries();
}

void CDlgEffects::OnDestroy() {
    m_reports.Detach();
    m_player.Stop();
    // OK and Cancel are done with the entries; a run that ends any other way
    // (its window destroyed by its owner, its thread told to quit) cancels.
    PutEntriesBack();
    if (m_pPreview) {
        m_pPreview->EndDialog(0);
        delete m_pPreview;
        m_pPreview = nullptr;
    }
    SetSizeCombo(nullptr);
    ForgetEntries();
    m_nTitle = -1;
    m_nChapter = -1;
}

// ---- the player's reports, on the window's thread ----

void CDlgEffects::OnPositionUi(int seconds, int percent) {
    SCommandParam param = {};
    param.m_data = percent;
    param.m_nExtra = seconds;
    Run(L"PlayProgress", 5, &param);
}

void CDlgEffects::OnLengthUi(int seconds) {
    RunWith(L"Duration", seconds, 0);
    EnableControl(m_pCmdExec, L"Play", TRUE);
    EnableControl(m_pCmdExec, L"Stop", TRUE);
    // Shown without taking the activation from the dialog.
    if (m_layer.GetSafeHwnd()) m_layer.ShowWindow(SW_SHOWNOACTIVATE);
}

void CDlgEffects::OnEndUi() {
    SCommandParam param = {};
    Run(L"PlayProgress", 5, &param);
    RefreshValue(L"Play", kPlaying);
    RefreshValue(L"Play", 0);
}

LRESULT CDlgEffects::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_reports.Take(msg)) return 0;
    switch (msg) {
    case WM_TIMER:
        if (wp == kDeferredInitTimer) {
            KillTimer(kDeferredInitTimer);
            DeferredInit();
            return 0;
        }
        break;
    case WM_MOVE:
    case WM_SIZE: {
        const LRESULT result = CSkinDialogInfo<CSkinDialogEx>::WindowProc(msg, wp, lp);
        PlaceLayer(TRUE);
        return result;
    }
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SUBTITLE_LINE_MOVED:
        return OnSubtitleLineMoved(wp, lp);
    default:
        break;
    }
    return CSkinDialogInfo<CSkinDialogEx>::WindowProc(msg, wp, lp);
}
