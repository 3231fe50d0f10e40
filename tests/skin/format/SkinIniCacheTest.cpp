// CIniReader's shared parse of a skin file: every answer (strings, numbers and
// key lists) the same as the private-profile functions give for the same file,
// the blanks they trim and the other spaces they keep, names and values
// holding a NUL, one parse for every reader of an unchanged file, a rewritten
// file read anew even when its size and time stay.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "skin/format/SkinFormat.h"
#include "tests/skin/format/FileTimes.h"
#include "tests/support/SkinTestUtil.h"

namespace {

// Files of the shapes the profile functions have rules for.
const char* const kFiles[] = {
    "[Dialog]\r\nMain=Main.bmp\r\nOver = Over.bmp  \r\n\r\n; a comment\r\n  Disabled\t=\t\"quoted\"  \r\n"
    "Single='one'\r\nHalf=\"half\r\nOnly=\"\r\nEmpty=\r\nNoValue\r\n=nameless\r\n[dialog/BUTTONS]\r\n1=BtnOK,1,2,3,4\r\n"
    "2=BtnCancel,5,6\r\n1=second one\r\nnone\r\n;3=commented\r\n[Dialog]\r\nMain=second section\r\nLater=x\r\n",
    "Before=first\n[ Spaced ]\n key = value \n[Broken\nInBroken=yes\n[a]b]\nInAB=1\n[Last]\nTail=end",
    "[Mac]\rOne=1\rTwo=2\r",
    "\xEF\xBB\xBF[Utf8]\r\nName=caf\xC3\xA9\r\n",
    "[Ansi]\r\nName=caf\xE9 \xFC\r\n[Numbers]\r\n1=a\r\n3=c\r\n2=b\r\n",
    // An empty name that is not the section's last, and one that is its first.
    "[Dialog]\r\nMain=1\r\n=nameless\r\nOver=2\r\n = blank = \r\nDown=3\r\n[Last]\r\n=first\r\nTail=4\r\n",
    // Line endings mixed within one file.
    "[Mac]\nOne=1\nTwo=2\rMain=3\r",
    "[Mac]\rOne=1\rTwo=2\r\nMain=3\n\rOver=4\n\nDown=5",
    // Spaces that are no blanks to the profile functions (no-break, em and
    // ideographic spaces, in UTF-8) around names and values and alone.
    "\xEF\xBB\xBF[Wide]\r\n\xC2\xA0Main\xC2\xA0=\xE3\x80\x80v\xE3\x80\x80\r\nOver=\xC2\xA0\xC2\xA0\r\n"
    "Down\xE2\x80\x83=\xE2\x80\x83\"q\"\r\n\xE3\x80\x80" "Disabled = \xE3\x80\x80\r\n",
    // Numbers of every form the profile function reads.
    "[Numbers]\r\n1= 12\r\n2=-5\r\n3=0x1F\r\nMain=0X1f\r\nmain=012\r\nOver=12abc\r\nDisabled=+7\r\n"
    "Single=99999999999\r\nHalf=-2147483649\r\nOnly=0b101\r\nEmpty=0o17\r\nNoValue=\"42\"\r\nLater=- 3\r\n"
    "Before=0x\r\nkey=123456789012345678901234567890123\r\nInBroken=1,2\r\nTail=\t9\r\nOne=  \r\nTwo=abc\r\n",
};

const wchar_t* const kSections[] = {L"Dialog", L"DIALOG", L" Dialog ", L"dialog/buttons", L"Spaced", L" Spaced ",
                                    L"Broken", L"[Broken", L"a]b", L"a", L"Last", L"Mac", L"Utf8", L"Ansi",
                                    L"Numbers", L"Wide", L"", L"Missing"};
const wchar_t* const kKeys[] = {L"Main", L"main", L" Main ", L"Over", L"Disabled", L"Single", L"Half", L"Only",
                                L"Empty", L"NoValue", L"", L"1", L"2", L"3", L";3", L"none", L"Later", L"Before",
                                L"key", L"InBroken", L"InAB", L"Tail", L"One", L"Two", L"Name", L"Down",
                                L"\u00A0Main\u00A0", L"\u00A0Main", L"Down\u2003", L"\u3000Disabled", L"Missing"};
const wchar_t* const kDefaults[] = {L"", L"fallback  ", L"\"quoted default\"", L" "};
const int kNumberDefaults[] = {0, -99};

std::string N(const wchar_t* text) { return CStringToCodePage(CString(text), CP_UTF8).GetString(); }

// The bar after each key makes order and number part of one string comparison: keys a and b give
// a|b|, an empty list gives nothing.
std::string Joined(const std::vector<CString>& keys) {
    std::string text;
    for (const CString& key : keys) text += N(key) + "|";
    return text;
}

// The reference answer, straight from Windows. The buffer has the reader's own size, so both are
// held to the same limit. The path must be a full one, as a bare name would be looked for in the
// Windows folder.
CString Profile(const CString& path, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
    std::vector<wchar_t> buffer(CIniReader::kValueChars, L'\0');
    GetPrivateProfileStringW(section, key, fallback, buffer.data(), CIniReader::kValueChars, path);
    return buffer.data();
}

std::vector<CString> ProfileKeys(const CString& path, const wchar_t* section) {
    std::wstring buffer(CIniReader::kSectionChars, L'\0');
    // A null key asks for the names of all keys in the section instead of one value.
    DWORD n = GetPrivateProfileStringW(section, nullptr, L"", &buffer[0], CIniReader::kSectionChars, path);
    std::vector<CString> keys;
    // The names lie one after another, each with its own null, so after a one-letter name at 0 the
    // next starts at 2. An empty name marks the end.
    for (DWORD i = 0; i < n && buffer[i];) {
        keys.emplace_back(&buffer[i]);
        i += static_cast<DWORD>(wcslen(&buffer[i])) + 1;
    }
    return keys;
}

TEST(SkinIniCache, EveryAnswerIsTheProfileFunctionsOwn) {
    skintest::TempFolder temp;
    int index = 0;
    for (const char* text : kFiles) {
        const CString path = temp.Path((L"file" + std::to_wstring(index++) + L".ini").c_str());
        ASSERT_TRUE(skintest::WriteFile(path, text));
        const CIniReader reader(path);
        for (const wchar_t* section : kSections) {
            std::vector<CString> keys;
            reader.GetSectionKeys(section, keys);
            EXPECT_EQ(Joined(ProfileKeys(path, section)), Joined(keys)) << index << " [" << N(section) << "]";
            for (const wchar_t* key : kKeys)
                for (const wchar_t* fallback : kDefaults) {
                    CString value;
                    reader.GetString(value, section, key, fallback);
                    EXPECT_EQ(N(Profile(path, section, key, fallback)), N(value))
                        << index << " [" << N(section) << "] " << N(key)
                        << " default \"" << N(fallback) << "\"";
                }
            for (const wchar_t* key : kKeys)
                for (const int fallback : kNumberDefaults)
                    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path)),
                              reader.GetInt(section, key, fallback))
                        << index << " [" << N(section) << "] " << N(key) << " default " << fallback;
        }
    }
    // A file that is not there answers with the defaults.
    const CString missing = temp.Path(L"missing.ini");
    const CIniReader reader(missing);
    for (const wchar_t* fallback : kDefaults) {
        CString value;
        reader.GetString(value, L"Dialog", L"Main", fallback);
        EXPECT_EQ(N(Profile(missing, L"Dialog", L"Main", fallback)), N(value)) << N(fallback);
    }
    std::vector<CString> keys;
    EXPECT_FALSE(reader.GetSectionKeys(L"Dialog", keys));
}

// The profile functions' own answers, as a probe of GetPrivateProfileStringW
// gave them under Wine 8 for this file (UTF-16): of the spaces, only tab,
// vertical tab, form feed, space and ^Z are trimmed from names and values
// (line feed and carriage return end lines, and are trimmed from the names
// asked for); every other space, the no-break, em and ideographic ones
// among them, is kept as a letter, so a value of no-break spaces alone is
// those spaces. A name, section or value holding a NUL ends there once
// trimmed, before a value loses its quotes.
TEST(SkinIniCache, OnlyTheProfileFunctionsBlanksAreTrimmedAndANulEndsAName) {
    struct SBlank {
        wchar_t c;
        bool trimmed;
    };
    const SBlank blanks[] = {
        {0x09, true},    {0x0B, true},    {0x0C, true},    {0x1A, true},    {0x20, true},
        {0x1C, false},   {0x1F, false},   {0x85, false},   {0xA0, false},   {0x1680, false},
        {0x2000, false}, {0x2003, false}, {0x200A, false}, {0x200B, false}, {0x2028, false},
        {0x202F, false}, {0x205F, false}, {0x3000, false}, {0xFEFF, false},
    };
    auto name = [](const wchar_t* stem, wchar_t c) {
        wchar_t text[16];
        swprintf(text, 16, L"%s%04X", stem, static_cast<unsigned>(c));
        return std::wstring(text);
    };
    const std::wstring nul(1, L'\0');
    std::wstring text = L"[Blanks]\r\n";
    for (const SBlank& b : blanks) {
        const std::wstring c(1, b.c);
        text += c + name(L"k", b.c) + c + L"=" + c + L"v" + c + L"\r\n";
        text += name(L"only", b.c) + L"=" + c + c + c + L"\r\n";
    }
    text += L"[\u3000Wide\u00A0]\r\nin=wide\r\n";
    text += L"[Nul]\r\nab" + nul + L"cd=nulname\r\nvalue=x" + nul + L"y\r\nse" + nul + L"c=2\r\n";
    text += L"q1=\"x" + nul + L"y\"\r\nq2='a" + nul + L"'\r\nspaced \t" + nul + L"\t=3\r\n";
    text += L"[ Sec " + nul + L"x]\r\nin=1\r\n[\tTab" + nul + L" ]\r\nin=2\r\n";
    text += L"[Lead]\r\n\t" + nul + L"=lead\r\nafter=4\r\n";
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    skintest::TempFolder temp;
    const CString path = temp.Path(L"blanks.ini");
    ASSERT_TRUE(skintest::WriteFile(path, bytes));
    const CIniReader reader(path);
    auto value = [&](const std::wstring& section, const std::wstring& key) {
        CString out;
        reader.GetString(out, section.c_str(), key.c_str(), L"<default>");
        return std::wstring(out.GetString(), static_cast<size_t>(out.GetLength()));
    };

    std::vector<std::wstring> keys;
    for (const SBlank& b : blanks) {
        const std::wstring c(1, b.c);
        SCOPED_TRACE(N(name(L"blank ", b.c).c_str()));
        if (b.trimmed) {
            EXPECT_EQ(L"v", value(L"Blanks", name(L"k", b.c)));
            EXPECT_EQ(L"v", value(L"Blanks", c + name(L"k", b.c) + c));  // the name asked for is trimmed too
            EXPECT_EQ(L"", value(L"Blanks", name(L"only", b.c)));
            keys.push_back(name(L"k", b.c));
        } else {
            EXPECT_EQ(L"<default>", value(L"Blanks", name(L"k", b.c)));
            EXPECT_EQ(c + L"v" + c, value(L"Blanks", c + name(L"k", b.c) + c));
            EXPECT_EQ(c + c + c, value(L"Blanks", name(L"only", b.c)));
            keys.push_back(c + name(L"k", b.c) + c);
        }
        keys.push_back(name(L"only", b.c));
        // Blanks alone are no value: the default; spaces kept are no number: 0.
        EXPECT_EQ(b.trimmed ? -5 : 0, reader.GetInt(L"Blanks", name(L"only", b.c).c_str(), -5));
    }
    std::vector<CString> listed;
    ASSERT_TRUE(reader.GetSectionKeys(L"Blanks", listed));
    ASSERT_EQ(keys.size(), listed.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(N(keys[i].c_str()), N(listed[i])) << i;

    struct SAnswer {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    const SAnswer answers[] = {
        {L"\u3000Wide\u00A0", L"in", L"wide"},
        {L"Wide", L"in", L"<default>"},
        {L"\n Wide\r", L"in", L"<default>"},
        {L"Nul", L"ab", L"nulname"},
        {L"Nul", L"cd", L"<default>"},
        {L"Nul", L"value", L"x"},
        {L"Nul", L"se", L"2"},
        {L"Nul", L"c", L"<default>"},
        {L"Nul", L"q1", L"\"x"},  // the NUL first, then the quotes (which no longer match)
        {L"Nul", L"q2", L"'a"},
        {L"Nul", L"spaced", L"<default>"},  // "spaced \t" once trimmed: the name asked for loses its blanks
        {L"Nul", L"spaced \t", L"<default>"},
        {L"Sec", L"in", L"<default>"},  // " Sec \0x]" is "Sec " once trimmed
        {L"Sec ", L"in", L"<default>"},
        {L"Tab", L"in", L"2"},  // "\tTab\0 " is "Tab" once trimmed
        {L"Lead", L"", L"lead"},
        {L"Lead", L"after", L"4"},
    };
    for (const SAnswer& a : answers)
        EXPECT_EQ(N(a.value), N(value(a.section, a.key).c_str())) << N(a.section) << " " << N(a.key);
    ASSERT_TRUE(reader.GetSectionKeys(L"Nul", listed));
    EXPECT_EQ("ab|value|se|q1|q2|spaced \t|", Joined(listed));
    // A section whose first name is empty lists no names.
    EXPECT_FALSE(reader.GetSectionKeys(L"Lead", listed));
}

// A skin replaced by a copy that kept its source's time: the same size, the same
// last write time, other contents. Readers made afterwards answer what the file
// says now, strings and numbers alike; one made before answers for the file as
// it was, numbers included.
TEST(SkinIniCache, AFileReplacedAtTheSameSizeAndTimeIsReadAnew) {
    skintest::TempFolder temp;
    const CString path = temp.Path(L"skin.ini");
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=BBBB.bmp\r\nButtonAlpha=1\r\n"));
    const FILETIME written = skintest::WriteTimeOf(path);
    const CIniReader before(path);
    CString value;
    before.GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"BBBB.bmp"), value);

    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=CCCC.bmp\r\nButtonAlpha=0\r\n"));
    skintest::SetWriteTime(path, written);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);  // the profile functions' own cache
    ASSERT_EQ(CString(L"CCCC.bmp"), Profile(path, L"Dialog", L"Main", L""));
    const CIniReader after(path);
    after.GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"CCCC.bmp"), value);
    EXPECT_EQ(0, after.GetInt(L"Dialog", L"ButtonAlpha", 5));

    before.GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"BBBB.bmp"), value);
    EXPECT_EQ(1, before.GetInt(L"Dialog", L"ButtonAlpha", 5)) << "numbers from the file the strings came from";

    // Back to the first contents at the same time: those again.
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=BBBB.bmp\r\nButtonAlpha=1\r\n"));
    skintest::SetWriteTime(path, written);
    CIniReader(path).GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"BBBB.bmp"), value);
    FreeSkinIniCache();
}

TEST(SkinIniCache, ReadersOfAnUnchangedFileShareOneParseAndAChangedFileIsReadAnew) {
    skintest::TempFolder temp;
    const CString path = temp.Path(L"skin.ini");
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=Main.bmp\r\n"));
    const int parses = SkinIniParseCount();
    CString value;
    CIniReader(path).GetString(value, L"Dialog", L"Main");
    CString lower = path;
    lower.MakeLower();
    CIniReader(lower).GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"Main.bmp"), value);
    EXPECT_EQ(parses + 1, SkinIniParseCount());

    // Rewritten at the same size: its time tells.
    const CIniReader before(path);
    const FILETIME written = skintest::WriteTimeOf(path);
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=Next.bmp\r\n"));
    skintest::SetWriteTime(path, skintest::SecondsAfter(written, 20));
    CIniReader(path).GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"Next.bmp"), value);
    EXPECT_EQ(parses + 2, SkinIniParseCount());
    before.GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"Main.bmp"), value) << "a reader keeps the file as it was when it was made";

    // Another size; then gone.
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=Longer name.bmp\r\n"));
    CIniReader(path).GetString(value, L"Dialog", L"Main");
    EXPECT_EQ(CString(L"Longer name.bmp"), value);
    DeleteFileW(path);
    CIniReader(path).GetString(value, L"Dialog", L"Main", L"none");
    EXPECT_EQ(CString(L"none"), value);
    FreeSkinIniCache();
}

}  // namespace
