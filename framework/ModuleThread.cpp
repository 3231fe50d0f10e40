#include "framework/ModuleThread.h"

#include <memory>

namespace {

struct SModuleThread {
    std::function<void()> body;
    HMODULE module = nullptr;
};

DWORD WINAPI ModuleThreadProc(void* param) {
    HMODULE module = nullptr;
    {
        std::unique_ptr<SModuleThread> thread(static_cast<SModuleThread*>(param));
        module = thread->module;
        CatchFailure(thread->body, [] {});
    }
    // Nothing of the module runs after this call: kernel32 drops the reference
    // and ends the thread without returning here.
    if (module) FreeLibraryAndExitThread(module, 0);
    return 0;
}

}  // namespace

CKernelHandle StartModuleThread(std::function<void()> body, DWORD* threadId) {
    auto thread = std::make_unique<SModuleThread>();
    thread->body = std::move(body);
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ModuleThreadProc),
                            &thread->module))
        thread->module = nullptr;
    CKernelHandle handle(CreateThread(nullptr, 0, ModuleThreadProc, thread.get(), 0, threadId));
    if (!handle) {
        const HMODULE module = thread->module;
        thread.reset();
        if (module) FreeLibrary(module);
        if (threadId) *threadId = 0;
        return handle;
    }
    thread.release();
    return handle;
}
