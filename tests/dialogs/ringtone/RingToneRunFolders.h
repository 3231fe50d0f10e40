// The ring-tone maker's run folders, as the tests look for them: each run
// writes its files in a folder of its own under the temporary folder
// (CRingConversion::RunFolderName) and removes it when it ends.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/FindFile.h"
#include "framework/String.h"
#include "tests/support/TempFolders.h"

namespace ringtone_test {

// The run folders of this process standing in the temporary folder now (a run
// cut short elsewhere may have left its own).
inline std::vector<CString> RunFoldersLeft() {
    CString pattern;
    pattern.Format(L"zelvio-ringtone-%lu-*", static_cast<unsigned long>(GetCurrentProcessId()));
    std::vector<CString> folders;
    for (CFindFile find(testing_support::TempFolder() + pattern); find.Found(); find.Next())
        if (find.IsFolder()) folders.push_back(find.Data().cFileName);
    return folders;
}

// A run's file of that name exists: the converter is writing it.
inline bool RunFileExists(const wchar_t* name) {
    for (const CString& folder : RunFoldersLeft()) {
        const CString path = testing_support::TempFolder() + folder + L"\\" + name;
        if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return true;
    }
    return false;
}

}  // namespace ringtone_test
