/*
 * Sends each prompt to its process-wide hook while one is set and to the real dialog otherwise, so
 * setting a NULL hook brings the dialog back.
 */
#include "core/UserPrompts.h"

#include "framework/FileDialog.h"
#include "framework/WindowPlacement.h"

namespace {
ModuleMessageBoxHook g_messageBoxHook = nullptr;
OpenFileHook g_openFileHook = nullptr;
}  // namespace

void SetModuleMessageBoxHook(ModuleMessageBoxHook hook) { g_messageBoxHook = hook; }

int ShowModuleMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    // Must come before the hook test, so that hook and real box get the same final caption.
    if (!caption || !*caption) caption = kModuleCaption;
    if (g_messageBoxHook) return g_messageBoxHook(owner, text, caption, type);
    return MessageBoxOnOwner(owner, text, caption, type);
}

void SetOpenFileHook(OpenFileHook hook) { g_openFileHook = hook; }

bool BrowseForExistingFile(LPCWSTR filter, CString& path) {
    if (g_openFileHook) return g_openFileHook(filter, path);
    // No owner, no default extension or name; the path and the file must exist.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter);
    dialog.SetMaxFileChars(32768);
    // Any result but IDOK leaves path as the caller had it, so callers must go by the return
    // value, not by an empty path.
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}
