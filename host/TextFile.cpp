/*
 * Reads a file whole as bytes and splits it into lines before converting them, and writes by
 * filling a new file and renaming it over the old one. A reader therefore meets either the old
 * text or the new.
 */
#include "host/TextFile.h"

#include <windows.h>

#include <string>

#include "framework/KernelHandle.h"

std::vector<CString> ReadUtf8Lines(const CString& path) {
    std::vector<CString> lines;
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return lines;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    // A file shorter than three bytes simply does not match here.
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line end still counts, and a final line end adds no empty line:
        // "a\r\nb" gives two lines, "a\n" gives one.
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(CStringFromCodePage(bytes.data() + start, CP_UTF8, static_cast<int>(stop - start)));
        start = end + 1;
    }
    return lines;
}

bool WriteUtf8File(const CString& path, const CString& text) {
    CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    // Beside the target means on the same volume, which the rename needs.
    CString temporary = path + L".new";
    bool written = false;
    {
        // The file is opened without sharing, so this block must close it before the move below
        // can succeed.
        CKernelHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file) return false;
        DWORD count = 0;
        written = utf8.GetLength() == 0 ||
                  (WriteFile(file.Get(), utf8.GetString(), static_cast<DWORD>(utf8.GetLength()), &count, nullptr) &&
                   count == static_cast<DWORD>(utf8.GetLength()));
    }
    // The old file stays as it was when the new one could not be written or moved
    // in place; no half-written copy is left beside it.
    if (written && MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileW(temporary);
    return false;
}
