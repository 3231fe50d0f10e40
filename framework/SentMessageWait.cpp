/*
 * Waits against a fixed end time and, whenever sent messages arrive, lets them through and waits
 * again for the time left.
 */
#include "framework/SentMessageWait.h"

bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        ULONGLONG now = GetTickCount64();
        DWORD left = now >= end ? 0 : static_cast<DWORD>(end - now);
        DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) return true;
        if (result != WAIT_OBJECT_0 + 1) return false;
        // Peeking delivers the sent messages; nothing is taken from the queue.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        // No time was left for another round, so one last look at the handle decides.
        if (left == 0) return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    }
}
