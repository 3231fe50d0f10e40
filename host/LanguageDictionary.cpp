/*
 * Load flattens the file into one list in file order, each entry tagged with the section it stood
 * under; Translate walks that list from the front, so the earliest of several equal entries wins.
 */
#include "host/LanguageDictionary.h"

#include "host/TextFile.h"

bool CLanguageDictionary::Load(const CString& path) {
    m_entries.clear();
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
    CString section;
    for (const CString& line : ReadUtf8Lines(path)) {
        if (!line.IsEmpty() && line[0] == L'#') continue;
        if (line.GetLength() >= 2 && line[0] == L'[' && line[line.GetLength() - 1] == L']') {
            section = line.Mid(1, line.GetLength() - 2);
            continue;
        }
        int equals = line.Find(L'=');
        // A line with no '=' or nothing before it is skipped; "a=b=c" gives source "a" and
        // translation "b=c".
        if (equals <= 0) continue;
        m_entries.push_back({section, line.Left(equals), line.Mid(equals + 1)});
    }
    return true;
}

CString CLanguageDictionary::Translate(const wchar_t* section, const CString& text) const {
    const SEntry* general = nullptr;
    for (const SEntry& entry : m_entries) {
        if (entry.source != text) continue;
        if (entry.section.IsEmpty()) {
            // Only remembered, because an entry of the asked section may still follow and wins.
            if (!general) general = &entry;
        } else if (section && entry.section.CompareNoCase(section) == 0) {
            return entry.translation;
        }
    }
    return general ? general->translation : text;
}
