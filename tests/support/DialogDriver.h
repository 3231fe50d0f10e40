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
#include "host/DialogInput.h"

namespace testing_support {

// The window look-ups and input of the demo's script runner, shared here:
// FindThreadDialog, RectInParent, FindControlByCaption, FindControlAt,
// SkinControlRect, SkinKeyRect, PostMouse, ClickSkinButton, PostDrag,
// FindListViewUnder, ListViewText.
using namespace dialog_input;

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
