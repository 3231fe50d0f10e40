// The two system prompts the module's command handlers raise themselves: a
// message box and the open-file dialog. Tests answer them through the hooks, so
// no run waits for a person. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/String.h"

// The caption of a box whose asker has no name of the application for it (the
// host's "AppName" setting missing or empty).
constexpr wchar_t kModuleCaption[] = L"Zelvio";

// A message box centred on its owner, captioned kModuleCaption when caption is
// NULL or empty; or the hook when one is set (it gets the caption shown).
using ModuleMessageBoxHook = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
void SetModuleMessageBoxHook(ModuleMessageBoxHook hook);
int ShowModuleMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// An open-file dialog without owner for an existing file. filter is in the
// "Name|pattern||" form. True with the chosen path; false when cancelled.
using OpenFileHook = bool (*)(LPCWSTR filter, CString& path);
void SetOpenFileHook(OpenFileHook hook);
bool BrowseForExistingFile(LPCWSTR filter, CString& path);
