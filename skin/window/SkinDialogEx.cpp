// CSkinDialogEx's construction, its view interface, look-up by name, app views
// and window messages. Events to named commands are SkinDialogExEvents.cpp,
// the refresh from the command table SkinDialogExRefresh.cpp, the skin set-up
// and texts SkinDialogExSetupAndTexts.cpp.
#include "skin/window/SkinDialogEx.h"

#include <windowsx.h>

#include <algorithm>

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"
#include "skin/window/SkinScrollBar.h"

using nsSkin::CSkinButton;
using nsSkin::CSkinComboBox;
using nsSkin::CSkinEdit;
using nsSkin::CSkinLabel;
using nsSkin::CSkinProgress;
using nsSkin::CSkinSlider;

namespace {
// Returns the first control whose name matches without regard to case, or null for no match or a
// null name. The front() in the return type is never evaluated, so an empty list is fine.
template <typename Controls>
auto FindNamed(const Controls& controls, LPCWSTR name) -> decltype(controls.front().get()) {
    if (!name) return nullptr;
    for (const auto& control : controls)
        if (control->m_strName.CompareNoCase(name) == 0) return control.get();
    return nullptr;
}
}  // namespace

CSkinDialogEx::CSkinDialogEx() { m_bFitParent = TRUE; }

CSkinDialogEx::CSkinDialogEx(UINT templateId, HWND parent) : nsSkin::CSkinDialog(templateId, parent) {}

CSkinDialogEx::~CSkinDialogEx() {
    LeaveFrame();
    if (m_pUICtrl) m_pUICtrl->DetachView(this);
    DestroyAppViews();
    // The window goes before the members it still reports to, and its pictures with the object.
    KeepPicturesWhenDestroyed(false);
    if (m_hWnd) DestroyWindow();
}

BOOL CSkinDialogEx::CreateInParent(const RECT* rect, HWND parent, LPCWSTR, UINT templateId) {
    SetTemplateId(templateId);
    if (!Create(parent)) return FALSE;
    if (rect && parent) {
        RECT p = {};
        ::GetWindowRect(parent, &p);
        // Left and top are offsets, right and bottom are margins to the parent's far edges, not
        // coordinates. In a parent of 800 by 600, the rectangle 10, 20, 310, 220 is kept as 10,
        // 20, 490, 380. OnInitDialog has already run by now, so it can't use these values.
        m_rcAnchor = RECT{rect->left, rect->top, (p.right - p.left) - rect->right, (p.bottom - p.top) - rect->bottom};
    }
    return TRUE;
}

BOOL CSkinDialogEx::OnInitDialog() {
    nsSkin::CSkinDialog::OnInitDialog();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetupSkin(m_strSkinSection);
    // A set-up that loaded no skin leaves the pictures of the last window as they were.
    UnpackKeptStatePictures();
    UnpackKeptFramePictures();
    if (m_pLanguage) m_pLanguage->RegisterWindow(m_hWnd, m_strSkinSection);
    return TRUE;
}

// ---- IVantorAppModuleView ----

LRESULT STDMETHODCALLTYPE CSkinDialogEx::OnParentMessage(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (!m_hWnd) return 0;
    // The parent's size change refits this view; apart from that, only messages offered for
    // pretranslation are acted on.
    if (msg == WM_SIZE) {
        HWND parent = GetParent();
        if (m_nWindowType != 1 && m_bFitParent && parent) {
            RECT p = {};
            ::GetWindowRect(parent, &p);
            // Continuing the example at m_rcAnchor: when the parent grows to 1000 by 700, the
            // width becomes 1000 - 490 - 10 = 500 and the height 700 - 380 - 20 = 300.
            const int width = (p.right - p.left) - m_rcAnchor.right - m_rcAnchor.left;
            const int height = (p.bottom - p.top) - m_rcAnchor.bottom - m_rcAnchor.top;
            ::MoveWindow(m_hWnd, m_rcAnchor.left, m_rcAnchor.top, width, height, TRUE);
        }
        return 0;
    }
    if (msg == WM_VIEW_PRETRANSLATE) return lParam ? PreTranslateMessage(reinterpret_cast<MSG*>(lParam)) : 0;
    return 0;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::Update(IVantorAppModuleView*, UINT_PTR what) {
    // The argument is either this fixed code or a pointer to a string, so the code must be tested
    // before the cast.
    if (what == WM_VIEW_RELOADTEXTS) {
        ReloadTexts(m_strSkinSection);
    } else {
        UpdateUI(reinterpret_cast<LPCWSTR>(what));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::GetName(LPWSTR buffer, int size) {
    if (!buffer) return E_POINTER;
    if (size <= 0) return E_INVALIDARG;
    // The size counts characters including the terminator, and a longer name is cut: with size 8,
    // a name of 12 characters yields its first 7. The call still returns S_OK.
    const int count = std::min(m_strSkinSection.GetLength(), size - 1);
    wmemcpy(buffer, m_strSkinSection.GetString(), static_cast<size_t>(count));
    buffer[count] = L'\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CSkinDialogEx::Destroy() {
    // Out of the frame's list before the window goes: the frame relays its own
    // messages to every view it lists.
    LeaveFrame();
    KeepPicturesWhenDestroyed(false);
    if (m_hWnd) DestroyWindow();
    delete this;
    return 0;
}

// ---- look-up ----

CSkinButton* CSkinDialogEx::FindButton(LPCWSTR name) const {
    return name ? nsSkin::CSkinDialog::FindButton(CString(name)) : nullptr;
}

CSkinProgress* CSkinDialogEx::FindProgress(LPCWSTR name) const { return FindNamed(m_progresses, name); }

CWnd* CSkinDialogEx::FindSkinControl(LPCWSTR name) const {
    // Names need to be unique only within a kind: if a button and a label share one, the button is
    // returned. List boxes aren't searched.
    if (!name) return nullptr;
    // Buttons, labels, edits, progress bars, sliders, combo boxes.
    if (CWnd* button = FindButton(name)) return button;
    if (CWnd* label = FindLabel(name)) return label;
    if (CWnd* edit = FindEdit(name)) return edit;
    if (CWnd* bar = FindProgress(name)) return bar;
    if (CWnd* slider = FindSlider(name)) return slider;
    return FindComboBox(name);
}

CSkinLabel* CSkinDialogEx::FindLabel(LPCWSTR name) const { return FindNamed(m_labels, name); }
CSkinSlider* CSkinDialogEx::FindSlider(LPCWSTR name) const { return FindNamed(m_sliders, name); }
CSkinEdit* CSkinDialogEx::FindEdit(LPCWSTR name) const { return FindNamed(m_edits, name); }
CSkinComboBox* CSkinDialogEx::FindComboBox(LPCWSTR name) const { return FindNamed(m_comboBoxes, name); }

// The leading :: selects the free function; without it the method would call itself.
CString CSkinDialogEx::PopCommaToken(CString& text) { return ::PopCommaToken(text); }

// ---- app views ----

void CSkinDialogEx::LoadAppViews() {
    if (!m_pUICtrl) return;
    DestroyAppViews();
    CIniReader ini(g_skinIniPath);
    const CString section = m_strSkinSection + L"/APPVIEWS";
    for (int n = 1;; ++n) {
        CString key;
        key.Format(L"%d", n);
        CString value;
        ini.GetString(value, section, key);
        if (value.IsEmpty()) break;
        CString name = PopCommaToken(value);
        CRect rect;
        ParseRect(rect, value);
        IVantorAppModuleView* view = nullptr;
        if (FAILED(m_pUICtrl->CreateView(name, m_hWnd, &rect, value, &view)) || !view) continue;
        m_appViews.push_back(view);
        // The view's own tells this frame when it goes.
        if (auto* child = dynamic_cast<CSkinDialogEx*>(view)) child->m_pFrame = this;
    }
}

void CSkinDialogEx::DestroyAppViews() {
    std::vector<IVantorAppModuleView*> views;
    views.swap(m_appViews);
    for (IVantorAppModuleView* view : views)
        if (auto* child = dynamic_cast<CSkinDialogEx*>(view)) child->m_pFrame = nullptr;
    if (!m_pUICtrl) return;
    for (IVantorAppModuleView* view : views) m_pUICtrl->DestroyView(view);
}

void CSkinDialogEx::ForgetAppView(IVantorAppModuleView* view) {
    m_appViews.erase(std::remove(m_appViews.begin(), m_appViews.end(), view), m_appViews.end());
    if (auto* child = dynamic_cast<CSkinDialogEx*>(view)) {
        if (child->m_pFrame == this) child->m_pFrame = nullptr;
    }
}

void CSkinDialogEx::LeaveFrame() {
    CSkinDialogEx* frame = m_pFrame;
    m_pFrame = nullptr;
    if (frame) frame->ForgetAppView(this);
}

// ---- window ----

void CSkinDialogEx::OnDestroyView() {
    if (m_pUICtrl) m_pUICtrl->DetachView(this);
    DestroySkinControls();
    DestroyAppViews();
}

LRESULT CSkinDialogEx::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (!m_appViews.empty()) ForEachAppView([&](IVantorAppModuleView* view) { view->OnParentMessage(m_hWnd, msg, wp, lp); });
    switch (msg) {
    case WM_NOTIFY:
        if (LRESULT handled = nsSkin::SkinSB_ParentWndProc(m_hWnd, msg, wp, lp)) return handled;
        break;
    case WM_LBUTTONUP:
        if (m_pCmdExec) {
            SCommandParam param = ParamFrom(m_hWnd);
            m_pCmdExec->Execute(m_strSkinSection, 0, &param);
        }
        break;
    case WM_SKINVIEW_EVENT:
        return OnSkinViewEvent(wp, lp);
    case WM_SKINVIEW_DEFERRED_UPDATE:
        RunDeferredUpdates();
        return 0;
    case WM_DESTROY:
        OnDestroyView();
        break;
    case WM_SIZE: {
        LRESULT r = nsSkin::CSkinDialog::WindowProc(msg, wp, lp);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return r;
    }
    default:
        break;
    }
    return nsSkin::CSkinDialog::WindowProc(msg, wp, lp);
}
