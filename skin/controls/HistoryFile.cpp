/*
 * Loads and saves a short list of texts, newest first in memory and oldest first on disk. Reading
 * splits the raw bytes into lines, decodes each and reverses the order; writing goes the other way
 * through a temporary file. Reading and adding share one clean-up that drops duplicates and cuts
 * the list, while writing only cuts it. No list is kept here between calls.
 */
#include "skin/controls/HistoryFile.h"

#include "framework/KernelHandle.h"
#include "framework/Path.h"

#include <string>

namespace nsSkin {

namespace {

constexpr DWORD kMaxFileBytes = 1 << 20;  // a history is a few hundred bytes; more is not ours

bool DecodeLine(const std::string& bytes, CString& out) {
    out.Empty();
    if (bytes.empty()) return true;
    if (bytes.find('\0') != std::string::npos) return false;
    const int length = static_cast<int>(bytes.size());
    // The strict flag makes this measuring call return 0 for bytes invalid in the code page, so
    // such a line is refused before any text is stored.
    int needed = MultiByteToWideChar(kHistoryCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (needed <= 0) return false;
    wchar_t* buffer = out.GetBufferSetLength(needed);
    MultiByteToWideChar(kHistoryCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, buffer, needed);
    out.ReleaseBuffer(needed);
    return true;
}

// The first of equal entries stays, which is the newest: "b", "A", "a" becomes "b", "A".
// Duplicates go before the cut so that they take none of the ten places.
void RemoveDuplicatesAndCut(std::vector<CString>& entries) {
    std::vector<CString> kept;
    for (const CString& entry : entries) {
        bool seen = false;
        for (const CString& k : kept) seen = seen || k.CompareNoCase(entry) == 0;
        if (!seen) kept.push_back(entry);
    }
    if (kept.size() > kMaxHistoryEntries) kept.resize(kMaxHistoryEntries);
    entries.swap(kept);
}

}  // namespace

CString HistoryFilePath() {
    return JoinPath(GetModuleFilePathFolder(nullptr, true), L"config\\HistroyRecord.bin");
}

BOOL ReadHistoryFile(LPCWSTR path, std::vector<CString>& entries) {
    // A null path leaves the list untouched; a file that fails to open leaves it empty.
    if (!path) return FALSE;
    entries.clear();
    std::string bytes;
    {
        const CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return FALSE;
        char chunk[4096];
        DWORD read = 0;
        while (bytes.size() < kMaxFileBytes && ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
            bytes.append(chunk, read);
    }
    if (bytes.size() > kMaxFileBytes) bytes.resize(kMaxFileBytes);

    std::vector<CString> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        // Splitting before decoding works because no two-byte character of code page 936 contains
        // a line feed or carriage return byte.
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        CString text;
        if (!DecodeLine(line, text)) continue;  // a damaged line costs only itself
        if (!text.IsEmpty()) lines.push_back(text);
    }
    entries.assign(lines.rbegin(), lines.rend());  // the last line is the newest
    RemoveDuplicatesAndCut(entries);
    return TRUE;
}

BOOL WriteHistoryFile(LPCWSTR path, std::vector<CString>& entries) {
    if (!path) return FALSE;
    if (entries.size() > kMaxHistoryEntries) entries.resize(kMaxHistoryEntries);
    std::string bytes;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A line break inside an entry would make two entries of it on the next read.
        CString line = *it;
        line.Replace(L"\r", L" ");
        line.Replace(L"\n", L" ");
        bytes += CStringToCodePage(line, kHistoryCodePage).Str();
        bytes += "\r\n";
    }
    CString target = path;
    int slash = target.ReverseFind(L'\\');
    // Creates one level only; the folder above it must exist.
    if (slash > 0) CreateDirectoryW(target.Left(slash), nullptr);  // fails harmlessly when it exists
    CString temp = target + L".tmp";
    BOOL ok;
    {
        // This handle shares nothing, so it must be closed by the end of the block, or the rename
        // below would fail.
        const CKernelHandle file(CreateFileW(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return FALSE;
        DWORD written = 0;
        ok = bytes.empty() || (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                         nullptr) &&
                               written == bytes.size());
    }
    // The old file stays until the new one is complete; a failure removes only the temporary file.
    if (!ok || !MoveFileExW(temp, target, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temp);
        return FALSE;
    }
    return TRUE;
}

void AddHistoryEntry(std::vector<CString>& entries, const CString& text) {
    if (text.IsEmpty()) return;
    // Inserted before the clean-up so that the new spelling wins: adding "abc" to "x", "ABC" gives
    // "abc", "x".
    entries.insert(entries.begin(), text);
    RemoveDuplicatesAndCut(entries);
}

}  // namespace nsSkin
