// The history file of editable combo boxes: what is read from the bytes on
// disk, what is written back, and how a damaged file is treated.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/HistoryFile.h"
#include "tests/skin/SkinTestUtil.h"

namespace {

using nsSkin::CBitmapComboBox;

// Checks the history file byte by byte in both directions. WriteBytes puts exact bytes on disk, a
// combo or the history functions read them or write them back, and ComboItems or ReadBytes turns
// the result into something to compare. The order is reversed on the way: the file runs from
// oldest to newest, while the combo and the entry vectors start with the newest. Text on disk is
// in code page 936, and the expected items are in UTF-8.
std::string ReadBytes(const CString& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const CString& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT leaves only this helper, and the calling test goes on; it is allowed here
    // because the function returns void.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> ComboItems(const CBitmapComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        out.push_back(CStringToCodePage(text, CP_UTF8).GetString());
    }
    return out;
}

// "中文" and "视频编辑" in code page 936.
const std::string kChinese1 = "\xD6\xD0\xCE\xC4";
const std::string kChinese2 = "\xCA\xD3\xC6\xB5\xB1\xE0\xBC\xAD";

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> items;  // newest first, UTF-8
};

class HistoryReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HistoryReadTest, ItemsFromTheFileBytes) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, GetParam().bytes);
    CBitmapComboBox combo;
    EXPECT_TRUE(combo.ReadHistory(path));
    EXPECT_EQ(ComboItems(combo), GetParam().items);
    // Loading fills the list but selects nothing.
    EXPECT_EQ(combo.GetCurSel(), -1);
}

// Both ends are included: Lines(3, 12) gives ten lines, entry3 to entry12.
std::string Lines(int first, int last) {
    std::string bytes;
    for (int i = first; i <= last; ++i) bytes += "entry" + std::to_string(i) + "\r\n";
    return bytes;
}

// At most ten distinct entries are kept, and a repeated one counts at its later place: entry1 to
// entry10 followed by entry1 and ENTRY2 still gives ten, with ENTRY2 first. A line that is not
// valid in code page 936 is dropped alone, such as a lead byte 0x81 followed by the line end, or a
// character cut in half at the end of the file. Strings with a NUL byte need their length given,
// here 5 + 6 + 7 = 18 bytes, since the constructor would otherwise stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryReadTest,
    ::testing::Values(
        ReadCase{"TwelveKeepTheLastTen", Lines(1, 12),
                 {"entry12", "entry11", "entry10", "entry9", "entry8", "entry7", "entry6", "entry5", "entry4",
                  "entry3"}},
        ReadCase{"LastLineWithoutLineEnd", "one\r\ntwo", {"two", "one"}},
        ReadCase{"BareLineFeeds", "one\ntwo\n", {"two", "one"}},
        ReadCase{"EmptyLinesLeftOut", "\r\none\r\n\r\n\r\ntwo\r\n", {"two", "one"}},
        ReadCase{"DuplicatesIgnoringCaseKeepTheLater", "Alpha\r\nbeta\r\nALPHA\r\nBeta\r\ngamma\r\n",
                 {"gamma", "Beta", "ALPHA"}},
        ReadCase{"DuplicatesDoNotCountTowardsTen", Lines(1, 10) + "entry1\r\nENTRY2\r\n",
                 {"ENTRY2", "entry1", "entry10", "entry9", "entry8", "entry7", "entry6", "entry5", "entry4",
                  "entry3"}},
        ReadCase{"ChineseText", kChinese1 + "\r\n" + kChinese2 + "\r\n",
                 {"\xE8\xA7\x86\xE9\xA2\x91\xE7\xBC\x96\xE8\xBE\x91", "\xE4\xB8\xAD\xE6\x96\x87"}},
        ReadCase{"EmptyFile", "", {}},
        ReadCase{"SkipsTheLineWithANulByte", std::string("one\r\ntw\0o\r\nthree\r\n", 18), {"three", "one"}},
        ReadCase{"SkipsInvalidText", "one\r\ntwo\r\nbad\x81\r\nfour\r\n", {"four", "two", "one"}},
        ReadCase{"TruncatedInsideACharacter", "one\r\n" + kChinese1.substr(0, 3), {"one"}},
        ReadCase{"BinaryGarbage", std::string("\xFF\xFE\x00\x01garbage", 11), {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(HistoryFileTest, MissingFileLeavesTheComboEmpty) {
    skintest::TempFolder folder;
    CBitmapComboBox combo;
    // This item shows that a failed read still empties the combo rather than leaving old entries
    // in it.
    combo.AddString(L"stale");
    EXPECT_FALSE(combo.ReadHistory(folder.Path(L"none.bin")));
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_FALSE(combo.ReadHistory(nullptr));
    EXPECT_FALSE(combo.WriteHistory(nullptr));
}

TEST(HistoryFileTest, WritingBackListsTheEntriesInFileOrder) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, Lines(1, 12));
    {
        CBitmapComboBox combo;
        ASSERT_TRUE(combo.ReadHistory(path));
        ASSERT_TRUE(combo.WriteHistory(path));
    }
    // Reading keeps the last ten of the twelve lines, newest first, and writing reverses them
    // again, so entry3 to entry12 return in their old order.
    EXPECT_EQ(ReadBytes(path), Lines(3, 12));
}

TEST(HistoryFileTest, ChineseTextWritesTheSameCodePageBytes) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    // The vector starts with the newest entry, so its second element becomes the first line of the
    // file.
    std::vector<CString> entries = {CStringFromCodePage(kChinese2.c_str(), 936),
                                    CStringFromCodePage(kChinese1.c_str(), 936)};
    ASSERT_TRUE(nsSkin::WriteHistoryFile(path, entries));
    EXPECT_EQ(ReadBytes(path), kChinese1 + "\r\n" + kChinese2 + "\r\n");
    // A further read and write must leave the bytes as they are, which shows that the conversion
    // loses nothing in either direction.
    CBitmapComboBox again;
    ASSERT_TRUE(again.ReadHistory(path));
    ASSERT_TRUE(again.WriteHistory(path));
    EXPECT_EQ(ReadBytes(path), kChinese1 + "\r\n" + kChinese2 + "\r\n");
}

TEST(HistoryFileTest, DamagedFileIsRewrittenWhole) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    // The third line is invalid because 0x20 cannot follow the lead byte 0x81, and the NUL bytes
    // form a last line without an end. Both vanish on rewriting, while "lost", which stands after
    // the damage, survives.
    static const char damaged[] = "one\r\ntwo\r\n\x81\x20\r\nlost\r\n\0\0\0";
    // The size less one drops the literal's own terminator but keeps the three NUL bytes written
    // out in it.
    WriteBytes(path, std::string(damaged, sizeof(damaged) - 1));
    CBitmapComboBox combo;
    ASSERT_TRUE(combo.ReadHistory(path));
    ASSERT_TRUE(combo.WriteHistory(path));
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\nlost\r\n");
}

TEST(HistoryFileTest, WritingMakesTheFolderAndKeepsLinesWhole) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"config\\HistroyRecord.bin");
    // A line break inside an entry would split it in two on the next read. Carriage return and
    // line feed each become a space, hence the two spaces in "new  line".
    std::vector<CString> entries = {L"new\r\nline", L"old"};
    ASSERT_TRUE(nsSkin::WriteHistoryFile(path, entries));
    EXPECT_EQ(ReadBytes(path), "old\r\nnew  line\r\n");
    // No temporary file may stay behind next to the history after a successful write.
    EXPECT_EQ(GetFileAttributesW(path + L".tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST(HistoryFileTest, PathLiesInTheExecutablesConfigFolder) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CString expected(exe);
    // The + 1 keeps the backslash, so the folder name can be appended directly.
    expected = expected.Left(expected.ReverseFind(L'\\') + 1) + L"config\\HistroyRecord.bin";
    EXPECT_EQ(nsSkin::HistoryFilePath(), expected);
}

TEST(HistoryFileTest, ReadingNeverChangesTheProcessLocale) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, kChinese1 + "\r\n");
    // With a null argument setlocale only asks for the current locale. The answer is copied into a
    // string because a later call may overwrite the buffer it points to.
    const std::string before = setlocale(LC_ALL, nullptr);
    CBitmapComboBox combo;
    ASSERT_TRUE(combo.ReadHistory(path));
    EXPECT_EQ(before, setlocale(LC_ALL, nullptr));
}

}  // namespace
