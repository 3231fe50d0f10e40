// The common open-file dialog for several files, as the media-list dialogs use
// it: the filter in the "|" form, an initial folder, an owner window. Tests
// answer it through a hook instead of the real dialog.
//
// User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

struct SOpenFilesResult {
    std::vector<CString> paths;  // every chosen file, full paths, in the dialog's order
    CString pathName;            // the folder when several files were chosen, else the file
};

struct SOpenFilesRequest {
    HWND owner = nullptr;
    const wchar_t* filter = nullptr;  // "Name|*.a;*.b|...||"
    const wchar_t* initialDir = nullptr;
    DWORD flags = 0;
};

// true on OK with at least one file.
bool RunOpenFilesDialog(const SOpenFilesRequest& request, SOpenFilesResult& result);

// The hook answers in place of the dialog: true for OK with result filled.
using OpenFilesHook = bool (*)(const SOpenFilesRequest& request, SOpenFilesResult& result);
void SetOpenFilesHook(OpenFilesHook hook);

// Splits the dialog's buffer: one full path, or a folder followed by names, each
// ended by NUL and the list by a second NUL.
void ParseOpenFilesBuffer(const wchar_t* buffer, SOpenFilesResult& result);
