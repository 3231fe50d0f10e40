/*
 * Finds commands by a linear walk of the table, supplies the lock for its mutable fields, and
 * splits separated name lists.
 */
#include "core/CommandTable.h"

#include <cwchar>

CCriticalSection& CommandTableLock() {
    // Built on first call, so it is ready even for code that runs during static initialization.
    static CCriticalSection lock;
    return lock;
}

int FindCommand(LPCWSTR name) {
    if (!name) return -1;
    for (int i = 0; i < g_commandCount; ++i) {
        if (EqualNoCase(g_commandTable[i].m_pszName, name)) return i;
    }
    return -1;
}

void SplitString(std::vector<CString>& pieces, LPCWSTR text, LPCWSTR separator) {
    if (!text) return;
    size_t sepLength = separator ? wcslen(separator) : 0;
    if (sepLength == 0) {
        if (*text) pieces.emplace_back(text);
        return;
    }
    const wchar_t* start = text;
    for (;;) {
        const wchar_t* hit = wcsstr(start, separator);
        const wchar_t* end = hit ? hit : start + wcslen(start);
        // Skips empty pieces: "a,,b," split at "," gives "a" and "b".
        if (end > start) pieces.emplace_back(start, static_cast<int>(end - start));
        if (!hit) break;
        start = hit + sepLength;
    }
}
