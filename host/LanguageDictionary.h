// The host's translations: identity unless a dictionary file is loaded. The file
// is UTF-8 text of "source=translation" lines; a "[Section]" line makes the lines
// after it apply to that section only (a section's own entry wins over a general
// one); a line that starts with '#' is a comment. Texts compare exactly. Used on
// the host's user-interface thread.
#pragma once

#include <vector>

#include "framework/String.h"

class CLanguageDictionary {
public:
    // false when the file cannot be read; the dictionary is then empty.
    bool Load(const CString& path);
    // The translation of text in section (NULL = general), or text itself.
    CString Translate(const wchar_t* section, const CString& text) const;
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct SEntry {
        CString section;
        CString source;
        CString translation;
    };
    std::vector<SEntry> m_entries;
};
