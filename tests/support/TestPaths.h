// Paths the tests share: the build's bin folder holds the module, the host and
// the tools, laid out as they are installed.
#pragma once

#include <windows.h>

#include "framework/String.h"

namespace testing_support {

// Folder of the running test program, with a trailing backslash.
inline CString BinFolder() {
    wchar_t path[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(sizeof(path) / sizeof(path[0])));
    CString full(path, static_cast<int>(n));
    return full.Left(full.ReverseFind(L'\\') + 1);
}

}  // namespace testing_support
