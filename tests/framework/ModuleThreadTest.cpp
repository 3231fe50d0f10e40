// Module threads: the body runs and is destroyed on the thread before it ends,
// and a DLL freed by its last user while such a thread runs stays loaded until
// the thread has ended, then goes.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "framework/KernelHandle.h"
#include "framework/ModuleThread.h"

namespace {

TEST(ModuleThread, TheBodyAndWhatItHoldsAreGoneWhenTheThreadEnds) {
    CKernelHandle destroyed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    DWORD ranOn = 0;
    std::shared_ptr<int> held(new int(7), [&destroyed](int* p) {
        delete p;
        SetEvent(destroyed.Get());
    });
    DWORD id = 0;
    CKernelHandle thread = StartModuleThread([held, &ranOn] { ranOn = GetCurrentThreadId(); }, &id);
    held.reset();
    ASSERT_TRUE(thread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.Get(), 5000));
    EXPECT_EQ(id, ranOn);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(destroyed.Get(), 0));
}

TEST(ModuleThread, AFreedDllStaysUntilItsThreadsEnd) {
    for (int round = 0; round < 20; ++round) {
        HMODULE dll = LoadLibraryW(L"ModuleThreadTestDll.dll");
        ASSERT_NE(nullptr, dll) << GetLastError();
        using StartFn = HANDLE (*)(HANDLE, HANDLE);
        auto start = reinterpret_cast<StartFn>(reinterpret_cast<void*>(GetProcAddress(dll, "StartLingeringThread")));
        ASSERT_NE(nullptr, start);
        CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        CKernelHandle ended(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        CKernelHandle thread(start(release.Get(), ended.Get()));
        ASSERT_TRUE(thread);
        FreeLibrary(dll);
        EXPECT_NE(nullptr, GetModuleHandleW(L"ModuleThreadTestDll.dll")) << "round " << round;
        SetEvent(release.Get());
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.Get(), 10000));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ended.Get(), 0));
        EXPECT_EQ(nullptr, GetModuleHandleW(L"ModuleThreadTestDll.dll")) << "round " << round;
    }
}

}  // namespace
