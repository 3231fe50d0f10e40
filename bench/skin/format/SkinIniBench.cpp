// Time to read every key of the default skin's demo dialog and its eight control
// sections through CIniReader (the profile functions, as the skin loader does),
// beside the same keys looked up in a copy of the file parsed once in memory.
// Usage: bench_skin_ini [skin.ini] [rounds]
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/Path.h"
#include "skin/format/SkinFormat.h"

namespace {

// Compares two ways of looking up the same skin keys: CIniReader on the file, and MemoryIni, which
// parses the file once into maps. ReadDialog runs the same lookups on either reader and counts the
// tokens in the values. wmain repeats it for a number of rounds per reader, with the parse timed
// separately in between, and prints the times only when both token totals agree and are not zero.
const wchar_t* const kSuffixes[] = {L"", L"/BUTTONS", L"/TRACKBARINFO", L"/TEXTINFO", L"/PROGRESSINFO",
                                    L"/EDITS", L"/LISTBOXS", L"/COMBOBOXINFO", L"/STRINGSINFO"};
const wchar_t* const kDialogKeys[] = {L"Main", L"Over", L"Down", L"Disabled", L"Windowtype",
                                      L"NormalNoAdvancedPanel", L"TopParam", L"LeftParam", L"BottomParam",
                                      L"RightParam", L"OtherColor", L"BKColor", L"ResizingMask", L"ButtonAlpha"};

// The baseline: the file read once, sections and keys compared ignoring case.
class MemoryIni {
public:
    // A file that cannot be opened leaves m_sections empty, so lookups return nothing and counts
    // are 0.
    explicit MemoryIni(const CString& path) {
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        CString text = CStringFromCodePage(bytes.c_str(), CP_ACP, static_cast<int>(read));
        std::wstring section;
        size_t pos = 0;
        const std::wstring& all = text.Str();
        while (pos < all.size()) {
            size_t end = all.find(L'\n', pos);
            // A last line without a newline ends at the end of the text; pos then passes the size
            // and the loop stops.
            if (end == std::wstring::npos) end = all.size();
            CString line(all.substr(pos, end - pos));
            pos = end + 1;
            line.Trim();
            if (line.IsEmpty() || line[0] == L';') continue;
            if (line[0] == L'[') {
                int close = line.Find(L']');
                // For [Abc/EDITS] the bracket is at 10, so Mid(1, 9) gives Abc/EDITS. Without a
                // closing bracket the rest of the line is the name.
                section = Lower(line.Mid(1, close < 0 ? line.GetLength() - 1 : close - 1));
                continue;
            }
            int equals = line.Find(L'=');
            if (equals < 0) continue;
            // The split is at the first equals sign, so a value may hold more of them: Main=a=b
            // gives the key Main and the value a=b.
            CString key = line.Left(equals), value = line.Mid(equals + 1);
            key.Trim();
            value.Trim();
            auto& entries = m_sections[section];
            entries.order.push_back(key);
            // emplace keeps the first value of a repeated key, while order grows each time, so
            // KeyCount includes the repeats. A section that appears twice is merged into one
            // entry.
            entries.values.emplace(Lower(key), value);
        }
    }
    void GetString(CString& out, const wchar_t* section, const wchar_t* key) const {
        // Cleared first, so a missing section or key gives an empty string and not the caller's
        // previous value.
        out.Empty();
        auto s = m_sections.find(Lower(section));
        if (s == m_sections.end()) return;
        auto v = s->second.values.find(Lower(key));
        if (v != s->second.values.end()) out = v->second;
    }
    size_t KeyCount(const wchar_t* section) const {
        auto s = m_sections.find(Lower(section));
        return s == m_sections.end() ? 0 : s->second.order.size();
    }

private:
    // MakeLower changes its string in place, so it works on a copy. Names are lowered both when
    // stored and when looked up, which makes the match ignore case.
    static std::wstring Lower(const CString& text) { return CString(text).MakeLower().Str(); }
    struct Section {
        std::vector<CString> order;
        std::map<std::wstring, CString> values;
    };
    std::map<std::wstring, Section> m_sections;
};

// Reads the dialog the way the loader does; returns the number of tokens seen so
// neither variant can be optimised away.
template <typename Ini, typename KeyCount>
long ReadDialog(const Ini& ini, const CString& dialog, KeyCount keyCount) {
    long tokens = 0;
    CString value;
    for (const wchar_t* key : kDialogKeys) {
        ini.GetString(value, dialog, key);
        // PopToken must shorten value on each call, because the loop ends only when value is
        // empty.
        while (!value.IsEmpty()) { PopToken(value); ++tokens; }
    }
    // Starts at the second suffix; the dialog's own section was read above by its named keys.
    for (size_t s = 1; s < sizeof(kSuffixes) / sizeof(kSuffixes[0]); ++s) {
        CString section = dialog + kSuffixes[s];
        int count = static_cast<int>(keyCount(section));
        // The count serves as the highest key number, so keys must run from 1 without gaps to be
        // read in full: keys 1, 2 and 5 give a count of 3, and 5 is not asked for.
        for (int key = 1; key <= count; ++key) {
            CString name;
            name.Format(L"%d", key);
            ini.GetString(value, section, name);
            while (!value.IsEmpty()) { PopToken(value); ++tokens; }
        }
    }
    return tokens;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CString path = JoinPath(GetModuleFilePathFolder(nullptr, true), L"skins\\default\\skin.ini");
    if (argc > 1) path = argv[1];
    int rounds = argc > 2 ? _wtoi(argv[2]) : 200;
    if (rounds <= 0) rounds = 200;
    const CString dialog = L"SkinDemoDialog";

    CIniReader profile(path);
    long profileTokens = 0, memoryTokens = 0;
    const double t0 = bench::NowMs();
    for (int i = 0; i < rounds; ++i)
        profileTokens += ReadDialog(profile, dialog, [&](const CString& section) {
            std::vector<CString> keys;
            profile.GetSectionKeys(section, keys);
            return keys.size();
        });
    const double t1 = bench::NowMs();
    MemoryIni memory(path);
    const double t2 = bench::NowMs();
    for (int i = 0; i < rounds; ++i)
        memoryTokens += ReadDialog(memory, dialog, [&](const CString& section) { return memory.KeyCount(section); });
    const double t3 = bench::NowMs();

    if (profileTokens != memoryTokens || profileTokens == 0) {
        fwprintf(stderr, L"bench_skin_ini: the two readers disagree (%ld and %ld tokens) on %ls\n",
                 profileTokens, memoryTokens, path.GetString());
        return 1;
    }
    double profileMs = (t1 - t0) / rounds;
    double parseMs = t2 - t1;
    double memoryMs = (t3 - t2) / rounds;
    wprintf(L"skin keys of one dialog (%ld tokens), %d rounds\n", profileTokens / rounds, rounds);
    wprintf(L"  CIniReader (profile functions): %9.3f ms per dialog\n", profileMs);
    wprintf(L"  parsed once in memory (baseline): %7.3f ms per dialog (+ %.3f ms to parse once)\n", memoryMs,
            parseMs);
    wprintf(L"  ratio profile / memory: %.1f\n", memoryMs > 0 ? profileMs / memoryMs : 0.0);
    return 0;
}
