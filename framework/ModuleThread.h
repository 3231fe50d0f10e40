// Threads that may outlive whoever started them. Each holds a reference on the
// module whose code it runs (the DLL, or the program it is linked into) for as
// long as it runs and ends through FreeLibraryAndExitThread, so a host that frees
// the DLL right after its last release never has a thread return into unmapped
// code. The body and what it captures are destroyed on the thread, before the
// reference goes; whatever else the body touches must be owned by it (a shared
// block handed in with it), never by the object that started it or by statics
// the module destroys when it unloads.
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
