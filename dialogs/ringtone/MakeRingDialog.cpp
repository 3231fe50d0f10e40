#include "dialogs/ringtone/MakeRingDialog.h"

#include <commdlg.h>
#include <windowsx.h>
#include <shlwapi.h>

#include "dialogs/ringtone/RingToneText.h"
#include "framework/App.h"
#include "media/MediaInfoLib.h"
#include "res/ResourceIds.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/format/SkinManagers.h"

using namespace ringtone;

namespace {

const SListColumn kRingColumns[] = {{L"Name", LVCFMT_LEFT, 0},
                                    {L"Status", LVCFMT_LEFT, 0},
                                    {L"Ringtone Duration", LVCFMT_LEFT, 0},
                                    {L"Duration", LVCFMT_LEFT, 0},
                                    {L"OutPut Size", LVCFMT_LEFT, 0}};
enum { kColName, kColStatus, kColRingDuration, kColDuration, kColSize };

const wchar_t kDefaultFilter[] =
    L"Supported Files|*.RM;*.RMVB;*.AVI;*.DIVX;*.WMV;*.ASF;*.MPG;*.MPEG;*.MPE;*.M1V;*.MPV2;*.MP4;*.MOV;;*.3GP;*.FLV;"
    L"*.MP3;*.WMA|Real Media Files(*.RM;*.RMVB)|*.RM;*.RMVB|Windows AVI Files(*.AVI)|*.AVI|Windows Media Video "
    L"Files(*.WMV)|*.WMV|Advanced System Format(*.ASF)|*.ASF|MPEG(*.MPG;*.MPEG;*.MPE;*.M1V;*.MPV2;*.MP3)|*.MPG;"
    L"*.MPEG;*.MPE;*.M1V;*.MPV2;*.MP3|MPEG4 Files(*.MP4)|*.MP4|3GP(*.3GP)|*.3GP|FLV(*.FLV)|*.FLV|Quicktime Files("
    L"*.MOV)|*.MOV|Windows Media Audio Files(*.WMA)|*.WMA|All Files(*.*)|*.*||";

constexpr int kTitleChars = 260;
CMakeRing::OpenFilesHook g_openFilesHook = nullptr;
CMakeRing::MenuHook g_menuHook = nullptr;

// The paths an explorer-style multi-select buffer holds: one full path, or the
// folder followed by the names.
std::vector<CString> SplitSelection(const wchar_t* buffer) {
    std::vector<CString> parts;
    for (const wchar_t* p = buffer; *p; p += wcslen(p) + 1) parts.push_back(p);
    if (parts.size() <= 1) return parts;
    std::vector<CString> paths;
    for (size_t i = 1; i < parts.size(); ++i) paths.push_back(parts[0] + L"\\" + parts[i]);
    return paths;
}

bool RunOpenFileDialog(IAppSettings* settings, IAppLanguage* language, std::vector<CString>& paths) {
    std::vector<wchar_t> filter(kLanguageBufferChars, L'\0');
    if (language) language->TranslateText(filter.data(), kDefaultFilter, L"FileDlgFilter");
    if (!filter[0]) wcsncpy(filter.data(), kDefaultFilter, kLanguageBufferChars - 1);
    filter[kLanguageBufferChars - 1] = L'\0';
    for (wchar_t& c : filter) {
        if (c == L'|') c = L'\0';
    }
    wchar_t folder[MAX_PATH] = {};
    if (settings) settings->GetString(L"LastOpenPath", folder, MAX_PATH, 0);
    // The host's translation may use its whole buffer whatever the title's size.
    std::vector<wchar_t> title(kLanguageBufferChars, L'\0');
    wcscpy(title.data(), L"Select Video Files");
    if (language) language->TranslateBuffer(title.data(), L"MiscStrings");
    title[kTitleChars - 1] = L'\0';
    std::vector<wchar_t> names(32768, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = static_cast<DWORD>(names.size());
    ofn.lpstrInitialDir = folder[0] ? folder : nullptr;
    ofn.lpstrTitle = title.data();
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST |
                OFN_FILEMUSTEXIST | OFN_EXPLORER;
    if (!GetOpenFileNameW(&ofn)) return false;
    paths = SplitSelection(names.data());
    return true;
}

}  // namespace

CMakeRing::CMakeRing(HWND parent) : CSkinDialogInfo(IDD_MAKE_RING_DIALOG, parent) { SetSkinName(L"MakeRingDialog"); }

CMakeRing::~CMakeRing() {
    if (m_hWnd) DestroyWindow();
    // The worker holds what it works on; it may finish its row alone.
    StopWorker(kWorkerStopWaitMs);
    FreeRows();
    m_notice.DestroyWindow();
}

void CMakeRing::SetOpenFilesHook(OpenFilesHook hook) { g_openFilesHook = hook; }
void CMakeRing::SetMenuHook(MenuHook hook) { g_menuHook = hook; }

void CMakeRing::SetHostObjects(ICommandExecutive* hostCommands, IMediaConverter* converter, SEditingInfo* editing) {
    m_pHostCommands = hostCommands;
    m_pConverter = converter;
    m_pEditingInfo = editing;
}

HRESULT CMakeRing::CreateRingToneList(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR definition,
                                      IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    if (!parent) return E_INVALIDARG;
    if (m_pList) return E_FAIL;  // one list a run
    HRESULT hr = ::CreateSkinListView(m_pSettings, m_pLanguage, &m_pList, name, parent, rect, definition, view, this,
                                      kRingColumns, static_cast<int>(sizeof(kRingColumns) / sizeof(kRingColumns[0])),
                                      m_strSkinSection);
    if (FAILED(hr) || !m_pList) return hr;
    m_pList->AddExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_BORDERSELECT);
    m_pList->ModifyStyle(0, LVS_EDITLABELS);
    return S_OK;
}

INT_PTR CMakeRing::RunModal() {
    if (m_hWnd || m_bRunning) return -1;
    struct SRunning {
        bool& flag;
        explicit SRunning(bool& running) : flag(running) { flag = true; }
        ~SRunning() { flag = false; }
    } running(m_bRunning);
    // The application's window is the owner, as for any modal window: it stays
    // disabled while the maker runs.
    SetParent(AfxGetMainWnd());
    INT_PTR result = DoModal();
    // "BtnClose" ends the run only once the worker has left; a window that went
    // another way may leave it inside a row, using the host's objects, which are
    // lent for this call only.
    StopWorker(INFINITE);
    // The clip and effects dialogs share these two entries: leave them usable.
    if (IDialogModule* module = GetModule()) {
        module->SetEnabled(L"BtnOK", TRUE, FALSE);
        module->SetEnabled(L"BtnCancel", TRUE, FALSE);
    }
    return result;
}

BOOL CMakeRing::OnInitDialog() {
    CSkinDialogInfo::OnInitDialog();
    SetTimer(0, 100);
    m_reports.Attach(m_hWnd);
    return TRUE;
}

BOOL CMakeRing::DestroyWindow() {
    if (m_player.IsPlaying()) m_player.Stop();
    return CSkinDialogInfo::DestroyWindow();
}

void CMakeRing::StopPreviewForGood() {
    if (m_player.IsPlaying()) m_player.Stop();
    // The rows its reports read go next.
    m_reports.Detach();
}

LRESULT CMakeRing::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_reports.Take(msg)) return 0;
    switch (msg) {
    case WM_TIMER:
        if (wp == 0) DeferredInit();
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    case WM_ERASEBKGND: {
        LRESULT result = CSkinDialogInfo::WindowProc(msg, wp, lp);
        OnPaintMarkers(reinterpret_cast<HDC>(wp));
        return result;
    }
    case WM_PRINTCLIENT: {
        LRESULT result = CSkinDialogInfo::WindowProc(msg, wp, lp);
        OnPaintMarkers(reinterpret_cast<HDC>(wp));
        return result;
    }
    case WM_SETCURSOR:
        if (OnSetCursor()) return TRUE;
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    case WM_LBUTTONDOWN: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        OnLButtonDown(pt);
        if (m_nDragMarker) return 0;
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    }
    case WM_MOUSEMOVE: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool dragging = m_nDragMarker != 0;
        OnMouseMove(pt);
        if (dragging) return 0;  // the frame would take a captured move for a border drag
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    }
    case WM_LBUTTONUP: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        OnLButtonUp(pt);
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    }
    case WM_NCLBUTTONDOWN: {
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (OnNcLButtonDown(pt)) return 0;
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    }
    case WM_DESTROY: {
        // Every way the window goes: whoever destroys it, the preview stops
        // before the rows are freed.
        StopPreviewForGood();
        // The worker works on copies of the rows: it finishes its row alone
        // (RunModal waits for it), and nothing starts after.
        if (m_run) m_run->Cancel();
        m_bCloseRequested = false;
        m_tip.DestroyWindow();
        FreeRows();
        LRESULT result = CSkinDialogInfo::WindowProc(msg, wp, lp);
        m_pList = nullptr;  // the view goes with the window
        return result;
    }
    default:
        return CSkinDialogInfo::WindowProc(msg, wp, lp);
    }
}

void CMakeRing::DeferredInit() {
    KillTimer(0);
    if (!m_tip.GetSafeHwnd()) m_tip.Create(m_hWnd);
    m_tip.ShowWindow(SW_HIDE);
    LoadMarker(L"RingBeginPoint", m_rcBeginHome, m_rcBegin, m_bmpBegin);
    LoadMarker(L"RingEndPoint", m_rcEndHome, m_rcEnd, m_bmpEnd);
    if (CWnd* slider = FindSkinControl(L"MakeRingPlayProgress")) {
        m_rcSliderScreen = slider->GetWindowRect();
        m_nSliderWidth = m_rcSliderScreen.Width();
        m_hSlider = slider->m_hWnd;
    }
    nsSkin::CSkinComboBox* fadeIn = FindExactComboBox(L"ComboFadein");
    nsSkin::CSkinComboBox* fadeOut = FindExactComboBox(L"ComboFadeout");
    if (fadeIn && fadeOut) {
        for (int i = 1; i <= 10; ++i) {
            CString number;
            number.Format(L"%d", i);
            fadeIn->AddString(number);
            fadeOut->AddString(number);
        }
        SetValueUI(L"ComboFadein", 2, FALSE);
        SetValueUI(L"ComboFadeout", 2, FALSE);
    }
    EnableControls(FALSE);
    SetTextUI(L"MakeRingDiaDuration", L"00:00:00/00:00:00");
    SetTextUI(L"PlayTitle", L"");
    SetEnabledUI(L"BtnCancel", FALSE);
    Invalidate();
}

void CMakeRing::LoadMarker(LPCWSTR key, CRect& home, CRect& current, CBitmap& bitmap) {
    CString value = SkinValue(key, 259);
    int left = _wtoi(PopCommaToken(value)), top = _wtoi(PopCommaToken(value));
    int width = _wtoi(PopCommaToken(value)), height = _wtoi(PopCommaToken(value));
    home = CRect(left, top, left + width, top + height);
    current = home;
    PopCommaToken(value);
    CString enumName = PopCommaToken(value);
    CString image;
    g_skinEnumManager.GetString(image, enumName, 0);
    if (!image.IsEmpty()) LoadSkinBitmap(image, &bitmap);
}

nsSkin::CSkinComboBox* CMakeRing::FindExactComboBox(LPCWSTR name) const {
    if (!name) return nullptr;
    for (const auto& combo : m_comboBoxes) {
        if (combo->m_strName == name) return combo.get();
    }
    return nullptr;
}

void CMakeRing::SetEnabledUI(LPCWSTR name, BOOL enabled) { SetEnabled(name, enabled, TRUE, FALSE); }
void CMakeRing::SetValueUI(LPCWSTR name, int value, BOOL refresh) { SetValue(name, value, refresh, FALSE); }
void CMakeRing::SetTextUI(LPCWSTR name, LPCWSTR text, BOOL refresh) {
    if (IDialogModule* module = GetModule()) module->SetText(name, text, FALSE);
    if (refresh) UpdateUI(name);
}
int CMakeRing::ValueOf(LPCWSTR name) { return static_cast<int>(GetValue(name, 0)); }
BOOL CMakeRing::IsEnabledEntry(LPCWSTR name) {
    IDialogModule* module = GetModule();
    return module && module->CommandExecutive()->IsEnabled(name);
}

void CMakeRing::EnableControls(BOOL enable) {
    if (enable) {
        SetEnabledUI(L"MakeRingPlay", TRUE);
        SetEnabledUI(L"ClipPlay", TRUE);
        SetValueUI(L"MakeRingPlay", 0);
        SetValueUI(L"ClipPlay", 0);
        for (LPCWSTR name : {L"MakeRingPlayProgress", L"Fadein", L"Fadeout", L"StartPoint", L"EndPoint"})
            SetEnabledUI(name, TRUE);
        return;
    }
    if (m_player.IsPlaying()) return;
    for (LPCWSTR name : {L"MakeRingPlay", L"ClipPlay", L"MakeRingStop"}) SetEnabledUI(name, FALSE);
    SetValueUI(L"MakeRingPlay", 0);
    SetValueUI(L"ClipPlay", 0);
    SetValueUI(L"MakeRingPlayProgress", 0, FALSE);
    SetEnabledUI(L"MakeRingPlayProgress", FALSE);
    SetEnabledUI(L"Fadein", FALSE);
    SetEnabledUI(L"Fadeout", FALSE);
    SetValueUI(L"Fadein", 0);
    SetValueUI(L"Fadeout", 0);
    for (LPCWSTR name : {L"ComboFadeout", L"ComboFadein", L"StartPoint", L"EndPoint"}) SetEnabledUI(name, FALSE);
}

BOOL CMakeRing::OnSkinCommand(LPCWSTR name) {
    struct SCommand {
        LPCWSTR name;
        void (CMakeRing::*run)();
    };
    static const SCommand commands[] = {
        {L"BtnClose", &CMakeRing::CloseDialog},   {L"BtnOK", &CMakeRing::StartConversion},
        {L"BtnCancel", &CMakeRing::CancelConversion}, {L"MakeRingPlay", &CMakeRing::OnPlay},
        {L"ClipPlay", &CMakeRing::OnClipPlay},    {L"MakeRingStop", &CMakeRing::OnStop},
        {L"StartPoint", &CMakeRing::OnStartPoint}, {L"EndPoint", &CMakeRing::OnEndPoint},
    };
    if (!name) return FALSE;
    for (const SCommand& command : commands) {
        if (EqualNoCase(name, command.name)) {
            (this->*command.run)();
            return TRUE;
        }
    }
    if (EqualNoCase(name, L"Fadein")) {
        OnFade(L"Fadein", L"ComboFadein", &SRingItem::m_nFadeIn);
        return TRUE;
    }
    if (EqualNoCase(name, L"Fadeout")) {
        OnFade(L"Fadeout", L"ComboFadeout", &SRingItem::m_nFadeOut);
        return TRUE;
    }
    return CSkinDialogInfo::OnSkinCommand(name);
}

void CMakeRing::OnComboBoxEvent(LPCWSTR name, int index, CString text) {
    if (!name || !m_pCurItem) return;
    if (EqualNoCase(name, L"ComboFadein")) {
        m_pCurItem->m_nFadeIn = _wtoi(text);
        SetValueUI(L"ComboFadein", index, FALSE);
    } else if (EqualNoCase(name, L"ComboFadeout")) {
        m_pCurItem->m_nFadeOut = _wtoi(text);
        SetValueUI(L"ComboFadeout", index, FALSE);
    }
}

SRingItem* CMakeRing::ItemOfRow(int row) const {
    return m_pList && row >= 0 ? reinterpret_cast<SRingItem*>(m_pList->GetItemData(row)) : nullptr;
}

LRESULT STDMETHODCALLTYPE CMakeRing::OnEvent(int event, INT_PTR a, INT_PTR b, INT_PTR) {
    // While a conversion runs (and until its worker has left) the rows stay as they are.
    if (!IsEnabledEntry(L"BtnOK") || IsConverting()) return 0;
    switch (event) {
    case SKINLIST_EVT_RBUTTONDOWN:
        ShowPopupMenu(static_cast<int>(a), static_cast<int>(b));
        break;
    case SKINLIST_EVT_CLICK:
        SelectRow(reinterpret_cast<const NMITEMACTIVATE*>(b));
        break;
    case SKINLIST_EVT_ENDLABELEDIT:
        OnEndLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(b));
        break;
    default:
        break;
    }
    return 0;
}

void CMakeRing::ShowPopupMenu(int x, int y) {
    if (!m_pList) return;
    HMENU menu = LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_RING_POPUP_MENU));
    if (!menu) return;
    LVHITTESTINFO hit = {};
    hit.pt = {x, y};
    int row = m_pList->HitTest(&hit);
    HMENU popup = GetSubMenu(menu, row >= 0 ? 0 : 1);
    if (m_pLanguage) m_pLanguage->TranslateMenu(popup, L"PopupMenu");
    POINT screen = {x, y};
    ClientToScreen(m_pList->m_hWnd, &screen);
    UINT command = g_menuHook ? g_menuHook(popup)
                              : static_cast<UINT>(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                                                 screen.y, 0, m_pList->m_hWnd, nullptr));
    DestroyMenu(menu);
    switch (command) {
    case kCmdRename:
        if (row >= 0) {
            ::SetFocus(m_pList->m_hWnd);
            if (HWND edit = m_pList->EditLabel(row)) ::SendMessageW(edit, EM_LIMITTEXT, kTitleChars, 0);
        }
        break;
    case kCmdAdd:
        OnAddFiles();
        break;
    case kCmdDelete:
        DeleteSelected();
        break;
    case kCmdClearAll:
        ClearAll();
        break;
    default:
        break;
    }
}

void CMakeRing::OnEndLabelEdit(const NMLVDISPINFOW* info) {
    if (!info || !info->item.pszText || !info->item.pszText[0]) return;
    SRingItem* item = ItemOfRow(info->item.iItem);
    if (!item) return;
    item->m_strTitle = info->item.pszText;
    m_pList->SetItemText(info->item.iItem, kColName, item->m_strTitle);
}

void CMakeRing::CommitRename() {
    if (!m_pList || !m_pList->m_hWnd) return;
    if (HWND edit = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETEDITCONTROL))) {
        ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    }
}

void CMakeRing::OnAddFiles() {
    std::vector<CString> paths;
    bool chosen = g_openFilesHook ? g_openFilesHook(paths) : RunOpenFileDialog(m_pSettings, m_pLanguage, paths);
    if (!chosen) return;
    for (const CString& path : paths) AddFile(ReduceDoubledBackslashes(path));
}

bool CMakeRing::LoadItemInfo(const CString& path, SRingItem& item) {
    int length = static_cast<int>(ReadMediaDuration(path, CMediaInfoLib::kStreamGeneral) / 1000);
    item.m_strPath = path;
    item.m_nStart = 0;
    item.m_nEnd = length < kMaxSeconds ? length : kMaxSeconds;
    item.m_nDuration = length;
    item.m_strDurationText = FormatTime(length);
    item.m_strTitle = TitleFromPath(path);
    return length >= 1;
}

bool CMakeRing::AddFile(const CString& path) {
    if (!m_pList) return false;
    SRingItem* item = new SRingItem();
    if (!LoadItemInfo(path, *item)) {
        delete item;
        return false;
    }
    int row = m_pList->InsertItem(m_pList->GetItemCount(), L"");
    if (row < 0) {
        delete item;
        return false;
    }
    item->m_nId = ++m_nLastRowId;
    item->m_dSizeKB = SizeEstimateKB(item->m_nEnd - item->m_nStart);
    m_pList->SetItemText(row, kColName, item->m_strTitle);
    m_pList->SetItemText(row, kColStatus, L"Edit");
    m_pList->SetItemText(row, kColRingDuration, FormatTime(item->m_nEnd - item->m_nStart));
    m_pList->SetItemText(row, kColDuration, item->m_strDurationText);
    m_pList->SetItemText(row, kColSize, FormatSize(item->m_dSizeKB));
    m_pList->SetItemData(row, reinterpret_cast<DWORD_PTR>(item));
    m_pList->SetItemState(row, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    return true;
}

void CMakeRing::ResetTitleTexts() {
    SetTextUI(L"MakeRingDiaDuration", L"00:00:00/00:00:00");
    SetTextUI(L"PlayTitle", L"");
}

void CMakeRing::SelectRow(const NMITEMACTIVATE* click) {
    int row = click ? click->iItem : -1;
    SRingItem* item = ItemOfRow(row);
    if (!item) {
        ResetTitleTexts();
        EnableControls(FALSE);
        return;
    }
    if (m_pCurItem && m_player.IsPlaying() && m_pCurItem != item) OnStop();
    m_pCurItem = item;
    item->m_nRow = row;
    SetTextUI(L"PlayTitle", PathFindFileNameW(item->m_strPath));
    SetTextUI(L"MakeRingDiaDuration", L"00:00:00/" + item->m_strDurationText);
    PlaceMarkersForItem();
    EnableControls(TRUE);
    for (int fade = 0; fade < 2; ++fade) {
        LPCWSTR button = fade ? L"Fadeout" : L"Fadein";
        LPCWSTR combo = fade ? L"ComboFadeout" : L"ComboFadein";
        int seconds = fade ? item->m_nFadeOut : item->m_nFadeIn;
        if (seconds > 0) {
            SetValueUI(button, 4);
            SetValueUI(combo, seconds - 1, FALSE);
            SetEnabledUI(combo, TRUE);
        } else {
            SetValueUI(button, 0);
            SetEnabledUI(combo, FALSE);
        }
    }
    UpdateRowInfo();
    Invalidate();
}

void CMakeRing::UpdateRowInfo() {
    if (!m_pCurItem || !m_pList) return;
    // Found by its record: a sort may have moved the row.
    int row = m_pList->FindItemByData(reinterpret_cast<DWORD_PTR>(m_pCurItem));
    if (row < 0) return;
    m_pCurItem->m_nRow = row;
    int length = m_pCurItem->m_nEnd - m_pCurItem->m_nStart;
    m_pCurItem->m_dSizeKB = SizeEstimateKB(length);
    m_pList->SetItemText(row, kColRingDuration, FormatTime(length));
    m_pList->SetItemText(row, kColSize, FormatSize(m_pCurItem->m_dSizeKB));
    Invalidate();
}

void CMakeRing::DeleteSelected() {
    if (!m_pList) return;
    OnStop();
    std::vector<int> rows;
    for (int row = m_pList->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_pList->GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    for (int row : rows) {
        delete ItemOfRow(row);
        m_pList->SetItemData(row, 0);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_pList->DeleteItem(*it);
    m_pCurItem = nullptr;
    ResetTitleTexts();
    EnableControls(FALSE);
}

void CMakeRing::ClearAll() {
    OnStop();
    FreeRows();
    if (m_pList) m_pList->DeleteAllItems();
    m_pCurItem = nullptr;
    ResetTitleTexts();
    EnableControls(FALSE);
}

void CMakeRing::FreeRows() {
    if (m_pList && m_pList->m_hWnd) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            delete ItemOfRow(row);
            m_pList->SetItemData(row, 0);
        }
    }
    m_pCurItem = nullptr;
}
