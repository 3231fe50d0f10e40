// A MediaInfo library stand-in that holds the caller inside MediaInfo_Open: it
// sets the event "zelvio-held-mediainfo-open-<pid>" and waits for
// "zelvio-held-mediainfo-release-<pid>" (both made by the test), so that a
// player's reader thread is known to be outside the module's code while the
// test frees the module.
#include <windows.h>

#include <cwchar>

#include "framework/KernelHandle.h"

namespace {

CKernelHandle OpenNamed(const wchar_t* what) {
    wchar_t name[96];
    std::swprintf(name, 96, L"zelvio-held-mediainfo-%ls-%lu", what, GetCurrentProcessId());
    return CKernelHandle(OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, name));
}

int g_instance;

}  // namespace

extern "C" {

__declspec(dllexport) void* __stdcall MediaInfo_New() { return &g_instance; }

__declspec(dllexport) size_t __stdcall MediaInfo_Open(void*, const wchar_t*) {
    CKernelHandle opened = OpenNamed(L"open");
    CKernelHandle release = OpenNamed(L"release");
    if (opened) SetEvent(opened.Get());
    if (release) WaitForSingleObject(release.Get(), 60000);
    return 1;
}

__declspec(dllexport) const wchar_t* __stdcall MediaInfo_Get(void*, int, size_t, const wchar_t*, int, int) {
    return L"";
}

__declspec(dllexport) void __stdcall MediaInfo_Close(void*) {}
}
