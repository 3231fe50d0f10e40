#include "host/TextFile.h"

#include <windows.h>

#include <string>

namespace {

class CFileHandle {
public:
    explicit CFileHandle(HANDLE handle) : m_handle(handle) {}
    ~CFileHandle() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    HANDLE Get() const { return m_handle; }
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

}  // namespace

std::vector<CString> ReadUtf8Lines(const CString& path) {
    std::vector<CString> lines;
    CFileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid()) return lines;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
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
    CString temporary = path + L".new";
    {
        CFileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file.IsValid()) return false;
        DWORD written = 0;
        if (utf8.GetLength() > 0 &&
            (!WriteFile(file.Get(), utf8.GetString(), static_cast<DWORD>(utf8.GetLength()), &written, nullptr) ||
             written != static_cast<DWORD>(utf8.GetLength())))
            return false;
    }
    return MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
}
