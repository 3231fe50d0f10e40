// Threads that may outlive whoever started them. Each holds a reference on the
// module whose code it runs (the DLL, or the program it is linked into) for as
// long as it runs and ends through FreeLibraryAndExitThread, so a host that frees
// the DLL right after its last release never has a thread return into unmapped
// code. The body and what it captures are destroyed on the thread, before the
// reference goes; whatever else the body touches must be owned by it (a shared
// block handed in with it), never by the object that started it or by statics
// the module destroys when it unloads.
//
// What a body throws never leaves its thread: an exception that reaches the
// thread's end would end the host's whole process. Each body catches its own
// (CatchFailure) where it can still end the work in hand as failed and report
// it the way that thread reports any failure: the job dropped, the run ended,
// the picture missing. One that a body lets through all the same ends its
// thread quietly.
//
// Any thread may start one. The caller owns the returned handle; closing it does
// not stop the thread (stop it with a flag or an event the body watches).
#pragma once

#include <windows.h>

#include <functional>

#include "framework/KernelHandle.h"

// Runs body on a new thread. An invalid handle, and body destroyed on the
// calling thread, when no thread could be made.
CKernelHandle StartModuleThread(std::function<void()> body, DWORD* threadId = nullptr);

// Runs work; when it throws, runs failed instead of the rest of it and answers
// false. For a body that goes on after one piece of its work failed, or ends
// its work as failed. What failed throws in turn is dropped.
template <class Work, class Failed>
bool CatchFailure(Work&& work, Failed&& failed) noexcept {
    try {
        work();
        return true;
    } catch (...) {
    }
    try {
        failed();
    } catch (...) {
    }
    return false;
}
