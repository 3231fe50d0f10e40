// Folders of a test's own under the system's temporary folder, made empty for
// each use, and the files they hold.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/FindFile.h"
#include "framework/String.h"

namespace testing_support {

// The system's temporary folder, with its trailing backslash.
inline CString TempFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return folder;
}

// The names of the files in folder that match pattern.
inline std::vector<CString> FilesIn(const CString& folder, const wchar_t* pattern = L"*") {
    std::vector<CString> names;
    for (CFindFile find(folder + pattern); find.Found(); find.Next())
        if (!find.IsFolder()) names.push_back(find.Data().cFileName);
    return names;
}

// TempFolder() + name + "\", made and emptied of files.
inline CString FreshFolder(const wchar_t* name) {
    CString folder = TempFolder() + name + L"\\";
    CreateDirectoryW(folder, nullptr);
    for (const CString& file : FilesIn(folder)) DeleteFileW(folder + file);
    return folder;
}

}  // namespace testing_support
