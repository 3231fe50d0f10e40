// A file's last write time read and set again: the caches' tests make a file
// that was replaced look as if it never changed, as copying or unzipping does.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/String.h"

namespace skintest {

inline FILETIME WriteTimeOf(const CString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    EXPECT_TRUE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

inline FILETIME SecondsAfter(const FILETIME& time, unsigned seconds) {
    ULARGE_INTEGER later;
    later.LowPart = time.dwLowDateTime;
    later.HighPart = time.dwHighDateTime;
    later.QuadPart += seconds * 10000000ull;
    return FILETIME{later.LowPart, later.HighPart};
}

inline void SetWriteTime(const CString& path, const FILETIME& written) {
    HANDLE file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

}  // namespace skintest
