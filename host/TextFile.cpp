/*
 * Reads files whole, chunk by chunk, and replaces them by writing a sibling file and moving it
 * over the old one. The UTF-8 functions are layers over the byte functions: ReadUtf8Lines splits
 * first and decodes each line, WriteUtf8File encodes and then replaces.
 */
#include "host/TextFile.h"

#include "framework/KernelHandle.h"

namespace {
void SetError(DWORD* error, DWORD code) {
    if (error) *error = code;
}
}  // namespace

bool ReadFileBytes(const CString& path, std::string& bytes, DWORD* error) {
    bytes.clear();
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        SetError(error, GetLastError());
        return false;
    }
    char chunk[4096];
    DWORD got = 0;
    for (;;) {
        // After a failure here, bytes keeps the chunks read so far, so the result must be checked
        // before they are used.
        if (!ReadFile(file.Get(), chunk, sizeof(chunk), &got, nullptr)) {
            SetError(error, GetLastError());
            return false;
        }
        if (got == 0) return true;
        bytes.append(chunk, got);
    }
}

bool ReplaceFileBytes(const CString& path, const std::string& bytes, DWORD* error) {
    const CString temporary = path + L".new";
    bool written = false;
    {
        CKernelHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file) {
            SetError(error, GetLastError());
            return false;
        }
        DWORD count = 0;
        // Empty content needs no write, since CREATE_ALWAYS has already left an empty file.
        written = bytes.empty() ||
                  (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                   count == static_cast<DWORD>(bytes.size()));
        if (!written) SetError(error, GetLastError());
    }
    // No half-written copy is left beside the old file.
    if (written && MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING)) return true;
    // The error is taken before DeleteFileW, which may change it.
    if (written) SetError(error, GetLastError());
    DeleteFileW(temporary);
    return false;
}

std::vector<CString> ReadUtf8Lines(const CString& path) {
    std::vector<CString> lines;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return lines;
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < bytes.size()) {
        // Splitting before decoding works because no byte of a multi-byte UTF-8 character equals
        // '\n'.
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(CStringFromCodePage(bytes.data() + start, CP_UTF8, static_cast<int>(stop - start)));
        // A final line end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
        start = end + 1;
    }
    return lines;
}

bool WriteUtf8File(const CString& path, const CString& text) {
    const CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    return ReplaceFileBytes(path, std::string(utf8.GetString(), static_cast<size_t>(utf8.GetLength())));
}
