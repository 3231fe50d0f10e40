// The combo boxes' input history file: order, limits, duplicates, code page 936,
// corrupt, truncated and empty files, its place; and the history as an editable
// combo box reads and writes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/HistoryFile.h"
#include "tests/support/SkinTestUtil.h"
#include "tests/support/TestPaths.h"

using namespace nsSkin;

namespace {

// A file that can't be opened gives the text "<missing>", so a failed comparison tells it apart
// from an empty file, which gives an empty string.
std::string ReadBytes(const CString& path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

// UTF-8 strings let a whole list be compared in one check and print readably when it fails. The
// order of the entries is kept.
std::vector<std::string> Narrow(const std::vector<CString>& entries) {
    std::vector<std::string> out;
    for (const CString& e : entries) out.push_back(CStringToCodePage(e, CP_UTF8).GetString());
    return out;
}

class HistoryFileTest : public ::testing::Test {
protected:
    skintest::TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    CString path = temp.Path(L"config\\HistroyRecord.bin");
    void Write(const std::string& bytes) {
        // The result is ignored because a test may call Write more than once, and the folder then
        // exists already.
        CreateDirectoryW(temp.Path(L"config"), nullptr);
        ASSERT_TRUE(skintest::WriteFile(path, bytes));
    }
};

TEST_F(HistoryFileTest, KeepsTheLastTenLinesNewestFirstAndWritesThemBackInFileOrder) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "entry" + std::to_string(i) + "\r\n";
    Write(text);
    // The stale entry shows that reading replaces the vector's contents and does not append to
    // them.
    std::vector<CString> entries{L"stale"};
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    ASSERT_EQ(10u, entries.size());
    EXPECT_STREQ(L"entry12", entries.front().GetString());
    EXPECT_STREQ(L"entry3", entries.back().GetString());
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    // The vector runs from entry12 down to entry3, while the file has the oldest line first, so
    // writing has to turn the order round. entry1 and entry2 are gone from the file after this.
    std::string expected;
    for (int i = 3; i <= 12; ++i) expected += "entry" + std::to_string(i) + "\r\n";
    EXPECT_EQ(expected, ReadBytes(path));
}

TEST_F(HistoryFileTest, DuplicatesIgnoringCaseKeepTheLaterLine) {
    // Five lines are read: alpha, Beta, an empty one, ALPHA and last. ALPHA displaces alpha and
    // takes its own later place, so newest first the list is last, ALPHA, Beta.
    Write("alpha\r\nBeta\r\n\r\nALPHA\nlast");  // empty lines skipped, LF-only and no final line end read
    std::vector<CString> entries;
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"last", "ALPHA", "Beta"}), Narrow(entries));
}

TEST_F(HistoryFileTest, RoundTripsChineseTextThroughCodePage936) {
    std::vector<CString> entries{L"\x4E2D\x6587", L"caf\x00E9"};  // "中文", "café"
    ASSERT_TRUE(WriteHistoryFile(path, entries));  // also makes the config folder
    // The vector's first entry is the newest and so becomes the last line: the accented word comes
    // first in the file, the Chinese text second.
    EXPECT_EQ(std::string("caf") + CStringToCodePage(L"\x00E9", 936).GetString() + "\r\n\xD6\xD0\xCE\xC4\r\n",
              ReadBytes(path));
    std::vector<CString> back;
    ASSERT_TRUE(ReadHistoryFile(path, back));
    ASSERT_EQ(2u, back.size());
    EXPECT_STREQ(L"\x4E2D\x6587", back[0].GetString());
}

TEST_F(HistoryFileTest, DamagedLinesAreLeftOutAndTheRestKept) {
    // 0x81 opens a two-byte character in code page 936 and 0x20 can't be its second byte, so the
    // line has no valid text. It is dropped whole, not repaired.
    Write(std::string("one\r\ntwo\r\n") + "bad\x81\x20line\r\nthree\r\n");
    std::vector<CString> entries;
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"three", "two", "one"}), Narrow(entries));
    // The new entry goes to the front of the vector and so to the end of the file. The rewritten
    // file holds the surviving lines and no trace of the damaged one.
    AddHistoryEntry(entries, L"new");
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    EXPECT_EQ("one\r\ntwo\r\nthree\r\nnew\r\n", ReadBytes(path));

    // The explicit length carries the text past its NUL bytes, where a plain C string would end.
    // The line with the NULs is left out, its readable part included.
    Write(std::string("x\r\n\0\0\0garbage\r\ny\r\n", 17));
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"y", "x"}), Narrow(entries));
    Write("ok\r\n\xD6");  // cut inside a two-byte character
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"ok"}), Narrow(entries));
}

TEST_F(HistoryFileTest, EmptyAndMissingFiles) {
    Write("");
    // An empty file is a successful read with no entries, a missing one a failed read. Both must
    // clear what the vector held before.
    std::vector<CString> entries{L"old"};
    EXPECT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_TRUE(entries.empty());
    entries.push_back(L"old");
    EXPECT_FALSE(ReadHistoryFile(temp.Path(L"none.bin"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ReadHistoryFile(nullptr, entries));
    EXPECT_FALSE(WriteHistoryFile(nullptr, entries));
}

TEST_F(HistoryFileTest, AnEntryAddedToAFullListIsKeptAndSavedAtOnce) {
    std::vector<CString> entries;
    // Makes e0 to e9 with e0 as the newest. Adding "fresh" to these ten pushes out e9, the oldest,
    // which leaves e8 at the back.
    for (int i = 0; i < 10; ++i) entries.push_back(CString(L"e") + CString(std::wstring(1, wchar_t(L'0' + i))));
    AddHistoryEntry(entries, L"fresh");
    ASSERT_EQ(10u, entries.size());
    EXPECT_STREQ(L"fresh", entries.front().GetString());
    EXPECT_STREQ(L"e8", entries.back().GetString());
    // The list goes from fresh, e0 to e8 to E8, fresh, e0 to e7: still ten entries, and the new
    // spelling replaces the old one.
    AddHistoryEntry(entries, L"E8");  // an equal entry moves to the front
    EXPECT_STREQ(L"E8", entries.front().GetString());
    EXPECT_EQ(10u, entries.size());
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    std::vector<CString> back;
    ASSERT_TRUE(ReadHistoryFile(path, back));
    EXPECT_EQ(Narrow(entries), Narrow(back));
}

// Mutated history files: every read ends, with at most ten entries, none empty,
// none twice, none holding a line feed (a lone CR stays, as text mode reads it); a valid line written after the damage
// is still read, as the newest. Prints its figures.
TEST_F(HistoryFileTest, TenThousandMutatedFilesReadSafely) {
    // Starting points that already touch the rules: plain lines, two-byte characters with a
    // duplicate differing in case, thirteen lines against the limit of ten, NUL and invalid bytes,
    // and an empty file. The fourth needs its length of 10 because of the NUL inside it.
    const std::string seeds[] = {
        "one\r\ntwo\r\nthree\r\n",
        "\xD6\xD0\xCE\xC4\r\n\xCA\xD3\xC6\xB5\xB1\xE0\xBC\xAD\r\nAlpha\r\nalpha\r\n",
        "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\n",
        std::string("x\r\n\0y\r\n\x81\r\n", 10),
        "",
    };
    // The entry "<nul>", at index 3, is only a marker: a C string can't carry a NUL byte, so the
    // insertion below puts one in its place. Moving it in the table means changing that index too.
    const char* const pieces[] = {"\r\n", "\n", "\r", "<nul>", "\x81", "\xFF", "\xD6", "\xD6\xD0",
                                  "\x80", "entry", "ENTRY", " ", "\t"};
    // The fixed seed gives the same files each time, so the run number in a failure message is
    // enough to find the case again.
    std::mt19937 rng(20);
    int files = 0, entries = 0, most = 0, markersKept = 0, markers = 0;
    const DWORD started = GetTickCount();
    for (int run = 0; run < 10000; ++run) {
        std::string bytes = seeds[rng() % (sizeof(seeds) / sizeof(seeds[0]))];
        const int edits = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < edits; ++i) {
            // The position may equal the size, which lets an insertion append. Erasing there
            // removes nothing, but overwriting a byte needs the bounds check in its case.
            const size_t at = bytes.empty() ? 0 : rng() % (bytes.size() + 1);
            switch (rng() % 5) {
            case 0: {
                const size_t p = rng() % (sizeof(pieces) / sizeof(pieces[0]));
                bytes.insert(at, p == 3 ? std::string(1, '\0') : std::string(pieces[p]));
                break;
            }
            case 1: if (!bytes.empty()) bytes.erase(at, 1 + rng() % 8); break;
            case 2: if (at < bytes.size()) bytes[at] = static_cast<char>(rng() % 256); break;
            case 3: for (int n = static_cast<int>(rng() % 64); n > 0; --n) bytes.insert(at, 1, static_cast<char>(rng() % 256)); break;
            // Cuts the file off at the position, possibly inside a line or a two-byte character,
            // or down to nothing when it is 0.
            default: bytes.resize(at); break;
            }
        }
        const bool marked = rng() % 2 == 0;
        // The leading line end closes whatever damaged line came last, so the marker stands on a
        // line of its own.
        if (marked) bytes += "\r\nzz-marker-zz\r\n";
        Write(bytes);
        std::vector<CString> read{L"stale"};
        ASSERT_TRUE(ReadHistoryFile(path, read)) << run;
        ++files;
        entries += static_cast<int>(read.size());
        most = std::max(most, static_cast<int>(read.size()));
        ASSERT_LE(read.size(), kMaxHistoryEntries) << run;
        for (size_t i = 0; i < read.size(); ++i) {
            ASSERT_FALSE(read[i].IsEmpty()) << run;
            ASSERT_LT(read[i].Find(L'\n'), 0) << run;
            // wcslen stops at the first NUL, so the two lengths agree only if the entry has none
            // inside it.
            ASSERT_EQ(static_cast<int>(wcslen(read[i])), read[i].GetLength()) << run;
            for (size_t j = 0; j < i; ++j) ASSERT_NE(0, read[i].CompareNoCase(read[j])) << run;
        }
        if (marked) {
            ++markers;
            ASSERT_FALSE(read.empty()) << run;
            // The marker is the last line of the file and must therefore be the first entry.
            // Misses are counted rather than asserted here, so that the loop runs on and the
            // figures are printed; the comparison after the loop fails the test.
            if (read.front() == CString(L"zz-marker-zz")) ++markersKept;
        }
    }
    EXPECT_EQ(markers, markersKept);
    printf("history fuzz: %d files in %lu ms, %d entries read, at most %d in one file, %d/%d lines after the "
           "damage kept\n",
           files, static_cast<unsigned long>(GetTickCount() - started), entries, most, markersKept, markers);
}

TEST(HistoryFilePath, LiesInTheConfigFolderBesideTheProgram) {
    // The test programs run from the build's bin folder, as a host runs from its own.
    const CString path = HistoryFilePath();
    // Checks the fixed end of the path first, then the whole path against the folder the test
    // support reports.
    const CString tail = L"\\bin\\config\\HistroyRecord.bin";
    EXPECT_STREQ(tail.GetString(), path.Right(tail.GetLength()).GetString());
    EXPECT_STREQ((testing_support::BinFolder() + L"config\\HistroyRecord.bin").GetString(), path.GetString());
}

// ---- the history as an editable combo box reads and writes it ----

void WriteBytes(const CString& path, const std::string& bytes) {
    // Replaces an existing file but makes no folder, so the parent folder must exist before the
    // call.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Reads the items back through the combo box's own calls, index 0 first, which is the newest entry
// after a history read.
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
// The bytes are a std::string so that they can hold NULs.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> items;  // newest first, UTF-8
};

class ComboHistoryRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ComboHistoryRead, ItemsFromTheFileBytes) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, GetParam().bytes);
    CBitmapComboBox combo;
    EXPECT_TRUE(combo.ReadHistory(path));
    EXPECT_EQ(ComboItems(combo), GetParam().items);
    // Reading fills the list but selects nothing.
    EXPECT_EQ(combo.GetCurSel(), -1);
}

// Both ends are included, and the lowest number comes first, as the oldest line of the file.
std::string Lines(int first, int last) {
    std::string bytes;
    for (int i = first; i <= last; ++i) bytes += "entry" + std::to_string(i) + "\r\n";
    return bytes;
}

// In DuplicatesDoNotCountTowardsTen twelve lines hold ten different entries, so entry3 stays
// although it is the tenth from the end only once duplicates are merged. TruncatedInsideACharacter
// keeps three of four bytes: the first character is whole, yet the line is dropped. BinaryGarbage
// still counts as a successful read, with no items.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboHistoryRead,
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

TEST(ComboHistory, MissingFileLeavesTheComboEmpty) {
    skintest::TempFolder folder;
    CBitmapComboBox combo;
    // A failed read must empty the list too, or items from before would pass for history.
    combo.AddString(L"stale");
    EXPECT_FALSE(combo.ReadHistory(folder.Path(L"none.bin")));
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_FALSE(combo.ReadHistory(nullptr));
    EXPECT_FALSE(combo.WriteHistory(nullptr));
}

TEST(ComboHistory, WritingBackListsTheEntriesInFileOrder) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, Lines(1, 12));
    {
        // The inner block destroys the combo box before the bytes are compared, so the check
        // covers its destruction as well.
        CBitmapComboBox combo;
        ASSERT_TRUE(combo.ReadHistory(path));
        ASSERT_TRUE(combo.WriteHistory(path));
    }
    EXPECT_EQ(ReadBytes(path), Lines(3, 12));
}

TEST(ComboHistory, ChineseTextWritesTheSameCodePageBytes) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    // Newest first, so the second text is written as the last line. The combo box then turns the
    // order round once on reading and once on writing, which must give back the same bytes.
    std::vector<CString> entries = {CStringFromCodePage(kChinese2.c_str(), 936),
                                    CStringFromCodePage(kChinese1.c_str(), 936)};
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    EXPECT_EQ(ReadBytes(path), kChinese1 + "\r\n" + kChinese2 + "\r\n");
    CBitmapComboBox again;
    ASSERT_TRUE(again.ReadHistory(path));
    ASSERT_TRUE(again.WriteHistory(path));
    EXPECT_EQ(ReadBytes(path), kChinese1 + "\r\n" + kChinese2 + "\r\n");
}

TEST(ComboHistory, DamagedFileIsRewrittenWhole) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    // An array, so that sizeof counts the NULs at the end; the 1 taken off is the literal's own
    // terminator. The line "lost" comes after the invalid one and must survive, while the closing
    // NULs form a last line that is left out.
    static const char damaged[] = "one\r\ntwo\r\n\x81\x20\r\nlost\r\n\0\0\0";
    WriteBytes(path, std::string(damaged, sizeof(damaged) - 1));
    CBitmapComboBox combo;
    ASSERT_TRUE(combo.ReadHistory(path));
    ASSERT_TRUE(combo.WriteHistory(path));
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\nlost\r\n");
}

TEST(ComboHistory, WritingMakesTheFolderAndKeepsLinesWhole) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"config\\HistroyRecord.bin");
    // A line break inside an entry would split it in two at the next read. The CR and the LF each
    // become a space, hence the two spaces expected below.
    std::vector<CString> entries = {L"new\r\nline", L"old"};
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    EXPECT_EQ(ReadBytes(path), "old\r\nnew  line\r\n");
    // No file with the added .tmp ending may be left beside the history after a successful write.
    EXPECT_EQ(GetFileAttributesW(path + L".tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST(ComboHistory, ReadingNeverChangesTheProcessLocale) {
    skintest::TempFolder folder;
    const CString path = folder.Path(L"HistroyRecord.bin");
    WriteBytes(path, kChinese1 + "\r\n");
    // With a null second argument setlocale only reports the current locale. The result is copied
    // into a string because a later call may overwrite the buffer it points to.
    const std::string before = setlocale(LC_ALL, nullptr);
    CBitmapComboBox combo;
    ASSERT_TRUE(combo.ReadHistory(path));
    EXPECT_EQ(before, setlocale(LC_ALL, nullptr));
}

}  // namespace
