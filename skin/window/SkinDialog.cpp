// The window side of nsSkin::CSkinDialog: construction, the named events and
// their index forms, initialisation, tooltip relaying, dragging and sizing by the
// painted borders. Frame painting is skin/window/SkinDialogFrame.cpp, the control
// factory skin/window/SkinDialogControls.cpp, loading skin/window/SkinLoader.cpp.
#include "skin/window/SkinDialog.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/DC.h"
#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinFormat.h"

namespace nsSkin {

namespace {

// The tracking limits as the system would ask for them: the largest size a
// window may be dragged to comes preset, the window's handler sets the rest.
MINMAXINFO QueryTracking(HWND window) {
    // Starts from zeros, so a limit the window's handler leaves alone reads 0. The message is
    // sent, not posted: for window type 0 the minimum written by WindowProc is in ptMinTrackSize
    // when the call returns.
    MINMAXINFO info = {};
    info.ptMaxTrackSize.x = GetSystemMetrics(SM_CXMAXTRACK);
    info.ptMaxTrackSize.y = GetSystemMetrics(SM_CYMAXTRACK);
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// The smallest a framed window may be dragged to: its frame, and never less
// than the corners that grab it.
constexpr int kSmallestGrab = 10;

}  // namespace

CSkinDialog::CSkinDialog() { ResetSkinState(); }

CSkinDialog::CSkinDialog(UINT templateId, HWND parent) : CDialog(templateId, parent) { ResetSkinState(); }

// Usually finds the lists already empty, since WM_DESTROY clears them too; this covers an object
// whose window was never made.
CSkinDialog::~CSkinDialog() { DestroySkinControls(); }

CBitmap* CSkinDialog::StatePicture(int i) {
    CBitmap* pictures[] = {&m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled, &m_bmpNormalNoPanel};
    return pictures[i];
}

void CSkinDialog::PackPictures() {
    ResetFrameCache();
    auto kept = std::make_unique<SKeptPictures>();
    bool any = false;
    auto pack = [&any](CBitmap& picture, CPackedPicture& packed) {
        if (picture.IsNull() || !packed.Pack(picture)) return;  // an unpackable picture stays as it is
        picture.DeleteObject();
        any = true;
    };
    for (int i = 0; i < 5; ++i) pack(*StatePicture(i), kept->state[i]);
    pack(m_bmpBody, kept->body);
    for (int edge = 0; edge < 4; ++edge)
        for (int piece = 0; piece < kPieceCount; ++piece) pack(m_pieces[edge][piece], kept->pieces[edge][piece]);
    m_kept = any ? std::move(kept) : nullptr;
}

namespace {
// A picture that was not loaded or cut again since it was packed comes back.
void UnpackIfEmpty(CBitmap& picture, CPackedPicture& packed) {
    if (picture.IsNull() && !packed.IsEmpty()) picture = packed.Unpack();
    packed.Clear();
}
}  // namespace

void CSkinDialog::UnpackKeptStatePictures() {
    if (!m_kept) return;
    for (int i = 0; i < 5; ++i) UnpackIfEmpty(*StatePicture(i), m_kept->state[i]);
}

void CSkinDialog::UnpackKeptFramePictures() {
    if (!m_kept) return;
    UnpackIfEmpty(m_bmpBody, m_kept->body);
    for (int edge = 0; edge < 4; ++edge)
        for (int piece = 0; piece < kPieceCount; ++piece) UnpackIfEmpty(m_pieces[edge][piece], m_kept->pieces[edge][piece]);
    m_kept.reset();
}

// Resets the plain values only; bitmaps, frame geometry and controls keep what they hold.
void CSkinDialog::ResetSkinState() {
    m_nWindowType = 0;
    m_nSizingHit = 0;
    m_bAdvancedPanel = m_bResizingMask = FALSE;
    m_crBkColor = 0;
    m_crOtherColor = CLR_INVALID;
    m_ptLastCursor = kNoCursor;
}

// Compares each control's own m_nIndex, not its place in the vector, so indices may have gaps and
// follow no order. Of two controls with the same index the first one added is found.
template <typename Control>
Control* CSkinDialog::ByIndex(const std::vector<std::unique_ptr<Control>>& controls, int index) {
    for (const auto& control : controls)
        if (control->m_nIndex == index) return control.get();
    return nullptr;
}

// Does nothing here; a derived dialog overrides it to react to the name that OnProgressChanged
// looked up.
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

// The index handed on is that of the selected item, read from the combo box now; the parameter is
// the control's own index and serves only to find it.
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

BOOL CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (LoadsSkinAtInit()) {
        if (!g_skinIniPath.IsEmpty() && GetFileAttributesW(g_skinIniPath) != INVALID_FILE_ATTRIBUTES) LoadSkin();
        // Without a skin to load, the pictures of the last window stand as they were.
        UnpackKeptStatePictures();
        UnpackKeptFramePictures();
    }
    if (m_nWindowType == 0) {
        ModifyStyle(WS_CAPTION, WS_SYSMENU);
        RelayoutControls();
    }
    m_bToolTipWanted = true;
    return TRUE;
}

void CSkinDialog::MakeToolTip() {
    if (m_toolTip.m_hWnd || !m_bToolTipWanted || !m_hWnd) return;
    if (!m_toolTip.Create(m_hWnd, TTS_ALWAYSTIP)) {
        m_bToolTipWanted = false;  // as a dialog whose tooltip could not be made: no tools
        m_pendingTools.clear();
        return;
    }
    m_toolTip.Activate(TRUE);
    // Made while the person works in the dialog, it must not take the activation
    // (an open list of a combo box would close on it).
    m_toolTip.SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    m_toolTip.SetDelayTime(TTDT_AUTOMATIC, 100);
    std::vector<SPendingTool> pending;
    pending.swap(m_pendingTools);
    for (const SPendingTool& tool : pending) m_toolTip.AddTool(tool.control, tool.text);
}

CToolTipCtrl& CSkinDialog::ToolTip() {
    MakeToolTip();
    return m_toolTip;
}

void CSkinDialog::RegisterToolTip(HWND control, const CString& text) {
    if (!control) return;
    if (m_toolTip.m_hWnd) {
        m_toolTip.AddTool(control, text);
    } else if (m_bToolTipWanted) {
        m_pendingTools.push_back({control, text});
    }
}

void CSkinDialog::DropToolTip(HWND control) {
    if (!control) return;
    if (m_toolTip.m_hWnd) {
        m_toolTip.DelTool(control);
        return;
    }
    m_pendingTools.erase(std::remove_if(m_pendingTools.begin(), m_pendingTools.end(),
                                        [control](const SPendingTool& tool) { return tool.control == control; }),
                         m_pendingTools.end());
}

void CSkinDialog::ReplaceToolTip(HWND control, const CString& text) {
    if (!control) return;
    if (m_toolTip.m_hWnd || m_bToolTipWanted) {
        DropToolTip(control);
        RegisterToolTip(control, text);
    }
    ::InvalidateRect(control, nullptr, TRUE);
}

void CSkinDialog::UpdateToolTipText(HWND control, const CString& text) {
    if (!control) return;
    if (m_toolTip.m_hWnd) {
        m_toolTip.UpdateTipText(text, control);
        return;
    }
    for (SPendingTool& tool : m_pendingTools)
        if (tool.control == control) tool.text = text;
}

BOOL CSkinDialog::PreTranslateMessage(MSG* msg) {
    BOOL result = CDialog::PreTranslateMessage(msg);
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) MakeToolTip();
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

// Replaces the region by one stretched to the new size. The region is read out as a list of
// rectangles, these are moved by the frame geometry, and a new region is built from them. Each
// failure returns FALSE before Attach, so the caller's region is then unchanged.
BOOL CSkinDialog::StretchRegion(CRgn* region, int newWidth, int newHeight) {
    if (!region || region->IsNull()) return FALSE;
    MINMAXINFO limits = QueryTracking(m_hWnd);
    if (newWidth > limits.ptMaxTrackSize.x || newHeight > limits.ptMaxTrackSize.y) return FALSE;
    // A call without a buffer returns the number of bytes needed; the second call fills a buffer
    // of that size.
    DWORD size = GetRegionData(*region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return FALSE;
    std::vector<BYTE> data(size);
    RGNDATA* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (!GetRegionData(*region, size, rgn)) return FALSE;
    RECT* rects = reinterpret_cast<RECT*>(rgn->Buffer);
    if (!m_frame.StretchRects(rects, static_cast<int>(rgn->rdh.nCount), rgn->rdh.rcBound, newWidth, newHeight))
        return FALSE;
    // The bounding rectangle still describes the old size and no longer fits the moved rectangles.
    SetRectEmpty(&rgn->rdh.rcBound);
    HRGN stretched = ExtCreateRegion(nullptr, size, rgn);
    if (!stretched) return FALSE;
    region->Attach(stretched);
    return TRUE;
}

// One step of a border drag, run for a mouse move while the dialog has the capture. m_nSizingHit
// still names the border that was pressed, because no WM_NCHITTEST arrives during capture.
void CSkinDialog::OnBorderDrag() {
    POINT cursor;
    GetCursorPos(&cursor);
    // Moving a window can itself bring a WM_MOUSEMOVE with the cursor at rest; without this test
    // such a message would start another round of sizing.
    if (cursor.x == m_ptLastCursor.x && cursor.y == m_ptLastCursor.y) return;
    m_ptLastCursor = cursor;
    CRect window = GetWindowRect();
    MINMAXINFO limits = QueryTracking(m_hWnd);
    RECT n;
    int edge = CFrameGeometry::SizingRect(m_nSizingHit, window, cursor, limits.ptMinTrackSize, limits.ptMaxTrackSize, &n);
    if (!edge) return;
    // A handler may change the rectangle here, as in the system's own sizing loop, which is why
    // the limits are applied again afterwards.
    SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&n));
    // Every window this drag moves is top-level, owned or not; the clamp keeps
    // the edge opposite the dragged one where it is.
    MINMAXINFO again = QueryTracking(m_hWnd);
    // For example, with the left edge dragged to 400, the right edge at 500 and a minimum width of
    // 200, the left edge goes back to 300 and the right one stays.
    CFrameGeometry::ClampToTracking(&n, again.ptMinTrackSize, again.ptMaxTrackSize, edge);
    SetWindowPos(nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_DEFERERASE);
    Default();
}

LRESULT CSkinDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCACTIVATE:
        return TRUE;
    case WM_GETMINMAXINFO:
        if (m_nWindowType == 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            const CSize minimum = m_frame.MinimumSize();
            info->ptMinTrackSize.x = std::max<LONG>(minimum.cx, kSmallestGrab);
            info->ptMinTrackSize.y = std::max<LONG>(minimum.cy, kSmallestGrab);
        }
        return Default();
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
        MakeToolTip();  // the mouse is over the dialog or a control that asks its parent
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
            m_ptLastCursor = kNoCursor;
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
        m_ptLastCursor = kNoCursor;
        return Default();
    case WM_DESTROY:
        DestroySkinControls();
        m_pendingTools.clear();
        m_bToolTipWanted = false;
        if (m_bKeepPictures) PackPictures();
        return Default();
    default:
        return CDialog::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
