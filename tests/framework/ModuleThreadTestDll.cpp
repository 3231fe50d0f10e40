// A small DLL of the tests' own that starts a module thread and lets its caller
// free it at once: the thread waits for the caller's event, sets another and ends.
#include <windows.h>

#include "framework/ModuleThread.h"

extern "C" HANDLE StartLingeringThread(HANDLE release, HANDLE ended) {
    DWORD id = 0;
    CKernelHandle thread = StartModuleThread(
        [release, ended] {
            WaitForSingleObject(release, 10000);
            SetEvent(ended);
        },
        &id);
    return thread.Detach();
}
