#include "framework/Path.h"

CString JoinPath(const CString& folder, const wchar_t* name) {
    CString joined = folder;
    if (!joined.IsEmpty() && joined[joined.GetLength() - 1] != L'\\' && joined[joined.GetLength() - 1] != L'/')
        joined += L'\\';
    joined += name;
    return joined;
}

CString FolderOf(const CString& path, bool keepSeparator) {
    int slash = path.ReverseFind(L'\\');
    int forward = path.ReverseFind(L'/');
    if (forward > slash) slash = forward;
    if (slash < 0) return CString();
    return path.Left(keepSeparator ? slash + 1 : slash);
}

CString TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return CString();
    CString path(folder);
    if (path[path.GetLength() - 1] != L'\\') path += L'\\';
    return path;
}

bool IsFreeFileName(const CString& path) {
    if (path.IsEmpty() || GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

CString GetModuleFilePath(HMODULE module) {
    // Long paths ("\\?\" prefixed) reach 32767 characters; a buffer the call
    // fills to the brim may have cut the path, so it grows until the path fits.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        CString path;
        DWORD n = GetModuleFileNameW(module, path.GetBuffer(static_cast<int>(size)), size);
        if (n == 0) return CString();
        if (n < size) {
            path.ReleaseBuffer(static_cast<int>(n));
            return path;
        }
    }
    return CString();
}

CString GetModuleFilePathFolder(HMODULE module, bool keepBackslash) {
    const CString path = GetModuleFilePath(module);
    // A module path always holds backslashes; a slash is never its separator.
    int slash = path.ReverseFind(L'\\');
    if (slash < 0) return CString();
    return path.Left(keepBackslash ? slash + 1 : slash);
}

CString ExtendedLengthPath(const CString& path) {
    if (path.GetLength() < MAX_PATH || path.Left(4) == L"\\\\?\\" || path.Left(4) == L"\\\\.\\") return path;
    // The whole path with its separators and dots resolved: the long form is
    // handed to the file system as it is written.
    const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0) return path;
    CString full;
    const DWORD n = GetFullPathNameW(path, size, full.GetBuffer(static_cast<int>(size)), nullptr);
    if (n == 0 || n >= size) return path;
    full.ReleaseBuffer(static_cast<int>(n));
    if (full.Left(2) == L"\\\\") return L"\\\\?\\UNC\\" + full.Mid(2);
    return L"\\\\?\\" + full;
}
