// What the end-to-end tests of the modeless media-list dialogs share: finding
// the dialog the module opened beside the host, and playing a dialog script
// while that dialog lives (no modal loop runs then: the test serves messages).
// Used on the test's own thread.
#pragma once

#include <windows.h>

#include "tests/support/DialogDriver.h"

namespace host_dialogs {

namespace detail {
struct SFind {
    HWND owner;
    HWND found;
};
inline BOOL CALLBACK OwnedVisible(HWND window, LPARAM data) {
    auto* find = reinterpret_cast<SFind*>(data);
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != find->owner) return TRUE;
    find->found = window;
    return FALSE;
}
}  // namespace detail

// The visible top-level window of this thread that owner owns; NULL when none.
inline HWND OwnedWindow(HWND owner) {
    detail::SFind find{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), detail::OwnedVisible, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Runs the script while serving messages, until it finished, failed or ran
// past its limit.
inline void PlayModeless(testing_support::CDialogScript& script, DWORD limitMs) {
    script.Start(limitMs);
    const DWORD start = GetTickCount();
    while (!script.Finished() && script.Failures().empty() && GetTickCount() - start < limitMs + 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    script.Stop();
}

}  // namespace host_dialogs
