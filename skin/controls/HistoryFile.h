// The input history of editable combo boxes: "config\HistroyRecord.bin" in the
// host executable's folder (the misspelt name stands: stored files use it).
// Plain text in code page 936, one entry per CR LF line, oldest first; the list
// in memory holds the newest entry first, at most kMaxEntries, no duplicates
// ignoring case.
//
// Free functions over a caller's list; user-interface thread only (the file is
// shared by every editable combo of the process).
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

namespace nsSkin {

constexpr size_t kMaxHistoryEntries = 10;
constexpr UINT kHistoryCodePage = 936;

// The host executable's folder followed by "config\HistroyRecord.bin".
CString HistoryFilePath();
// Empties the list and fills it from the file, newest first. A line that is not
// valid code-page-936 text, or holds a NUL byte, is left out; the lines around it
// are kept. FALSE (list empty) when the file cannot be opened.
BOOL ReadHistoryFile(LPCWSTR path, std::vector<CString>& entries);
// Cuts the list to kMaxHistoryEntries and writes it whole, oldest first, through
// a temporary file that then replaces the old one. Creates the folder if needed.
// Line breaks inside an entry are written as spaces.
BOOL WriteHistoryFile(LPCWSTR path, std::vector<CString>& entries);
// Puts the text first (dropping an equal entry ignoring case) and cuts the list.
void AddHistoryEntry(std::vector<CString>& entries, const CString& text);

}  // namespace nsSkin
