// The parsed skin description files of the process behind CIniReader: one
// parse a file, shared by every reader made while the file holds the same bytes
// (each reader reads the file again and compares; neither its size nor its time
// tells), and read the way the private-profile functions read it:
// the encoding from the byte-order mark (else the ANSI code page), every "\r"
// and every "\n" ending a line, lines trimmed of blanks, "[name]" up to the
// line's last "]" opening a section (its name trimmed too; a "[" line without
// "]" opens none), "name = value" pairs, lines without "=" kept as names
// without a value, names and sections compared ignoring case, the first
// section and the first name of a kind answering, one pair of matching quotes
// around a value removed; a section's list of names ends at an empty name.
// Blanks are only what the profile functions trim: tab, line feed, vertical
// tab, form feed, carriage return, space and ^Z; a no-break, em or ideographic
// space is part of a name or value like any letter. A name or value holding a
// NUL ends there, once trimmed, as the profile functions read it. Any thread;
// the lock is held only for the look-up.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/Lock.h"
#include "skin/format/SkinFileContents.h"
#include "skin/format/SkinFormat.h"

// Sections and keys stay in file order and repeated names are kept as separate entries; the
// look-ups search from the front, which is what makes the first one answer. A parse is handed out
// as const and shared, so it must not change once built.
struct SParsedIni {
    struct SKey {
        std::wstring name;
        // Tells "name=" (true, with an empty value) from a bare "name" line, which ParsedIniValue
        // reports as not found.
        bool hasValue = false;
        std::wstring value;
    };
    struct SSection {
        std::wstring name;
        std::vector<SKey> keys;
    };
    std::vector<SSection> sections;
};

namespace {

bool IsSpace(wchar_t c) { return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x1a; }

std::wstring Trimmed(const wchar_t* begin, const wchar_t* end) {
    while (begin < end && IsSpace(*begin)) ++begin;
    while (end > begin && IsSpace(end[-1])) --end;
    return std::wstring(begin, end);
}

std::wstring Trimmed(const wchar_t* text) { return text ? Trimmed(text, text + wcslen(text)) : std::wstring(); }

// What the profile functions keep of a text: up to its first NUL.
std::wstring& UpToNul(std::wstring& text) {
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) text.resize(nul);
    return text;
}

// An ordinal comparison does not depend on the user's locale, and passing the lengths makes an
// embedded null count as a character instead of ending the name.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::wstring Decode(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    auto convert = [](UINT codePage, const char* from, int count) {
        std::wstring out;
        // MultiByteToWideChar fails for a count of 0, so an empty text returns early. With an
        // explicit count the result carries no terminating null.
        if (count <= 0) return out;
        const int chars = MultiByteToWideChar(codePage, 0, from, count, nullptr, 0);
        out.resize(static_cast<size_t>(chars));
        if (chars > 0) MultiByteToWideChar(codePage, 0, from, count, &out[0], chars);
        return out;
    };
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return convert(CP_UTF8, bytes.data() + 3, static_cast<int>(n - 3));
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool big = b[0] == 0xFE;
        std::wstring out;
        // The bytes 41 00 in low-first order and 00 41 in high-first order both give 0x41, "A".
        // The bound i + 1 < n drops an odd last byte.
        for (size_t i = 2; i + 1 < n; i += 2)
            out.push_back(static_cast<wchar_t>(big ? (b[i] << 8) | b[i + 1] : b[i] | (b[i + 1] << 8)));
        return out;
    }
    return convert(CP_ACP, bytes.data(), static_cast<int>(n));
}

std::shared_ptr<SParsedIni> Parse(const std::wstring& text) {
    auto parsed = std::make_shared<SParsedIni>();
    parsed->sections.emplace_back();  // the names before the first section
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p < end) {
        const wchar_t* stop = p;
        while (stop < end && *stop != L'\n' && *stop != L'\r') ++stop;
        const wchar_t* next = stop < end ? stop + 1 : end;
        const wchar_t* begin = p;
        while (begin < stop && IsSpace(*begin)) ++begin;
        while (stop > begin && IsSpace(stop[-1])) --stop;
        p = next;
        if (begin >= stop) continue;
        if (*begin == L'[') {
            const wchar_t* close = stop;
            while (close > begin && close[-1] != L']') --close;
            if (close > begin + 1) {
                SParsedIni::SSection section;
                section.name = Trimmed(begin + 1, close - 1);
                UpToNul(section.name);
                parsed->sections.push_back(std::move(section));
                continue;
            }
        }
        SParsedIni::SKey key;
        const wchar_t* equals = begin;
        while (equals < stop && *equals != L'=') ++equals;
        if (equals < stop) {
            const wchar_t* nameEnd = equals;
            while (nameEnd > begin && IsSpace(nameEnd[-1])) --nameEnd;
            const wchar_t* value = equals + 1;
            while (value < stop && IsSpace(*value)) ++value;
            key.name.assign(begin, nameEnd);
            key.hasValue = true;
            key.value.assign(value, stop);
            UpToNul(key.value);
        } else {
            key.name.assign(begin, stop);
        }
        UpToNul(key.name);
        parsed->sections.back().keys.push_back(std::move(key));
    }
    return parsed;
}

// Larger files are no skin description; they are not read.
constexpr size_t kMaxFileBytes = 64u << 20;

struct SEntry {
    CString path;       // upper case
    std::string bytes;  // the file as parsed
    std::shared_ptr<const SParsedIni> parsed;
};

CCriticalSection g_lock;
std::list<SEntry> g_entries;  // under g_lock
LONG g_parses = 0;

}  // namespace

std::shared_ptr<const SParsedIni> ParsedSkinIni(const CString& fullPath) {
    std::string bytes;
    if (fullPath.IsEmpty() || !ReadSkinFileBytes(fullPath, kMaxFileBytes, bytes)) return nullptr;
    CString key = fullPath;
    key.MakeUpper();
    {
        CLockGuard guard(g_lock);
        for (const SEntry& entry : g_entries)
            if (entry.path == key && entry.bytes == bytes) return entry.parsed;
    }
    std::shared_ptr<const SParsedIni> parsed = Parse(Decode(bytes));
    InterlockedIncrement(&g_parses);
    CLockGuard guard(g_lock);
    for (auto entry = g_entries.begin(); entry != g_entries.end(); ++entry) {
        if (entry->path == key) {
            g_entries.erase(entry);
            break;
        }
    }
    g_entries.push_front(SEntry{key, std::move(bytes), parsed});
    return parsed;
}

bool ParsedIniValue(const SParsedIni* parsed, const wchar_t* section, const wchar_t* key, std::wstring& value) {
    if (!parsed || !section || !key) return false;
    const std::wstring wantedSection = Trimmed(section), wantedKey = Trimmed(key);
    for (const SParsedIni::SSection& s : parsed->sections) {
        if (!SameName(s.name, wantedSection)) continue;
        for (const SParsedIni::SKey& k : s.keys) {
            if (!SameName(k.name, wantedKey)) continue;
            // A bare line with the wanted name ends the search, even if a later line gives that
            // name a value.
            if (!k.hasValue) return false;
            value = k.value;
            return true;
        }
        return false;  // only the first section of the name answers
    }
    return false;
}

bool ParsedIniKeys(const SParsedIni* parsed, const wchar_t* section, std::vector<CString>& keys) {
    keys.clear();
    if (!parsed || !section) return false;
    const std::wstring wanted = section;  // as it stands: " Name " finds no keys
    for (const SParsedIni::SSection& s : parsed->sections) {
        if (!SameName(s.name, wanted)) continue;
        for (const SParsedIni::SKey& k : s.keys) {
            if (!k.hasValue || (!k.name.empty() && k.name[0] == L';')) continue;
            if (k.name.empty()) break;  // the profile function's list ends at an empty name
            keys.emplace_back(k.name.c_str(), static_cast<int>(k.name.size()));
        }
        break;
    }
    return !keys.empty();
}

void FreeSkinIniCache() {
    // Declared before the guard and so destroyed after it: the parses are released once the lock
    // is free.
    std::list<SEntry> gone;
    CLockGuard guard(g_lock);
    gone.swap(g_entries);
}

// Exchanging 0 for 0 changes nothing and serves as an atomic read of the counter.
int SkinIniParseCount() { return static_cast<int>(InterlockedCompareExchange(&g_parses, 0, 0)); }
