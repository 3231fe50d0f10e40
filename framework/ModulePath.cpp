#include "framework/ModulePath.h"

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
    CString path = GetModuleFilePath(module);
    int slash = path.ReverseFind(L'\\');
    if (slash < 0) return CString();
    return path.Left(keepBackslash ? slash + 1 : slash);
}
