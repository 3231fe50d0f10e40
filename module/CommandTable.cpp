#include "module/CommandTable.h"

#include <cwchar>

CCriticalSection& CommandTableLock() {
    static CCriticalSection lock;
    return lock;
}

namespace {

// The entries' indices by the length of their names, each list in table order.
// Two names equal without regard to case are equally long, so a name is
// compared only with the names of its own length; the names never change.
class CNameIndex {
public:
    CNameIndex() {
        for (int i = 0; i < g_commandCount; ++i) {
            const size_t length = g_commandTable[i].m_pszName ? wcslen(g_commandTable[i].m_pszName) : 0;
            if (length >= m_byLength.size()) m_byLength.resize(length + 1);
            m_byLength[length].push_back(i);
        }
    }
    const std::vector<int>* OfLength(size_t length) const {
        return length < m_byLength.size() ? &m_byLength[length] : nullptr;
    }

private:
    std::vector<std::vector<int>> m_byLength;
};

}  // namespace

int FindCommand(LPCWSTR name, bool withHandler) {
    if (!name) return -1;
    static const CNameIndex index;
    const std::vector<int>* candidates = index.OfLength(wcslen(name));
    if (!candidates) return -1;
    for (int i : *candidates) {
        const SCommandEntry& entry = g_commandTable[i];
        if ((!withHandler || entry.m_pfnHandler) && EqualNoCase(entry.m_pszName, name)) return i;
    }
    return -1;
}

size_t CommandTextLength(LPCWSTR text) {
    const size_t limit = kCommandTextChars - 1;
    const size_t length = wcsnlen(text, limit + 1);
    if (length <= limit) return length;
    return IS_HIGH_SURROGATE(text[limit - 1]) && IS_LOW_SURROGATE(text[limit]) ? limit - 1 : limit;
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
        if (end > start) pieces.emplace_back(start, static_cast<int>(end - start));
        if (!hit) break;
        start = hit + sepLength;
    }
}
