// The full path of a loaded module's file (the process's executable for NULL),
// however long it is. Free functions; any thread.
#pragma once

#include <windows.h>

#include "framework/String.h"

// Empty when the path cannot be read.
CString GetModuleFilePath(HMODULE module);

// The folder of that path, with or without its trailing backslash; empty when
// the path cannot be read or holds no backslash.
CString GetModuleFilePathFolder(HMODULE module, bool keepBackslash);
