#include "core/UserPrompts.h"

#include <commdlg.h>

#include <vector>

namespace {
ModuleMessageBoxHook g_messageBoxHook = nullptr;
OpenFileHook g_openFileHook = nullptr;
}  // namespace

void SetModuleMessageBoxHook(ModuleMessageBoxHook hook) { g_messageBoxHook = hook; }

int ShowModuleMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (g_messageBoxHook) return g_messageBoxHook(owner, text, caption, type);
    return MessageBoxW(owner, text, caption, type);
}

void SetOpenFileHook(OpenFileHook hook) { g_openFileHook = hook; }

bool BrowseForExistingFile(LPCWSTR filter, CString& path) {
    if (g_openFileHook) return g_openFileHook(filter, path);
    // "|" separates the filter's parts; the dialog wants NUL characters.
    std::vector<wchar_t> pattern(filter, filter + wcslen(filter) + 1);
    for (wchar_t& c : pattern) {
        if (c == L'|') c = L'\0';
    }
    pattern.push_back(L'\0');
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFilter = pattern.data();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameW(&ofn)) return false;
    path = file.data();
    return true;
}
