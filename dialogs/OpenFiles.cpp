/*
 * Shows the Explorer-style open-file dialog for one request and splits its buffer into full paths.
 * A hook, once set, answers instead, and its result goes back unchanged.
 */
#include "dialogs/OpenFiles.h"

#include <commdlg.h>

namespace {
OpenFilesHook g_hook = nullptr;

constexpr DWORD kBufferChars = 32768;

CString JoinPath(const CString& folder, const CString& name) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == L'\\') return folder + name;
    return folder + L"\\" + name;
}
}  // namespace

void SetOpenFilesHook(OpenFilesHook hook) { g_hook = hook; }

void ParseOpenFilesBuffer(const wchar_t* buffer, SOpenFilesResult& result) {
    result.paths.clear();
    result.pathName.Empty();
    if (!buffer || !*buffer) return;
    const CString first(buffer);
    // Steps over the first string and its NUL. After a lone "C:\a\x.mp4" the list's second NUL
    // stands here; after the folder "C:\a" the first file name starts here.
    const wchar_t* next = buffer + first.GetLength() + 1;
    if (!*next) {
        result.paths.push_back(first);
        result.pathName = first;
        return;
    }
    result.pathName = first;
    while (*next) {
        const CString name(next);
        result.paths.push_back(JoinPath(first, name));
        next += name.GetLength() + 1;
    }
}

bool RunOpenFilesDialog(const SOpenFilesRequest& request, SOpenFilesResult& result) {
    if (g_hook) return g_hook(request, result);
    CString filter(request.filter);
    std::vector<wchar_t> filterChars(filter.GetString(), filter.GetString() + filter.GetLength() + 1);
    // The dialog wants NUL between names and patterns and two NULs at the end, which the closing
    // "||" turns into.
    for (wchar_t& ch : filterChars)
        if (ch == L'|') ch = L'\0';
    std::vector<wchar_t> buffer(kBufferChars, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = request.owner;
    ofn.lpstrFilter = filterChars.data();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = kBufferChars;
    ofn.lpstrInitialDir = request.initialDir && *request.initialDir ? request.initialDir : nullptr;
    ofn.Flags = request.flags | OFN_EXPLORER;
    // A cancel and a dialog error both end here, with result left untouched.
    if (!GetOpenFileNameW(&ofn)) return false;
    ParseOpenFilesBuffer(buffer.data(), result);
    return !result.paths.empty();
}
