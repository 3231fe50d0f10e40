/*
 * Binds C++ objects to window handles and routes window messages to them. CreateEx and
 * SubclassWindow both end in Attach, which sets a window property for lookup by handle and a
 * subclass for the messages. SubclassProc first offers a control's notification to the control's
 * own object through Reflect, then records the message in m_current and calls the virtual
 * WindowProc. Default passes that recorded message on to the previous procedure. WM_NCDESTROY
 * undoes the binding, after which the object can be bound again.
 */
#include "framework/Wnd.h"

#include <commctrl.h>

#include "framework/App.h"

namespace {

// One id for every binding; the subclass procedure tells our bindings apart
// from other code's subclasses.
constexpr UINT_PTR kSubclassId = 0x5A4C;
// The bound object is also kept in a property of the window, so that it can be
// found from the handle alone (GetWindowSubclass is missing from some import
// libraries).
const wchar_t kObjectProperty[] = L"Zelvio.CWnd";

}  // namespace

// On this path the window goes after the binding, so neither WindowProc nor PostNcDestroy runs for
// its destruction.
CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        HWND window = m_hWnd;
        // Unbind first: the window's last messages must not reach a half-destroyed object.
        UnsubclassWindow();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    // Reflect relies on this check: it passes NULL when a message names no control.
    if (!window) return nullptr;
    return static_cast<CWnd*>(GetPropW(window, kObjectProperty));
}

const wchar_t* AfxPlainWindowClass() {
    // The static's initialiser registers the class on the first call; later calls just return the
    // name.
    static const wchar_t* name = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        // The default procedure is enough, since the object sees messages through the subclass.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"ZelvioWnd";
        RegisterClassExW(&wc);
        return L"ZelvioWnd";
    }();
    return name;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                    const RECT& rect, HWND parent, UINT_PTR id) {
    if (m_hWnd) return false;
    // Messages sent during creation, such as WM_CREATE, arrive before the binding exists and do
    // not reach WindowProc. Set-up work belongs after CreateEx returns.
    HWND window = CreateWindowExW(exStyle, className ? className : AfxPlainWindowClass(), title, style,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(id), AfxGetInstanceHandle(), nullptr);
    if (!window) return false;
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return false;
    }
    return true;
}

bool CWnd::SubclassWindow(HWND window) {
    // One object holds one window and one window one object; a second binding either way is
    // refused.
    if (m_hWnd || !window || FromHandlePermanent(window)) return false;
    // Set ahead of Attach so that an override of PreSubclassWindow can already use the handle.
    m_hWnd = window;
    PreSubclassWindow();
    return Attach(window);
}

bool CWnd::Attach(HWND window) {
    m_hWnd = window;
    if (!SetPropW(window, kObjectProperty, this)) {
        m_hWnd = nullptr;
        return false;
    }
    // Property and subclass go together: if the second step fails, the first is undone and the
    // object is left unbound.
    if (!SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        RemovePropW(window, kObjectProperty);
        m_hWnd = nullptr;
        return false;
    }
    return true;
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (window) {
        RemoveWindowSubclass(window, SubclassProc, kSubclassId);
        RemovePropW(window, kObjectProperty);
    }
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

CRect CWnd::GetClientRect() const {
    CRect r;
    ::GetClientRect(m_hWnd, &r);
    return r;
}

CRect CWnd::GetWindowRect() const {
    CRect r;
    ::GetWindowRect(m_hWnd, &r);
    return r;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) const {
    DWORD style = GetStyle();
    // Bits are removed before others are added, so a bit in both masks ends up set: style 5,
    // remove 1, add 3 gives 4 | 3 = 7.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
}

CString CWnd::GetWindowText() const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    CString text;
    if (length <= 0) return text;
    ::GetWindowTextW(m_hWnd, text.GetBufferSetLength(length + 1), length + 1);
    // The reported length may be larger than the text, so the string is cut at the terminator.
    text.ReleaseBuffer();
    return text;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return Default(); }

// Uses the recorded message, not WindowProc's arguments; a handler that wants to pass on altered
// parameters calls DefWindowProc.
LRESULT CWnd::Default() { return DefSubclassProc(m_hWnd, m_current.msg, m_current.wp, m_current.lp); }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) { return DefSubclassProc(m_hWnd, msg, wp, lp); }

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

bool CWnd::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // lp is NULL for menu commands and for the window's own scroll bars; the lookup then finds
        // no object and the message goes on to WindowProc.
        child = reinterpret_cast<HWND>(lp);
        break;
    case WM_NOTIFY:
        if (lp) child = reinterpret_cast<const NMHDR*>(lp)->hwndFrom;
        break;
    case WM_DRAWITEM:
        if (lp) child = reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem;
        break;
    default:
        return false;
    }
    CWnd* target = FromHandlePermanent(child);
    return target && target->OnChildNotify(msg, wp, lp, result);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    CWnd* self = reinterpret_cast<CWnd*>(data);
    LRESULT result = 0;
    if (Reflect(msg, wp, lp, &result)) return result;
    if (msg == WM_NCDESTROY) {
        // Handlers can send messages to the same window and re-enter this procedure. Saving and
        // restoring m_current lets the outer handler still call Default for its own message.
        CurrentMessage saved = self->m_current;
        self->m_current = {msg, wp, lp};
        result = self->WindowProc(msg, wp, lp);
        self->m_current = saved;
        RemoveWindowSubclass(window, SubclassProc, kSubclassId);
        RemovePropW(window, kObjectProperty);
        self->m_hWnd = nullptr;
        // Runs last because an override may delete the object; self is not touched afterwards.
        self->PostNcDestroy();
        return result;
    }
    CurrentMessage saved = self->m_current;
    self->m_current = {msg, wp, lp};
    result = self->WindowProc(msg, wp, lp);
    // A handler may have destroyed the window, and an object that deletes itself
    // after WM_NCDESTROY is gone then: touch it only while it is still bound.
    if (GetPropW(window, kObjectProperty) == self) self->m_current = saved;
    return result;
}
