// CFileDialog: the common open or save file dialog, with a filter written as
// "name|patterns|...||" and one or several chosen files.
//
// Tests answer it through a process-wide hook in place of a person, so no real
// dialog ever waits on the virtual display: the hook sees the dialog as it was
// asked for and names the chosen files or cancels. The hook's answer goes
// through the same rules and the same result buffer as the real dialog's.
//
// A value object, run modally on the user-interface thread.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "framework/String.h"

class CFileDialog {
public:
    // The hook's answer: IDOK with the chosen full paths (several only with
    // OFN_ALLOWMULTISELECT, all in one folder), or IDCANCEL.
    using Hook = INT_PTR (*)(const CFileDialog& dialog, std::vector<CString>* chosen);
    // NULL shows the real dialog again.
    static void SetHook(Hook hook);

    static constexpr DWORD kDefaultFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = kDefaultFlags, LPCWSTR filter = nullptr, HWND parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    void SetInitialFolder(LPCWSTR folder) { m_strInitialFolder = folder; }
    void SetTitle(LPCWSTR title) { m_strTitle = title; }
    // Room for the chosen names, in characters (at least MAX_PATH).
    void SetMaxFileChars(DWORD chars);

    // IDOK or IDCANCEL. With OFN_FILEMUSTEXIST a missing file is never chosen.
    INT_PTR DoModal();

    // The chosen file; the folder when several were chosen.
    CString GetPathName() const;
    // Every chosen file's full path, in the dialog's order.
    std::vector<CString> GetPathNames() const;

    bool IsOpenDialog() const { return m_bOpen; }
    DWORD GetFlags() const { return m_dwFlags; }
    const CString& GetFilter() const { return m_strFilter; }
    const CString& GetDefaultExt() const { return m_strDefaultExt; }
    const CString& GetFileName() const { return m_strFileName; }
    const CString& GetInitialFolder() const { return m_strInitialFolder; }
    const CString& GetTitle() const { return m_strTitle; }
    HWND GetOwner() const { return m_hParent; }

private:
    INT_PTR RunReal();
    INT_PTR TakeHookAnswer(INT_PTR answer, const std::vector<CString>& chosen);
    // The first name of the result buffer and the names after it.
    std::vector<CString> BufferNames() const;

    bool m_bOpen;
    CString m_strDefaultExt;
    CString m_strFileName;
    DWORD m_dwFlags;
    CString m_strFilter;
    HWND m_hParent;
    CString m_strInitialFolder;
    CString m_strTitle;
    std::vector<wchar_t> m_buffer;
};
