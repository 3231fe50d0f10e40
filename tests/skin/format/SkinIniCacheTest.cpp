// CIniReader's shared parse of a skin file: every answer the same as the
// private-profile functions give for the same file, one parse for every reader
// of an unchanged file, a rewritten file read anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/format/SkinFormat.h"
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
};

const wchar_t* const kSections[] = {L"Dialog", L"DIALOG", L" Dialog ", L"dialog/buttons", L"Spaced", L" Spaced ",
                                    L"Broken", L"[Broken", L"a]b", L"a", L"Last", L"Mac", L"Utf8", L"Ansi",
                                    L"Numbers", L"", L"Missing"};
const wchar_t* const kKeys[] = {L"Main", L"main", L" Main ", L"Over", L"Disabled", L"Single", L"Half", L"Only",
                                L"Empty", L"NoValue", L"", L"1", L"2", L"3", L";3", L"none", L"Later", L"Before",
                                L"key", L"InBroken", L"InAB", L"Tail", L"One", L"Two", L"Name", L"Missing"};
const wchar_t* const kDefaults[] = {L"", L"fallback  ", L"\"quoted default\"", L" "};

std::string N(const wchar_t* text) { return CStringToCodePage(CString(text), CP_UTF8).GetString(); }

std::string Joined(const std::vector<CString>& keys) {
    std::string text;
    for (const CString& key : keys) text += N(key) + "|";
    return text;
}

CString Profile(const CString& path, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
    std::vector<wchar_t> buffer(CIniReader::kValueChars, L'\0');
    GetPrivateProfileStringW(section, key, fallback, buffer.data(), CIniReader::kValueChars, path);
    return buffer.data();
}

std::vector<CString> ProfileKeys(const CString& path, const wchar_t* section) {
    std::wstring buffer(CIniReader::kSectionChars, L'\0');
    DWORD n = GetPrivateProfileStringW(section, nullptr, L"", &buffer[0], CIniReader::kSectionChars, path);
    std::vector<CString> keys;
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
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME written = {};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    ASSERT_TRUE(skintest::WriteFile(path, "[Dialog]\r\nMain=Next.bmp\r\n"));
    ULARGE_INTEGER later;
    later.LowPart = written.dwLowDateTime;
    later.HighPart = written.dwHighDateTime;
    later.QuadPart += 20ull * 10000000ull;
    written.dwLowDateTime = later.LowPart;
    written.dwHighDateTime = later.HighPart;
    file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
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
