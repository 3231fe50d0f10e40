#include "skin/window/SkinDialog.h"

#include <windowsx.h>

#include "framework/DC.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"

namespace nsSkin {

namespace {

const COLORREF kMaskKey = RGB(255, 255, 255);
const COLORREF kTolerance = 0x101010;

MINMAXINFO QueryTracking(HWND window) {
    MINMAXINFO info = {};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

}  // namespace

CSkinDialog::CSkinDialog() { ResetSkinState(); }

CSkinDialog::CSkinDialog(UINT templateId, HWND parent) : CDialog(templateId, parent) { ResetSkinState(); }

CSkinDialog::~CSkinDialog() { DestroySkinControls(); }

void CSkinDialog::ResetSkinState() {
    m_nWindowType = 0;
    m_nSizingHit = 0;
    m_bAdvancedPanel = m_bResizingMask = FALSE;
    m_crBkColor = 0;
    m_crOtherColor = CLR_INVALID;
    m_ptLastCursor = POINT{0xFFFFFF, 0xFFFFFF};
}

template <typename Control>
Control* CSkinDialog::ByIndex(const std::vector<std::unique_ptr<Control>>& controls, int index) {
    for (const auto& control : controls)
        if (control->m_nIndex == index) return control.get();
    return nullptr;
}

void CSkinDialog::OnProgressEvent(CString, int) {}
void CSkinDialog::OnButtonEvent(CString) {}
void CSkinDialog::OnButtonClicked(int index) {
    if (CSkinButton* button = ByIndex(m_buttons, index)) OnButtonEvent(button->m_strName);
}
void CSkinDialog::OnSliderEvent(CString, int, int) {}
void CSkinDialog::OnSliderChanged(int index, int code, int pos) {
    if (CSkinSlider* slider = ByIndex(m_sliders, index)) OnSliderEvent(slider->m_strName, code, pos);
}
void CSkinDialog::OnLabelEvent(CString) {}
void CSkinDialog::OnLabelClicked(int index) {
    if (CSkinLabel* label = ByIndex(m_labels, index)) OnLabelEvent(label->m_strName);
}
void CSkinDialog::OnComboBoxEvent(LPCWSTR, int, CString) {}
void CSkinDialog::OnComboBoxSelChanged(int index) {
    CSkinComboBox* combo = ByIndex(m_comboBoxes, index);
    if (!combo) return;
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    OnComboBoxEvent(combo->m_strName, combo->GetCurSel(), text);
}
void CSkinDialog::OnControlMouseMove(CString, int, int) {}
void CSkinDialog::OnTextChanged(LPCWSTR, LPCWSTR) {}
void CSkinDialog::OnEditSetFocus() {}
void CSkinDialog::OnEditKillFocus() {}
CString CSkinDialog::GetToolTipExtra(LPCWSTR) { return CString(); }
void CSkinDialog::TranslateString(CString&, LPCWSTR) {}
void CSkinDialog::OnProgressChanged(int index, int pos) {
    if (CSkinProgress* bar = ByIndex(m_progresses, index)) OnProgressEvent(bar->m_strName, pos);
}

void CSkinDialog::SetWindowRgnFromBitmap(CBitmap* mask, const POINT* offset) {
    if (!m_hWnd || !mask) return;
    HRGN region = CreateRgnFromBitmap(*mask, kMaskKey, kTolerance);
    if (!region) return;
    if (!m_bAdvancedPanel && offset) OffsetRgn(region, offset->x, offset->y);
    SetWindowRgn(m_hWnd, region, TRUE);  // the window owns the region now
}

BOOL CSkinDialog::LoadFrameEdge(FrameEdgeKind edge, LPCWSTR value) {
    if (!m_frame.LoadEdge(edge, value)) return FALSE;
    const FrameEdge& e = m_frame.Edge(edge);
    CClientDC dc(m_hWnd);
    for (int piece = 0; piece < kPieceCount; ++piece)
        if (!e.cut[piece].IsRectEmpty()) CutBitmap(dc, &m_pieces[edge][piece], m_bmpMain, e.cut[piece]);
    if (edge == kEdgeRight && !m_frame.BodyCut().IsRectEmpty()) CutBitmap(dc, &m_bmpBody, m_bmpMain, m_frame.BodyCut());
    return TRUE;
}

void CSkinDialog::LoadSkin() {
    // The dialog's own keys: images, window type, colours and frame; then the
    // control sections and the window's shape (skin/SkinLoader.cpp).
    const bool visible = m_hWnd && IsWindowVisible();
    if (visible) ShowWindow(SW_HIDE);
    DestroySkinControls();
    CIniReader ini(g_skinIniPath);
    CString folder;
    GetSkinFolder(folder, g_skinIniPath);
    const wchar_t* section = m_strSkinSection;
    CString main, over, down, disabled, noPanel, type, colour;
    ini.GetString(main, section, L"Main");
    ini.GetString(type, section, L"Windowtype");
    ini.GetString(over, section, L"Over", main);
    ini.GetString(down, section, L"Down", main);
    ini.GetString(disabled, section, L"Disabled", main);
    ini.GetString(noPanel, section, L"NormalNoAdvancedPanel");
    CString frame[4];
    const wchar_t* frameKeys[] = {L"TopParam", L"LeftParam", L"BottomParam", L"RightParam"};
    for (int i = 0; i < 4; ++i) ini.GetString(frame[i], section, frameKeys[i]);
    ini.GetString(colour, section, L"OtherColor");
    if (!colour.IsEmpty()) m_crOtherColor = ParseColor(colour);
    ini.GetString(colour, section, L"BKColor");
    if (!colour.IsEmpty()) m_crBkColor = ParseColor(colour);
    m_nWindowType = TokenToInt(type);

    if (!main.IsEmpty()) LoadImageFile(folder + main, &m_bmpMain, nullptr);
    if (!over.IsEmpty()) LoadImageFile(folder + over, &m_bmpOver, nullptr);
    if (!down.IsEmpty()) LoadImageFile(folder + down, &m_bmpDown, nullptr);
    if (!disabled.IsEmpty()) LoadImageFile(folder + disabled, &m_bmpDisabled, nullptr);
    if (!noPanel.IsEmpty()) LoadImageFile(folder + noPanel, &m_bmpNormalNoPanel, nullptr);
    const FrameEdgeKind order[] = {kEdgeTop, kEdgeLeft, kEdgeBottom, kEdgeRight};
    for (int i = 0; i < 4; ++i) LoadFrameEdge(order[i], frame[i]);
    LoadSkinControls(ini, folder);
    if (visible) ShowWindow(SW_SHOW);
}

CSkinButton* CSkinDialog::AddButton(const CString& name, int index, const RECT& rect, const wchar_t* caption) {
    auto button = std::make_unique<CSkinButton>();
    button->m_strName = name;
    button->m_nIndex = index;
    button->m_rcSkin = rect;
    if (m_hWnd && !button->CreateButton(caption, rect, m_hWnd)) return nullptr;
    button->SetBitmapsFromRect(rect, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

CSkinButton* CSkinDialog::FindButton(const CString& name) const {
    for (const auto& button : m_buttons)
        if (button->m_strName.CompareNoCase(name) == 0) return button.get();
    return nullptr;
}

void CSkinDialog::EnableButton(CString name, BOOL enable) {
    CSkinButton* button = FindButton(name);
    if (button && button->m_hWnd && button->IsWindowEnabled() != (enable != FALSE)) button->EnableWindow(enable);
}

void CSkinDialog::SetButtonImages(CString name, CString normal, CString over, CString down, CString disabled) {
    CSkinButton* button = FindButton(name);
    if (!button) return;
    const CRect design(button->m_rcSkin);
    if (normal.IsEmpty()) {
        button->SetBitmapsFromRect(design, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
        if (button->m_hWnd) button->Invalidate(FALSE);
        return;
    }
    CBitmap n;
    if (!LoadSkinBitmap(normal, &n)) return;
    CSize size = n.GetSize();
    if (size.cx == 4 * design.Width() && size.cy == design.Height()) {
        button->SetBitmapStrip(&n);
        return;
    }
    if (over.IsEmpty() || down.IsEmpty() || disabled.IsEmpty()) {
        button->SetBitmaps(&n, &n, &n, &n);
    } else {
        CBitmap o, d, x;
        if (!LoadSkinBitmap(over, &o) || !LoadSkinBitmap(down, &d) || !LoadSkinBitmap(disabled, &x)) return;
        button->SetBitmaps(&n, &o, &d, &x);
    }
    if (button->m_hWnd) button->Invalidate(FALSE);
}

CSkinSlider* CSkinDialog::AddSlider(const CString& name, int index, const RECT& rect, BOOL horizontal, int min,
                                     int max) {
    auto slider = std::make_unique<CSkinSlider>();
    slider->m_strName = name;
    slider->m_nIndex = index;
    slider->m_rcSkin = rect;
    if (m_hWnd && !slider->Create(WS_CHILD | WS_VISIBLE | (horizontal ? 0 : TBS_VERT), rect, m_hWnd)) return nullptr;
    if (max != 0) slider->SetRange(min, max);
    slider->SetChannelBitmaps(rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
    m_sliders.push_back(std::move(slider));
    return m_sliders.back().get();
}

CSkinLabel* CSkinDialog::AddLabel(const CString& name, int index, const RECT& rect, const CString& text) {
    auto label = std::make_unique<CSkinLabel>();
    label->m_strName = name;
    label->m_nIndex = index;
    label->m_rcSkin = rect;
    if (m_hWnd && !label->CreateButton(L"", rect, m_hWnd)) return nullptr;
    label->SetBackground(rect, &m_bmpMain);
    label->SetText(text);
    m_labels.push_back(std::move(label));
    return m_labels.back().get();
}

void CSkinDialog::EnableSlider(CString name, BOOL enable) {
    for (const auto& slider : m_sliders) {
        if (slider->m_strName.CompareNoCase(name) != 0) continue;
        if (slider->m_hWnd && slider->IsWindowEnabled() != (enable != FALSE)) {
            slider->EnableWindow(enable);
            slider->Invalidate();
        }
        return;
    }
}

CSkinEdit* CSkinDialog::AddEdit(const CString& name, int index, const RECT& rect, DWORD extraStyle) {
    auto edit = std::make_unique<CSkinEdit>();
    edit->m_strName = name;
    edit->m_nIndex = index;
    edit->m_rcSkin = rect;
    if (m_hWnd && !edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | extraStyle, rect, m_hWnd))
        return nullptr;
    edit->SetBackgroundFromParent(rect, &m_bmpMain);
    m_edits.push_back(std::move(edit));
    return m_edits.back().get();
}

CSkinListBox* CSkinDialog::AddListBox(const CString& name, int index, const RECT& rect) {
    auto list = std::make_unique<CSkinListBox>();
    list->m_strName = name;
    list->m_nIndex = index;
    list->m_rcSkin = rect;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_SORT | LBS_NOTIFY;
    if (m_hWnd && !list->Create(style, rect, m_hWnd)) return nullptr;
    list->SetBackground(rect, &m_bmpMain);
    m_listBoxes.push_back(std::move(list));
    return m_listBoxes.back().get();
}

CSkinComboBox* CSkinDialog::AddComboBox(const CString& name, int index, const RECT& rect, BOOL editable,
                                         const wchar_t* historyFile) {
    auto combo = std::make_unique<CSkinComboBox>();
    combo->m_strName = name;
    combo->m_nIndex = index;
    combo->m_rcSkin = rect;
    if (historyFile) combo->SetHistoryFile(historyFile);
    if (m_hWnd && !combo->Create(WS_VISIBLE | (editable ? CBitmapComboBox::kEditable : 0), rect, m_hWnd))
        return nullptr;
    combo->SetBitmapsFromRect(rect, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
    m_comboBoxes.push_back(std::move(combo));
    return m_comboBoxes.back().get();
}

CSkinProgress* CSkinDialog::AddProgress(const CString& name, int index, const RECT& rect, BOOL horizontal) {
    auto bar = std::make_unique<CSkinProgress>();
    bar->m_strName = name;
    bar->m_nIndex = index;
    bar->m_rcSkin = rect;
    bar->m_bHorizontal = horizontal;
    if (m_hWnd && !bar->CreateButton(L"", rect, m_hWnd)) return nullptr;
    bar->SetBitmaps(rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
    m_progresses.push_back(std::move(bar));
    return m_progresses.back().get();
}

_STRING_INFO* CSkinDialog::AddString(const CString& text, const RECT& rect, UINT format, COLORREF colour) {
    auto info = std::make_unique<_STRING_INFO>();
    info->text = text;
    info->rect = rect;
    info->format = format;
    info->colour = colour;
    LOGFONTW font = {};
    HFONT own = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    GetObjectW(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    info->font.CreateFontIndirect(&font);
    if (m_nWindowType == 0 && !m_bmpMain.IsNull()) CutBitmap(nullptr, &info->background, m_bmpMain, rect);
    m_strings.push_back(std::move(info));
    return m_strings.back().get();
}

void CSkinDialog::DestroySkinControls() {
    m_buttons.clear();
    m_sliders.clear();
    m_labels.clear();
    m_progresses.clear();
    m_edits.clear();
    m_listBoxes.clear();
    m_comboBoxes.clear();
    m_strings.clear();
}

BOOL CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!g_skinIniPath.IsEmpty() && GetFileAttributesW(g_skinIniPath) != INVALID_FILE_ATTRIBUTES) LoadSkin();
    if (m_nWindowType == 0) {
        ModifyStyle(WS_CAPTION, WS_SYSMENU);
        RelayoutControls();
    }
    if (m_toolTip.Create(m_hWnd, TTS_ALWAYSTIP)) {
        m_toolTip.Activate(TRUE);
        m_toolTip.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
        m_toolTip.SetDelayTime(TTDT_AUTOMATIC, 100);
    }
    return TRUE;
}

BOOL CSkinDialog::PreTranslateMessage(MSG* msg) {
    BOOL result = CDialog::PreTranslateMessage(msg);
    if (m_toolTip.m_hWnd) {
        MSG copy = *msg;
        POINT point = msg->pt;
        HWND under = reinterpret_cast<HWND>(m_toolTip.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&point)));
        if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && under) ScreenToClient(under, &point);
        copy.hwnd = under;
        copy.lParam = MAKELPARAM(point.x, point.y);
        m_toolTip.RelayEvent(&copy);
    }
    return result;
}

void CSkinDialog::GetSkinClientRect(RECT* out) const {
    ::GetClientRect(m_hWnd, out);
    if (m_nWindowType == 0) {
        out->left += m_frame.Left();
        out->top += m_frame.Top();
        out->right -= m_frame.Right();
        out->bottom -= m_frame.Bottom();
    }
}

UINT CSkinDialog::HitTestBorders(POINT screenPoint) const {
    return m_frame.HitTestBorders(GetWindowRect(), screenPoint, GetSystemMetrics(SM_CXDLGFRAME),
                                  GetSystemMetrics(SM_CYDLGFRAME));
}

HWND CSkinDialog::GetDragTarget() const {
    if (GetStyle() & WS_POPUP) return m_hWnd;
    HWND target = m_hWnd;
    for (HWND up = ::GetParent(target); up; up = ::GetParent(target)) target = up;
    return target;
}

void CSkinDialog::TileBitmap(HBITMAP bitmap, const RECT& rect, HDC dc) {
    CRect area(rect);
    BITMAP info = {};
    if (area.IsRectEmpty() || !bitmap || GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return;
    const int bw = info.bmWidth, bh = info.bmHeight;
    if (bw <= 0 || bh <= 0) return;
    if (bw > area.Width() && bh > area.Height()) {
        DrawBitmap(dc, bitmap, &area, FALSE);
        return;
    }
    for (int x = area.left; x < area.right; x += bw)
        for (int y = area.top; y < area.bottom; y += bh) {
            CRect cell(x, y, std::min<LONG>(x + bw, area.right), std::min<LONG>(y + bh, area.bottom));
            DrawBitmap(dc, bitmap, &cell, FALSE);
        }
}

void CSkinDialog::DrawFrame(HDC dc) {
    CWindowDC own(m_hWnd);
    if (!dc) dc = own;
    CRect window = GetWindowRect();
    CFrameGeometry::DrawStep steps[32];
    const int n = m_frame.LayoutFrame(window.Size(), steps, 32);
    for (int i = 0; i < n; ++i) {
        HBITMAP piece = m_pieces[steps[i].edge][steps[i].piece];
        if (steps[i].tile) {
            TileBitmap(piece, steps[i].area, dc);
        } else if (piece) {
            DrawBitmap(dc, piece, &steps[i].area, FALSE);
        }
    }
    if (n > 0 && m_crOtherColor != CLR_INVALID) {
        CDC(dc).FillSolidRect(CRect(m_frame.Left(), m_frame.Top(), window.Width() - m_frame.Right(),
                                    window.Height() - m_frame.Bottom()),
                              m_crOtherColor);
    }
}

void CSkinDialog::DrawStrings(HDC dc) {
    for (const auto& s : m_strings) {
        CRect rect(s->rect);
        if (m_nWindowType == 1 || s->background.IsNull()) {
            CSaveDC saved(dc);
            CSelectObject font(dc, s->font);
            SetTextColor(dc, s->colour);
            SetBkMode(dc, TRANSPARENT);
            DrawTextW(dc, s->text, s->text.GetLength(), &rect, s->format);
            continue;
        }
        CMemDC memory(dc);
        CSelectObject background(memory, s->background);
        CSelectObject font(memory, s->font);
        SetTextColor(memory, s->colour);
        SetBkMode(memory, TRANSPARENT);
        CRect inner(0, 0, rect.Width(), rect.Height());
        DrawTextW(memory, s->text, s->text.GetLength(), &inner, s->format);
        BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
    }
}

BOOL CSkinDialog::OnEraseBkgnd(HDC dc) {
    if (m_nWindowType == 1) {
        CRect client = GetClientRect();
        HBITMAP image = (!m_bAdvancedPanel && !m_bmpNormalNoPanel.IsNull()) ? m_bmpNormalNoPanel : m_bmpMain;
        if (image) DrawBitmap(dc, image, &client, FALSE);
    } else if (m_bmpMain.IsNull()) {
        CRect window = GetWindowRect();
        CMemDC memory(dc);
        CBitmap plain;
        plain.CreateCompatibleBitmap(dc, window.Width(), window.Height());
        CSelectObject sel(memory, plain);
        memory.FillSolidRect(0, 0, window.Width(), window.Height(), m_crBkColor);
        BitBlt(dc, 0, 0, window.Width(), window.Height(), memory, 0, 0, SRCCOPY);
    } else {
        DrawFrame(dc);
    }
    DrawStrings(dc);
    return TRUE;
}

template <typename Control>
void CSkinDialog::PlaceControls(const std::vector<std::unique_ptr<Control>>& controls, CSize window) {
    for (const auto& control : controls) {
        if (!control->m_hWnd) continue;
        CRect out = m_frame.MapControlRect(control->m_rcSkin, window);
        control->SetWindowPos(nullptr, out.left, out.top, out.Width(), out.Height(), 0);
        control->Invalidate(TRUE);
    }
}

void CSkinDialog::RelayoutControls() {
    // Progress bars and painted strings keep their places.
    const CSize window = GetWindowRect().Size();
    PlaceControls(m_buttons, window);
    PlaceControls(m_sliders, window);
    PlaceControls(m_edits, window);
    for (const auto& list : m_listBoxes) list->FitBackground();
    PlaceControls(m_listBoxes, window);
    PlaceControls(m_comboBoxes, window);
    PlaceControls(m_labels, window);
}

BOOL CSkinDialog::StretchRegion(CRgn* region, int newWidth, int newHeight) {
    if (!region || region->IsNull()) return FALSE;
    MINMAXINFO limits = QueryTracking(m_hWnd);
    if (newWidth > limits.ptMaxTrackSize.x || newHeight > limits.ptMaxTrackSize.y) return FALSE;
    DWORD size = GetRegionData(*region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return FALSE;
    std::vector<BYTE> data(size);
    RGNDATA* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (!GetRegionData(*region, size, rgn)) return FALSE;
    RECT* rects = reinterpret_cast<RECT*>(rgn->Buffer);
    if (!m_frame.StretchRects(rects, static_cast<int>(rgn->rdh.nCount), rgn->rdh.rcBound, newWidth, newHeight))
        return FALSE;
    SetRectEmpty(&rgn->rdh.rcBound);
    HRGN stretched = ExtCreateRegion(nullptr, size, rgn);
    if (!stretched) return FALSE;
    region->Attach(stretched);
    return TRUE;
}

void CSkinDialog::OnBorderDrag() {
    POINT cursor;
    GetCursorPos(&cursor);
    if (cursor.x == m_ptLastCursor.x && cursor.y == m_ptLastCursor.y) return;
    m_ptLastCursor = cursor;
    CRect window = GetWindowRect();
    MINMAXINFO limits = QueryTracking(m_hWnd);
    RECT n;
    int edge = CFrameGeometry::SizingRect(m_nSizingHit, window, cursor, limits.ptMinTrackSize, limits.ptMaxTrackSize, &n);
    if (!edge) return;
    SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&n));
    HWND parent = GetParent();
    if (!parent || parent == GetDesktopWindow()) {
        MINMAXINFO again = QueryTracking(m_hWnd);
        CFrameGeometry::ClampToTracking(&n, again.ptMinTrackSize, again.ptMaxTrackSize);
    }
    SetWindowPos(nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_DEFERERASE);
    Default();
}

LRESULT CSkinDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCACTIVATE:
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        return 0;
    }
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp));
    case WM_PRINTCLIENT:
        OnEraseBkgnd(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_NCPAINT:
        return 0;
    case WM_SIZE: {
        LRESULT r = Default();
        if (m_nWindowType == 0) {
            RelayoutControls();
            if (m_bResizingMask && wp != SIZE_MINIMIZED) {
                CRgn region;
                region.CreateRectRgn(0, 0, 0, 0);
                CRect window = GetWindowRect();
                if (GetWindowRgn(m_hWnd, region) != ERROR && StretchRegion(&region, window.Width(), window.Height()))
                    SetWindowRgn(m_hWnd, static_cast<HRGN>(region.Detach()), TRUE);
            }
        }
        return r;
    }
    case WM_NCHITTEST:
        if (!(GetStyle() & WS_CHILD) && m_nWindowType != 1) {
            m_nSizingHit = HitTestBorders(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
            if (m_nSizingHit) return m_nSizingHit;
        }
        return Default();
    case WM_SETCURSOR: {
        const wchar_t* cursor = nullptr;
        switch (LOWORD(lp)) {
        case HTLEFT: case HTRIGHT: cursor = IDC_SIZEWE; break;
        case HTTOP: case HTBOTTOM: cursor = IDC_SIZENS; break;
        case HTTOPLEFT: case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
        case HTTOPRIGHT: case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
        default: return Default();
        }
        ::SetCursor(LoadCursorW(nullptr, cursor));
        return TRUE;
    }
    case WM_NCLBUTTONDOWN:
        if (m_nSizingHit) {
            SetCapture();
            return 0;  // the drag is ours; the system's own sizing loop must not start
        }
        return Default();
    case WM_LBUTTONDOWN:
        ::PostMessageW(GetDragTarget(), WM_NCLBUTTONDOWN, HTCAPTION, lp);
        return Default();
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (HasCapture()) {
            m_ptLastCursor = POINT{0xFFFFFF, 0xFFFFFF};
            ReleaseCapture();
        }
        return Default();
    case WM_MOUSEMOVE:
        if (HasCapture()) {
            OnBorderDrag();
            return 0;
        }
        return Default();
    case WM_CAPTURECHANGED:
        m_ptLastCursor = POINT{0xFFFFFF, 0xFFFFFF};
        return Default();
    case WM_DESTROY:
        DestroySkinControls();
        return Default();
    default:
        return CDialog::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
