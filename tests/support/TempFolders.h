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

// While it is set, the system's temporary folder is the one given (TMP names
// it); restored, or at its end, TMP is as it was before, unset when it was
// unset. TooLong() is a path too long for the system to give a temporary
// folder at all.
class CTemporaryFolderAs {
public:
    CTemporaryFolderAs() = default;
    explicit CTemporaryFolderAs(const CString& folder) { Set(folder); }
    ~CTemporaryFolderAs() { Restore(); }
    CTemporaryFolderAs(const CTemporaryFolderAs&) = delete;
    CTemporaryFolderAs& operator=(const CTemporaryFolderAs&) = delete;

    bool Set(const CString& folder) {
        if (!m_set) {
            wchar_t saved[32768] = {};
            m_had = GetEnvironmentVariableW(L"TMP", saved, 32768) > 0;
            m_saved = saved;
            m_set = true;
        }
        return SetEnvironmentVariableW(L"TMP", folder) != FALSE;
    }
    void Restore() {
        if (!m_set) return;
        SetEnvironmentVariableW(L"TMP", m_had ? m_saved.GetString() : nullptr);
        m_set = false;
    }
    static CString TooLong() { return L"C:\\" + CString(L'x', 300); }

private:
    bool m_set = false;
    bool m_had = false;
    CString m_saved;
};

// TempFolder() + name + "\", made and emptied of files.
inline CString FreshFolder(const wchar_t* name) {
    CString folder = TempFolder() + name + L"\\";
    CreateDirectoryW(folder, nullptr);
    for (const CString& file : FilesIn(folder)) DeleteFileW(folder + file);
    return folder;
}

}  // namespace testing_support
