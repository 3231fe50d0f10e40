#include "framework/Wnd.h"

#include "framework/App.h"

// What a bound window carries in its user data: the object and the procedure
// the binding replaced. It outlives the object's binding when another subclass
// was laid over ours before the object let go (the window's messages then pass
// through to the previous procedure), and goes with the window's last message.
struct CWnd::Binding {
    CWnd* self;
    WNDPROC previous;
};

namespace {

// The bound object is also kept in a property of the window, so that it can be
// found from the handle alone whatever subclass lies above ours. The property
// is read only for that look-up: the window's own messages find their object
// through the user data, which a process reads from its own windows without
// asking the window server.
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
    if (!window) return nullptr;
    // While our procedure is the window's own, the user data is our binding.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == BoundProc) {
        const auto* binding = reinterpret_cast<const Binding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return binding ? binding->self : nullptr;
    }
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
    // The user data of the windows this framework binds is its own; a window
    // whose user data is taken already is not bound.
    if (GetWindowLongPtrW(window, GWLP_USERDATA) != 0 || !SetPropW(window, kObjectProperty, this)) {
        m_hWnd = nullptr;
        return false;
    }
    auto* binding = new Binding{this, nullptr};
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
    binding->previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoundProc)));
    if (!binding->previous) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        RemovePropW(window, kObjectProperty);
        delete binding;
        m_hWnd = nullptr;
        return false;
    }
    m_binding = binding;
    return true;
}

void CWnd::Unbind(HWND window) {
    Binding* binding = m_binding;
    m_binding = nullptr;
    m_hWnd = nullptr;
    if (!binding) return;
    RemovePropW(window, kObjectProperty);
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == BoundProc) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(binding->previous));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete binding;
    } else {
        binding->self = nullptr;  // a subclass above ours still calls through it
    }
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (window) Unbind(window);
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

LRESULT CWnd::Default() { return DefWindowProc(m_current.msg, m_current.wp, m_current.lp); }

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (!m_binding) return ::DefWindowProcW(m_hWnd, msg, wp, lp);
    return CallWindowProcW(m_binding->previous, m_hWnd, msg, wp, lp);
}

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

LRESULT CALLBACK CWnd::BoundProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!binding) return ::DefWindowProcW(window, msg, wp, lp);
    CWnd* self = binding->self;
    if (!self) {
        // The object let go while a subclass above ours stayed: pass through,
        // and let the binding go with the window.
        const WNDPROC previous = binding->previous;
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete binding;
        }
        return CallWindowProcW(previous, window, msg, wp, lp);
    }
    LRESULT result = 0;
    if (Reflect(msg, wp, lp, &result)) return result;
    CurrentMessage saved = self->m_current;
    self->m_current = {msg, wp, lp};
    result = self->WindowProc(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The window's last message: the binding goes before the object hears
        // that the window is gone (it may delete itself then).
        if (self->m_binding == binding) {
            self->m_current = saved;
            self->Unbind(window);
        }
        if (GetWindowLongPtrW(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(binding)) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete binding;
        }
        self->PostNcDestroy();
        return result;
    }
    // A handler may have destroyed the window, and an object that deletes itself
    // after WM_NCDESTROY is gone then: touch it only while it is still bound.
    if (GetWindowLongPtrW(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(binding) && binding->self == self)
        self->m_current = saved;
    return result;
}
