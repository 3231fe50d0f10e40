#include "framework/FaultReport.h"

#include <cstdio>

LONG WINAPI ReportFaultAndExit(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info ? info->ExceptionRecord : nullptr;
    void* address = record ? record->ExceptionAddress : nullptr;
    wchar_t module[MAX_PATH] = L"?";
    HMODULE owner = nullptr;
    if (address && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                      static_cast<LPCWSTR>(address), &owner))
        GetModuleFileNameW(owner, module, MAX_PATH);
    const ULONG_PTR offset = owner ? reinterpret_cast<ULONG_PTR>(address) - reinterpret_cast<ULONG_PTR>(owner) : 0;
    std::fprintf(stderr, "fault: thread %lu raised exception 0x%08lx at %p (%ls+0x%lx)\n", GetCurrentThreadId(),
                 record ? record->ExceptionCode : 0ul, address, module, static_cast<unsigned long>(offset));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

void InstallFaultReport() { SetUnhandledExceptionFilter(ReportFaultAndExit); }
