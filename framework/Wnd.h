// CWnd: a C++ object bound to one window. The binding lives with the window (a
// window procedure of ours in front of the window's own, the object in the
// window's user data, and a window property naming it), set when the object
// creates or subclasses the window and cleared at WM_NCDESTROY, after which the
// object can make a new window. No global table maps handles to objects.
//
// Notifications a control sends to its parent (WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL) are first offered to the
// sending control's own object through OnChildNotify, found by the control's
// window handle (skinned controls all have id 0).
//
// The object owns its window: destroying the object destroys the window. Use a
// window and its object on the thread that created the window only.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"
#include "framework/String.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }  // NOLINT: as MFC
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object bound to a window by this framework, or NULL.
    static CWnd* FromHandlePermanent(HWND window);

    // Creates a window of a registered class (NULL: the framework's plain class)
    // and binds this object to it.
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                  const RECT& rect, HWND parent, UINT_PTR id);
    // Binds this object to an existing window; PreSubclassWindow runs first.
    bool SubclassWindow(HWND window);
    // Unbinds without destroying the window; returns it.
    HWND UnsubclassWindow();
    virtual BOOL DestroyWindow();

    virtual BOOL PreTranslateMessage(MSG* msg);

    // Window helpers over the Win32 calls.
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageW(m_hWnd, msg, wp, lp); }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageW(m_hWnd, msg, wp, lp); }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    }
    void MoveWindow(const RECT& r, BOOL repaint = TRUE) const {
        ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
    }
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    void ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) const;
    void SetWindowText(const wchar_t* text) const { ::SetWindowTextW(m_hWnd, text); }
    CString GetWindowText() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT ms) const { return ::SetTimer(m_hWnd, id, ms, nullptr); }
    BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
    HWND SetCapture() const { return ::SetCapture(m_hWnd); }
    bool HasCapture() const { return m_hWnd && ::GetCapture() == m_hWnd; }
    void SetFont(HFONT font, BOOL redraw = TRUE) const {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }

protected:
    // Every message of the window; the default offers it to the framework's
    // handlers and then to the window's previous procedure (Default).
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The previous procedure for the message being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // A notification this control sent to its parent; true when handled (then
    // *result is the parent's answer).
    virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual void PreSubclassWindow() {}
    // After WM_NCDESTROY, with the window gone and the binding cleared.
    virtual void PostNcDestroy() {}

private:
    struct CurrentMessage {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    };
    struct Binding;
    static LRESULT CALLBACK BoundProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    static bool Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    bool Attach(HWND window);
    void Unbind(HWND window);

    CurrentMessage m_current = {};
    Binding* m_binding = nullptr;
};

// Registers the framework's plain window class once; its name for CreateEx.
const wchar_t* AfxPlainWindowClass();
