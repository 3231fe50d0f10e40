// The skin description file: the current "skin.ini" path, its reader, and the
// token syntax of its values (comma lists, rectangles, colours, numbered keys).
//
// g_skinIniPath is process-wide and, like everything else of the skin toolkit,
// read and written on the user-interface thread only. The parsing functions keep
// no state and may be used anywhere.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/Geometry.h"
#include "framework/String.h"

// Full path of the current "skin.ini"; empty until a dialog sets a skin.
extern CString g_skinIniPath;

struct SParsedIni;

// Reads one INI file as the private-profile functions read it. The path is made
// full when the reader is built: a bare name would be looked up in the Windows
// folder. Values, numbers and key names all come from the process's one parse of
// the file (skin/format/SkinIniCache.cpp), which the reader checks against the
// file's bytes when it is built; a reader answers for the file as it was then.
class CIniReader {
public:
    explicit CIniReader(const wchar_t* path);

    static constexpr int kValueChars = 4096;
    static constexpr int kSectionChars = 16384;

    // A value longer than kValueChars - 1 characters is cut to that length.
    void GetString(CString& out, const wchar_t* section, const wchar_t* key,
                   const wchar_t* defaultValue = L"") const;
    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) const;
    // Key names in file order, up to the first empty name; true when there is at
    // least one.
    bool GetSectionKeys(const wchar_t* section, std::vector<CString>& keys) const;
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
    std::shared_ptr<const SParsedIni> m_file;  // NULL when there is no such file
};

// The parse of a full path, made again when the file changed; NULL when it
// cannot be read. What a section's key holds (false: no such key, or a line
// without "="), and a section's key names in file order.
std::shared_ptr<const SParsedIni> ParsedSkinIni(const CString& fullPath);
bool ParsedIniValue(const SParsedIni* parsed, const wchar_t* section, const wchar_t* key, std::wstring& value);
bool ParsedIniKeys(const SParsedIni* parsed, const wchar_t* section, std::vector<CString>& keys);
// Lets go of every parse (at the module's end); how many files were parsed since
// the process started.
void FreeSkinIniCache();
int SkinIniParseCount();

// Removes and returns the first comma-separated token of the text: "\," is a
// literal comma, tokens are trimmed, and one pair of enclosing double quotes goes.
// The text left behind is trimmed; an exhausted text gives empty tokens.
CString PopToken(CString& text);
// The plain split the module's own lists use: no escapes, no quotes; the token is
// left as it stands and the rest is trimmed.
CString PopCommaToken(CString& text);
// The integer of a token as _wtoi reads it: sign and leading digits, else 0.
int TokenToInt(const CString& token);
int PopIntToken(CString& text);
// x, y, w, h -> left x, top y, right x + w, bottom y + h.
void ParseRect(CRect& out, CString& text);
// r, g, b -> RGB, each component kept to its low eight bits.
COLORREF ParseColor(CString& text);
// Folder of the description file as a full path with one trailing backslash.
void GetSkinFolder(CString& out, const wchar_t* iniPath);
// Text of an enumeration entry for a value; empty when out of range or unknown.
void GetEnumString(CString& out, const wchar_t* enumName, int value);

// Numbered entries. The "/BUTTONS" rule (and the managers' sections): keys 1, 2,
// ... until the first empty value. The other control sections: N = the number of
// keys in the section, keys 1 to N are tried and empty ones skipped. The visitor
// gets the entry's index (key - 1) and its value.
using NumberedEntryVisitor = std::function<void(int index, CString& value)>;
void ReadNumberedUntilEmpty(const CIniReader& ini, const wchar_t* section,
                            const NumberedEntryVisitor& visit);
void ReadNumberedByKeyCount(const CIniReader& ini, const wchar_t* section,
                            const NumberedEntryVisitor& visit);
