// Drives a module dialog that runs modally on the test's own thread: a step
// machine on a thread timer of that thread (the dialog's modal loop dispatches
// it), look-ups of skinned controls by caption or by their skin rectangle (their
// ids are all 0), clicks the way skinned buttons react to them, a message hook
// that keeps the frame's window drag from starting a system move loop, and a
// watchdog that ends a dialog that stopped answering.
//
// A dialog test looks like this:
//
//   testing_support::CCaptionDragHook dragHook;          // before the dialog opens
//   testing_support::CDialogScript script;
//   HWND dialog = nullptr;
//   script.WaitUntil("the dialog is open", [&] { return (dialog = testing_support::FindThreadDialog()) != 0; })
//       .WaitUntil("a length is known", [&] { return exec->IsEnabled(L"NewClip"); })
//       .Click("NewClip", [&] { return testing_support::FindControlAt(dialog, newClipRect); })
//       .Sleep(300)
//       .Click("OK", [&] { return testing_support::FindControlByCaption(dialog, L"OK"); });
//   script.SetCloser([&] { testing_support::ClickSkinButton(testing_support::FindControlAt(dialog, closeRect)); });
//   script.Start(20000);                                  // the watchdog's limit
//   HRESULT hr = zelvio->EditFileClips(file, record);     // the modal run serves the script
//   script.Stop();
//   EXPECT_TRUE(script.Finished()) << script.Report();
//   EXPECT_EQ(S_OK, hr);
//
// Steps never run on another thread: a dialog's controls and its player belong
// to the thread that made them. Everything here is used on that one thread; one
// script and one hook run at a time on a thread.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/String.h"

namespace testing_support {

// ---- finding windows ----

namespace detail {
struct SDialogSearch {
    std::function<bool(HWND)> accept;
    HWND found;
};
inline BOOL CALLBACK AcceptDialog(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<SDialogSearch*>(data);
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    if (s->accept && !s->accept(window)) return TRUE;
    s->found = window;
    return FALSE;
}
}  // namespace detail

// The first visible top-level dialog window ("#32770") of the calling thread for
// which accept answers true (NULL accepts every one); NULL when none.
inline HWND FindThreadDialog(std::function<bool(HWND)> accept = nullptr) {
    detail::SDialogSearch search{std::move(accept), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), detail::AcceptDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The direct child of parent whose window text is caption (exact); NULL when none.
inline HWND FindControlByCaption(HWND parent, LPCWSTR caption) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        if (lstrcmpW(text, caption) == 0) return child;
    }
    return nullptr;
}

// The direct child of parent that stands exactly at the skin rectangle
// {left, top, width, height} (parent's client coordinates); NULL when none.
inline HWND FindControlAt(HWND parent, const RECT& skinRect) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = RectInParent(child);
        if (r.left == skinRect.left && r.top == skinRect.top && r.right - r.left == skinRect.right &&
            r.bottom - r.top == skinRect.bottom)
            return child;
    }
    return nullptr;
}

// ---- reading the skin ----

// The first four numbers after the name of the line of a control list section
// ("ClipDialog/BUTTONS", "ClipDialog/TRACKBARINFO", ...) whose first field is
// name (letter case ignored), as {left, top, width, height}. With nameFirst
// false the line's first field is compared and the numbers read from the
// fields at firstNumber on. False when the skin has no such line.
inline bool SkinControlRect(const CString& iniPath, const CString& section, LPCWSTR name, RECT& rect,
                            int firstNumber = 1) {
    for (int n = 1; n < 200; ++n) {
        wchar_t key[8] = {}, value[1024] = {};
        wsprintfW(key, L"%d", n);
        if (!GetPrivateProfileStringW(section, key, L"", value, 1024, iniPath)) return false;
        std::vector<std::wstring> fields(1);
        for (const wchar_t* c = value; *c; ++c) {
            if (*c == L',') fields.emplace_back();
            else fields.back().push_back(*c);
        }
        if (fields.size() < static_cast<size_t>(firstNumber + 4) || lstrcmpiW(fields[0].c_str(), name) != 0) continue;
        rect = RECT{_wtoi(fields[firstNumber].c_str()), _wtoi(fields[firstNumber + 1].c_str()),
                    _wtoi(fields[firstNumber + 2].c_str()), _wtoi(fields[firstNumber + 3].c_str())};
        return true;
    }
    return false;
}

// The leading "left,top,width,height" of a plain key ("ClipBeginPoint", "PlayerRect").
inline bool SkinKeyRect(const CString& iniPath, const CString& section, LPCWSTR key, RECT& rect) {
    wchar_t value[512] = {};
    if (!GetPrivateProfileStringW(section, key, L"", value, 512, iniPath)) return false;
    int v[4] = {};
    if (swscanf(value, L"%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    rect = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

// ---- input ----

// Posted mouse input at a client point of window.
inline void PostMouse(HWND window, UINT msg, int x, int y, WPARAM keys = 0) {
    PostMessageW(window, msg, keys, MAKELPARAM(x, y));
}

// Clicks a skinned button the way it reacts to a real click: the pointer comes,
// the button goes down and up inside it. Posted input also reaches a disabled
// window, which a real click never does, so a disabled or missing control is
// not clicked and the answer is false.
inline bool ClickSkinButton(HWND button) {
    if (!button || !IsWindow(button) || !IsWindowEnabled(button) || !IsWindowVisible(button)) return false;
    PostMouse(button, WM_MOUSEMOVE, 2, 2);
    PostMouse(button, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    PostMouse(button, WM_LBUTTONUP, 2, 2);
    return true;
}

// A press-move-release drag on window from one client point to another.
inline void PostDrag(HWND window, POINT from, POINT to) {
    PostMouse(window, WM_MOUSEMOVE, from.x, from.y);
    PostMouse(window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    PostMouse(window, WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
    PostMouse(window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    PostMouse(window, WM_LBUTTONUP, to.x, to.y);
}

// ---- the frame's window drag ----

// While it lives, the thread's posted WM_NCLBUTTONDOWN with HTCAPTION (the
// skinned frame's way of starting a window drag) is recorded and turned into
// WM_NULL: the system move loop it would start waits for a pointer that no one
// moves on a virtual display.
class CCaptionDragHook {
public:
    struct SDrag {
        HWND window;
        LPARAM point;  // as posted: the frame puts the client point there
    };

    CCaptionDragHook() {
        Drags().clear();
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
    }
    ~CCaptionDragHook() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
    }
    CCaptionDragHook(const CCaptionDragHook&) = delete;
    CCaptionDragHook& operator=(const CCaptionDragHook&) = delete;

    bool Installed() const { return m_hook != nullptr; }
    static std::vector<SDrag>& Drags() {
        static std::vector<SDrag> drags;
        return drags;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM removal, LPARAM data) {
        auto* msg = reinterpret_cast<MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && msg->message == WM_NCLBUTTONDOWN &&
            msg->wParam == HTCAPTION) {
            Drags().push_back({msg->hwnd, msg->lParam});
            msg->message = WM_NULL;
        }
        return CallNextHookEx(nullptr, code, removal, data);
    }
    HHOOK m_hook = nullptr;
};

// ---- the step machine ----

class CDialogScript {
public:
    explicit CDialogScript(UINT tickMs = 40) : m_tickMs(tickMs) {}
    ~CDialogScript() { Stop(); }
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    // Waits until condition holds; gives up (a failure, the watchdog ends the
    // dialog) after timeoutMs.
    CDialogScript& WaitUntil(std::string what, std::function<bool()> condition, DWORD timeoutMs = 15000) {
        m_steps.push_back({std::move(what), std::move(condition), timeoutMs});
        return *this;
    }
    CDialogScript& Do(std::string what, std::function<void()> action) {
        return WaitUntil(std::move(what), [action] {
            action();
            return true;
        });
    }
    CDialogScript& Sleep(DWORD ms) {
        return WaitUntil("sleep " + std::to_string(ms), [this, ms] { return GetTickCount() - m_stepStart >= ms; },
                         ms + 5000);
    }
    // Waits until the control exists and is enabled, then clicks it.
    CDialogScript& Click(std::string what, std::function<HWND()> control, DWORD timeoutMs = 15000) {
        return WaitUntil("click " + what, [control] { return ClickSkinButton(control()); }, timeoutMs);
    }

    // What the watchdog does to end the dialog (a click on its "Close" button).
    void SetCloser(std::function<void()> closer) { m_closer = std::move(closer); }

    // Starts the steps on a timer of the calling thread; after watchdogMs the
    // watchdog records a failure and runs the closer (again every second).
    void Start(DWORD watchdogMs) {
        Current() = this;
        m_started = m_stepStart = GetTickCount();
        m_watchdogMs = watchdogMs;
        m_timer = SetTimer(nullptr, 0, m_tickMs, Tick);
    }
    void Stop() {
        if (m_timer) KillTimer(nullptr, m_timer);
        m_timer = 0;
        if (Current() == this) Current() = nullptr;
    }

    // Every step ran, and the watchdog never had to act.
    bool Finished() const { return m_next == m_steps.size() && m_failures.empty(); }
    const std::vector<std::string>& Failures() const { return m_failures; }
    std::string Report() const {
        std::string text = "steps done: " + std::to_string(m_next) + "/" + std::to_string(m_steps.size());
        for (const std::string& failure : m_failures) text += "; " + failure;
        return text;
    }

private:
    struct SStep {
        std::string what;
        std::function<bool()> run;
        DWORD timeoutMs;
    };

    // ZELVIO_SCRIPT_TRACE=1 prints each step as it ends.
    static bool Tracing() {
        static const bool tracing = GetEnvironmentVariableW(L"ZELVIO_SCRIPT_TRACE", nullptr, 0) > 0;
        return tracing;
    }
    static CDialogScript*& Current() {
        static thread_local CDialogScript* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (CDialogScript* script = Current()) script->Step();
    }

    void Step() {
        if (m_inStep) return;  // a step that pumps messages must not run the next one
        m_inStep = true;
        const DWORD now = GetTickCount();
        if (m_closing) {
            if (now - m_lastClose >= 1000) Close(now);
        } else if (now - m_started > m_watchdogMs) {
            Fail("watchdog: the script did not end in " + std::to_string(m_watchdogMs) + " ms");
        } else if (m_next < m_steps.size()) {
            SStep& step = m_steps[m_next];
            if (step.run()) {
                if (Tracing()) fprintf(stderr, "script: %u ms step %u done: %s\n", static_cast<unsigned>(now - m_started),
                                       static_cast<unsigned>(m_next + 1), step.what.c_str());
                ++m_next;
                m_stepStart = GetTickCount();
            } else if (now - m_stepStart > step.timeoutMs) {
                Fail("step " + std::to_string(m_next + 1) + " (" + step.what + ") timed out");
            }
        }
        m_inStep = false;
    }
    void Fail(const std::string& why) {
        m_failures.push_back(why);
        m_closing = true;
        Close(GetTickCount());
    }
    // The closer first; a dialog still there 3 s later is destroyed, which ends
    // any modal loop of the framework on this thread.
    void Close(DWORD now) {
        if (m_firstClose == 0) m_firstClose = now;
        m_lastClose = now;
        if (m_closer) m_closer();
        else ClickSkinButton(FindControlByCaption(FindThreadDialog(), L"Close"));
        if (now - m_firstClose >= 3000) {
            if (HWND dialog = FindThreadDialog()) DestroyWindow(dialog);
        }
    }

    UINT m_tickMs;
    std::vector<SStep> m_steps;
    size_t m_next = 0;
    std::vector<std::string> m_failures;
    std::function<void()> m_closer;
    UINT_PTR m_timer = 0;
    DWORD m_started = 0, m_stepStart = 0, m_watchdogMs = 0, m_lastClose = 0, m_firstClose = 0;
    bool m_closing = false;
    bool m_inStep = false;
};

}  // namespace testing_support
