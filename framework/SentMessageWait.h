// Waiting for a thread or event on a thread that owns windows. The wait still
// answers messages that other threads send to this thread's windows: a worker
// that is inside SendMessage to one of them would otherwise never end, and the
// wait would always run out. Free function; any thread.
#pragma once

#include <windows.h>

// True when the handle was signalled within timeoutMs.
bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs);
