/*
 * Runs the common file dialog, or lets an installed hook answer for it, and leaves the result in
 * one buffer of zero-separated names. DoModal clears the buffer; then either RunReal has Windows
 * fill it, or TakeHookAnswer checks the hook's paths and packs them in the same layout.
 * GetPathName and GetPathNames decode the buffer afterwards, so they work alike for both routes
 * and return nothing after a cancel.
 */
#include "framework/FileDialog.h"

#include <algorithm>

namespace {

CFileDialog::Hook g_hook = nullptr;

bool IsFile(const CString& path) {
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const CString& path) {
    const DWORD attributes = ::GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The greater index is the later separator of either kind, and -1 means there is none:
// "C:\a/b.txt" has them at 2 and 4 and gives 4.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')); }

// "name|patterns|...||" as the dialog takes it: each part ended by a zero, two at the end.
std::vector<wchar_t> FilterParts(const CString& filter) {
    std::vector<wchar_t> parts(filter.GetString(), filter.GetString() + filter.GetLength());
    std::replace(parts.begin(), parts.end(), L'|', L'\0');
    // Added even if the text already ends in two bars, so a filter written without them is still
    // closed by a double zero.
    parts.push_back(L'\0');
    parts.push_back(L'\0');
    return parts;
}

}  // namespace

void CFileDialog::SetHook(Hook hook) { g_hook = hook; }

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         HWND parent)
    : m_bOpen(openFileDialog != FALSE),
      m_strDefaultExt(defaultExt),
      m_strFileName(fileName),
      m_dwFlags(flags),
      m_strFilter(filter),
      m_hParent(parent),
      m_buffer(MAX_PATH, L'\0') {
    // Several names come back in the form that separates them by zeros.
    if (m_dwFlags & OFN_ALLOWMULTISELECT) m_dwFlags |= OFN_EXPLORER;
}

// Discards any earlier result. The lower limit also keeps size() - 1 in RunReal from wrapping
// below zero.
void CFileDialog::SetMaxFileChars(DWORD chars) { m_buffer.assign(std::max<DWORD>(chars, MAX_PATH), L'\0'); }

INT_PTR CFileDialog::DoModal() {
    std::fill(m_buffer.begin(), m_buffer.end(), L'\0');
    if (g_hook) {
        std::vector<CString> chosen;
        const INT_PTR answer = g_hook(*this, &chosen);
        return TakeHookAnswer(answer, chosen);
    }
    return RunReal();
}

INT_PTR CFileDialog::RunReal() {
    // One place is kept for the closing zero: a buffer of 260 takes at most 259 characters of the
    // suggested name.
    const size_t initial = std::min(static_cast<size_t>(m_strFileName.GetLength()), m_buffer.size() - 1);
    std::copy(m_strFileName.GetString(), m_strFileName.GetString() + initial, m_buffer.begin());
    const std::vector<wchar_t> filter = FilterParts(m_strFilter);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hParent;
    // The structure only points at the filter and the strings, so they must stay alive and
    // unchanged until the dialog returns.
    ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.data();
    ofn.lpstrFile = m_buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(m_buffer.size());
    ofn.lpstrInitialDir = m_strInitialFolder.IsEmpty() ? nullptr : m_strInitialFolder.GetString();
    ofn.lpstrTitle = m_strTitle.IsEmpty() ? nullptr : m_strTitle.GetString();
    ofn.lpstrDefExt = m_strDefaultExt.IsEmpty() ? nullptr : m_strDefaultExt.GetString();
    ofn.Flags = m_dwFlags;
    const BOOL ok = m_bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    if (!ok) {
        // The buffer still holds the suggested name after a cancel, and GetPathName would return
        // it as if it had been chosen.
        std::fill(m_buffer.begin(), m_buffer.end(), L'\0');
        return IDCANCEL;
    }
    return IDOK;
}

INT_PTR CFileDialog::TakeHookAnswer(INT_PTR answer, const std::vector<CString>& chosen) {
    if (answer != IDOK || chosen.empty()) return IDCANCEL;
    if (chosen.size() > 1 && !(m_dwFlags & OFN_ALLOWMULTISELECT)) return IDCANCEL;
    // The real dialog does not close on a name that breaks its rules; a person
    // would then cancel.
    for (const CString& path : chosen) {
        if (path.IsEmpty()) return IDCANCEL;
        if ((m_dwFlags & OFN_FILEMUSTEXIST) && !IsFile(path)) return IDCANCEL;
        const int separator = LastSeparator(path);
        // The folder keeps its trailing separator, so "C:\x.txt" tests "C:\" and not the drive's
        // current folder "C:". A bare name (-1) or a lone leading separator (0) skips the test.
        if ((m_dwFlags & OFN_PATHMUSTEXIST) && separator > 0 && !IsFolder(path.Left(separator + 1))) {
            return IDCANCEL;
        }
    }
    std::vector<CString> names;
    if (chosen.size() == 1) {
        names.push_back(chosen.front());
    } else {
        const CString& first = chosen.front();
        // The folder comes from the first path alone, so this relies on all paths sharing it:
        // "C:\p\a.jpg" and "C:\p\b.jpg" become "C:\p", "a.jpg", "b.jpg".
        names.push_back(first.Left(std::max(LastSeparator(first), 0)));
        for (const CString& path : chosen) names.push_back(path.Mid(LastSeparator(path) + 1));
    }
    // Starts at 1 for the extra zero that ends the list. Names of 4, 5 and 5 characters need 1 + 5
    // + 6 + 6 = 18.
    size_t needed = 1;
    for (const CString& name : names) needed += static_cast<size_t>(name.GetLength()) + 1;
    if (needed > m_buffer.size()) return IDCANCEL;  // the real dialog reports its buffer too small
    auto out = m_buffer.begin();
    for (const CString& name : names) {
        out = std::copy(name.GetString(), name.GetString() + name.GetLength(), out);
        *out++ = L'\0';
    }
    *out = L'\0';
    return IDOK;
}

std::vector<CString> CFileDialog::BufferNames() const {
    std::vector<CString> names;
    const wchar_t* at = m_buffer.data();
    const wchar_t* end = at + m_buffer.size();
    // An empty name marks the end of the list.
    while (at < end && *at) {
        const wchar_t* stop = std::find(at, end, L'\0');
        names.emplace_back(at, static_cast<int>(stop - at));
        at = stop + 1;
    }
    return names;
}

CString CFileDialog::GetPathName() const {
    const std::vector<CString> names = BufferNames();
    return names.empty() ? CString() : names.front();
}

std::vector<CString> CFileDialog::GetPathNames() const {
    std::vector<CString> names = BufferNames();
    // A single name is already a full path; only with two or more is the first one a folder.
    if (names.size() < 2) return names;
    CString folder = names.front();
    // A drive root such as "C:\" already ends in a separator, while other folders come without
    // one.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
    std::vector<CString> paths;
    for (size_t i = 1; i < names.size(); ++i) paths.push_back(folder + names[i]);
    return paths;
}
