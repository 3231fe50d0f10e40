// The two system prompts the module's command handlers raise themselves: a
// message box and the open-file dialog. Tests answer them through the hooks, so
// no run waits for a person. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/String.h"

// MessageBoxW, or the hook when one is set.
using ModuleMessageBoxHook = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void SetModuleMessageBoxHook(ModuleMessageBoxHook hook);
int ShowModuleMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// An open-file dialog without owner for an existing file. filter is in the
// "Name|pattern||" form. True with the chosen path; false when cancelled.
using OpenFileHook = bool (*)(LPCWSTR filter, CString& path);
void SetOpenFileHook(OpenFileHook hook);
bool BrowseForExistingFile(LPCWSTR filter, CString& path);
