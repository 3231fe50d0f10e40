// A small DLL of the tests' own that starts a module thread and lets its caller
// free it at once: the thread waits for the caller's event, sets another and
// ends, or throws once it has set it.
#include <windows.h>

#include <stdexcept>

#include "framework/ModuleThread.h"

extern "C" HANDLE StartLingeringThread(HANDLE release, HANDLE ended, BOOL throwAtEnd) {
    DWORD id = 0;
    CKernelHandle thread = StartModuleThread(
        [release, ended, throwAtEnd] {
            WaitForSingleObject(release, 10000);
            SetEvent(ended);
            if (throwAtEnd) throw std::runtime_error("the body's last step failed");
        },
        &id);
    return thread.Detach();
}
