// Module threads: the body runs and is destroyed on the thread before it ends,
// and a DLL freed by its last user while such a thread runs stays loaded until
// the thread has ended, then goes; a body that throws ends its thread and
// nothing else, its failure handled on that thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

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
        using StartFn = HANDLE (*)(HANDLE, HANDLE, BOOL);
        auto start = reinterpret_cast<StartFn>(reinterpret_cast<void*>(GetProcAddress(dll, "StartLingeringThread")));
        ASSERT_NE(nullptr, start);
        CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        CKernelHandle ended(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        // Every other round's body throws after its last step.
        CKernelHandle thread(start(release.Get(), ended.Get(), round % 2));
        ASSERT_TRUE(thread);
        FreeLibrary(dll);
        EXPECT_NE(nullptr, GetModuleHandleW(L"ModuleThreadTestDll.dll")) << "round " << round;
        SetEvent(release.Get());
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.Get(), 10000));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ended.Get(), 0));
        EXPECT_EQ(nullptr, GetModuleHandleW(L"ModuleThreadTestDll.dll")) << "round " << round;
    }
}

// What a body throws stays in its thread. Caught by the body (CatchFailure),
// the failure handler runs there, in place of the rest of the work; let
// through, it ends the thread quietly. Either way the thread ends as any
// other and the program goes on.
TEST(ModuleThread, WhatABodyThrowsEndsOnlyItsThread) {
    struct Case {
        const char* name;
        std::function<void()> work;
        bool caught;
    };
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, true},
        {"runtime_error", [] { throw std::runtime_error("no"); }, true},
        {"an int", [] { throw 7; }, true},
        {"let through", [] { throw std::bad_alloc(); }, false},
        {"nothing thrown", [] {}, true},
    };
    for (const Case& c : cases) {
        std::atomic<DWORD> failedOn{0};
        std::atomic<int> after{0};
        DWORD id = 0;
        CKernelHandle thread = StartModuleThread(
            [&c, &after, &failedOn] {
                if (c.caught) CatchFailure(c.work, [&failedOn] { failedOn = GetCurrentThreadId(); });
                else c.work();
                ++after;
            },
            &id);
        ASSERT_TRUE(thread) << c.name;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.Get(), 5000)) << c.name;
        DWORD code = 1;
        EXPECT_TRUE(GetExitCodeThread(thread.Get(), &code));
        EXPECT_EQ(0u, code) << c.name;
        const bool threw = std::string(c.name) != "nothing thrown";
        EXPECT_EQ(threw && !c.caught ? 0 : 1, after.load()) << c.name;  // a caught failure lets the body go on
        EXPECT_EQ(threw && c.caught ? id : 0u, failedOn.load()) << c.name;
    }
}

TEST(ModuleThread, CatchFailureEndsThePieceOfWorkAndGoesOn) {
    int done = 0, failed = 0;
    for (int piece = 0; piece < 4; ++piece) {
        const bool ok = CatchFailure(
            [&] {
                if (piece % 2) throw std::bad_alloc();
                ++done;
            },
            [&] {
                ++failed;
                throw 1;  // dropped
            });
        EXPECT_EQ(piece % 2 == 0, ok) << piece;
    }
    EXPECT_EQ(2, done);
    EXPECT_EQ(2, failed);
}

}  // namespace
