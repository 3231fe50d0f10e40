// CFindFile: one walk over the entries of a folder that match a pattern
// (FindFirstFileW), entry by entry, its search closed when the owner goes:
//
//   for (CFindFile find(folder + L"\\*"); find.Found(); find.Next()) use(find.Data());
//
// The sole owner of its search handle; it cannot be copied. One thread uses it
// at a time.
#pragma once

#include <windows.h>

class CFindFile {
public:
    // Starts the walk at the first entry that matches pattern; none found when
    // nothing does (or the folder cannot be read).
    explicit CFindFile(const wchar_t* pattern) : m_handle(FindFirstFileW(pattern, &m_data)) {
        m_found = m_handle != INVALID_HANDLE_VALUE;
    }
    ~CFindFile() {
        if (m_handle != INVALID_HANDLE_VALUE) FindClose(m_handle);
    }
    CFindFile(const CFindFile&) = delete;
    CFindFile& operator=(const CFindFile&) = delete;

    // An entry is at hand in Data().
    bool Found() const { return m_found; }
    const WIN32_FIND_DATAW& Data() const { return m_data; }
    bool IsFolder() const { return (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // Moves on to the next entry; Found() is false after the last one.
    void Next() { m_found = m_found && FindNextFileW(m_handle, &m_data) != FALSE; }

private:
    WIN32_FIND_DATAW m_data = {};
    HANDLE m_handle;
    bool m_found = false;
};
