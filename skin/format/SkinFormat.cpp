#include "skin/format/SkinFormat.h"

#include <winternl.h>

#include <climits>

#include "framework/Path.h"

#include "skin/format/SkinManagers.h"

CString g_skinIniPath;

namespace {

CString FullPath(const wchar_t* path) {
    if (!path || !*path) return CString();
    DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0) return CString(path);
    CString full;
    DWORD written = GetFullPathNameW(path, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    full.ReleaseBuffer(written < needed ? static_cast<int>(written) : -1);
    return full;
}

// The characters the profile function reads a number's value into.
constexpr int kNumberChars = 30;

using RtlUnicodeStringToIntegerFn = LONG(WINAPI*)(const UNICODE_STRING*, ULONG, ULONG*);

int ProfileNumber(const CString& text) {
    static const auto convert = reinterpret_cast<RtlUnicodeStringToIntegerFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlUnicodeStringToInteger")));
    if (!convert) return TokenToInt(text);
    UNICODE_STRING string = {};
    string.Buffer = const_cast<wchar_t*>(text.GetString());
    string.Length = static_cast<USHORT>(text.GetLength() * sizeof(wchar_t));
    string.MaximumLength = string.Length;
    ULONG number = 0;
    convert(&string, 0, &number);
    return static_cast<int>(number);
}

// Removes one pair of enclosing double quotes (a lone quote becomes empty).
void Unquote(CString& token) {
    int n = token.GetLength();
    if (n >= 1 && token[0] == L'"' && token[n - 1] == L'"') token = n >= 2 ? token.Mid(1, n - 2) : CString();
}

}  // namespace

// m_path is declared before m_file and so is built first; the look-up of the parse depends on that
// order.
CIniReader::CIniReader(const wchar_t* path) : m_path(FullPath(path)), m_file(ParsedSkinIni(m_path)) {}

void CIniReader::GetString(CString& out, const wchar_t* section, const wchar_t* key,
                           const wchar_t* defaultValue) const {
    std::wstring value;
    // A key that is present but empty gives an empty string; the default serves only a missing
    // key, section or file, or a line without "=".
    if (m_file && ParsedIniValue(m_file.get(), section, key, value)) {
        // One pair of matching quotes goes.
        if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
    } else {
        // The default without its trailing blanks (its first character stays),
        // and without one pair of matching quotes.
        value = defaultValue ? defaultValue : L"";
        while (value.size() > 1 && value.back() == L' ') value.pop_back();
        if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
    }
    if (value.size() > static_cast<size_t>(kValueChars - 1)) value.resize(kValueChars - 1);
    const size_t nul = value.find(L'\0');
    if (nul != std::wstring::npos) value.resize(nul);
    out = CString(value.c_str(), static_cast<int>(value.size()));
}

int CIniReader::GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) const {
    // As the profile function reads a number: the value as a string of at most
    // 29 characters, the default when that is empty, else the system's own
    // conversion (blanks, a sign, a "0x", "0o" or "0b" prefix, digits, kept to 32 bits).
    CString value;
    GetString(value, section, key, L"");
    if (value.IsEmpty()) return defaultValue;
    if (value.GetLength() > kNumberChars - 1) value = value.Left(kNumberChars - 1);
    return ProfileNumber(value);
}

bool CIniReader::GetSectionKeys(const wchar_t* section, std::vector<CString>& keys) const {
    return ParsedIniKeys(m_file.get(), section, keys);
}

CString PopToken(CString& text) {
    int comma = text.Find(L',');
    // In a\,b,c the comma at 2 follows a backslash: erasing the backslash gives a,b,c, the search
    // goes on from 2 and stops at 3, so the token is a,b and c is left.
    while (comma > 0 && text[comma - 1] == L'\\') {
        std::wstring raw = text.Str();
        raw.erase(static_cast<size_t>(comma - 1), 1);
        text = CString(raw);
        comma = text.Find(L',', comma);  // the escaped comma now stands at comma - 1
    }
    CString token;
    if (comma < 0) {
        token = text;
        text.Empty();
    } else {
        token = text.Left(comma);
        text = text.Mid(comma + 1);
        text.Trim();
    }
    // Trimming comes before unquoting, so blanks inside the quotes survive. Quotes do not shield a
    // comma: "a,b" has already been split in two, and each half keeps its lone quote.
    token.Trim();
    Unquote(token);
    return token;
}

CString PopCommaToken(CString& text) {
    int comma = text.Find(L',');
    if (comma < 0) {
        CString token = text;
        text.Empty();
        return token;
    }
    CString token = text.Left(comma);
    text = text.Mid(comma + 1);
    text.Trim();
    return token;
}

int TokenToInt(const CString& token) {
    const wchar_t* p = token;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        // Capping after each digit keeps long inputs from overflowing. The cap is one above
        // INT_MAX so that -2147483648 comes out exactly, while 2147483648 becomes INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

int PopIntToken(CString& text) { return TokenToInt(PopToken(text)); }

void ParseRect(CRect& out, CString& text) {
    int x = PopIntToken(text);
    int y = PopIntToken(text);
    int w = PopIntToken(text);
    int h = PopIntToken(text);
    out.SetRect(x, y, x + w, y + h);
}

COLORREF ParseColor(CString& text) {
    int r = PopIntToken(text);
    int g = PopIntToken(text);
    int b = PopIntToken(text);
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

void GetSkinFolder(CString& out, const wchar_t* iniPath) {
    out = FolderOf(FullPath(iniPath), false) + L"\\";
}

void GetEnumString(CString& out, const wchar_t* enumName, int value) {
    g_skinEnumManager.GetString(out, enumName, value);
}

void ReadNumberedUntilEmpty(const CIniReader& ini, const wchar_t* section,
                            const NumberedEntryVisitor& visit) {
    for (int key = 1; key < INT_MAX; ++key) {
        CString name, value;
        name.Format(L"%d", key);
        ini.GetString(value, section, name);
        // A gap ends the list: with keys 1, 2 and 4 the visitor sees only the first two.
        if (value.IsEmpty()) return;
        visit(key - 1, value);
    }
}

void ReadNumberedByKeyCount(const CIniReader& ini, const wchar_t* section,
                            const NumberedEntryVisitor& visit) {
    std::vector<CString> keys;
    if (!ini.GetSectionKeys(section, keys)) return;
    // The count covers keys of whatever name: with keys 1, 2 and 5 it is 3, so 1, 2 and 3 are
    // tried and 5 is not reached.
    int count = static_cast<int>(keys.size());
    for (int key = 1; key <= count; ++key) {
        CString name, value;
        name.Format(L"%d", key);
        ini.GetString(value, section, name);
        if (value.IsEmpty()) continue;
        visit(key - 1, value);
    }
}
