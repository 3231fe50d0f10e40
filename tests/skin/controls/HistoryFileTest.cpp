// The combo boxes' input history file: order, limits, duplicates, code page 936,
// and corrupt, truncated and empty files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "skin/controls/HistoryFile.h"
#include "tests/skin/SkinTestUtil.h"

using namespace nsSkin;

namespace {

std::string ReadBytes(const CString& path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

std::vector<std::string> Narrow(const std::vector<CString>& entries) {
    std::vector<std::string> out;
    for (const CString& e : entries) out.push_back(CStringToCodePage(e, CP_UTF8).GetString());
    return out;
}

class HistoryFileTest : public ::testing::Test {
protected:
    skintest::TempFolder temp;
    CString path = temp.Path(L"config\\HistroyRecord.bin");
    void Write(const std::string& bytes) {
        CreateDirectoryW(temp.Path(L"config"), nullptr);
        ASSERT_TRUE(skintest::WriteFile(path, bytes));
    }
};

TEST_F(HistoryFileTest, KeepsTheLastTenLinesNewestFirstAndWritesThemBackInFileOrder) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "entry" + std::to_string(i) + "\r\n";
    Write(text);
    std::vector<CString> entries{L"stale"};
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    ASSERT_EQ(10u, entries.size());
    EXPECT_STREQ(L"entry12", entries.front().GetString());
    EXPECT_STREQ(L"entry3", entries.back().GetString());
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    std::string expected;
    for (int i = 3; i <= 12; ++i) expected += "entry" + std::to_string(i) + "\r\n";
    EXPECT_EQ(expected, ReadBytes(path));
}

TEST_F(HistoryFileTest, DuplicatesIgnoringCaseKeepTheLaterLine) {
    Write("alpha\r\nBeta\r\n\r\nALPHA\nlast");  // empty lines skipped, LF-only and no final line end read
    std::vector<CString> entries;
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"last", "ALPHA", "Beta"}), Narrow(entries));
}

TEST_F(HistoryFileTest, RoundTripsChineseTextThroughCodePage936) {
    std::vector<CString> entries{L"\x4E2D\x6587", L"caf\x00E9"};  // "中文", "café"
    ASSERT_TRUE(WriteHistoryFile(path, entries));  // also makes the config folder
    EXPECT_EQ(std::string("caf") + CStringToCodePage(L"\x00E9", 936).GetString() + "\r\n\xD6\xD0\xCE\xC4\r\n",
              ReadBytes(path));
    std::vector<CString> back;
    ASSERT_TRUE(ReadHistoryFile(path, back));
    ASSERT_EQ(2u, back.size());
    EXPECT_STREQ(L"\x4E2D\x6587", back[0].GetString());
}

TEST_F(HistoryFileTest, DamagedLinesAreLeftOutAndTheRestKept) {
    Write(std::string("one\r\ntwo\r\n") + "bad\x81\x20line\r\nthree\r\n");
    std::vector<CString> entries;
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"three", "two", "one"}), Narrow(entries));
    AddHistoryEntry(entries, L"new");
    ASSERT_TRUE(WriteHistoryFile(path, entries));
    EXPECT_EQ("one\r\ntwo\r\nthree\r\nnew\r\n", ReadBytes(path));

    Write(std::string("x\r\n\0\0\0garbage\r\ny\r\n", 17));
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"y", "x"}), Narrow(entries));
    Write("ok\r\n\xD6");  // cut inside a two-byte character
    ASSERT_TRUE(ReadHistoryFile(path, entries));
    EXPECT_EQ((std::vector<std::string>{"ok"}), Narrow(entries));
}

TEST_F(HistoryFileTest, EmptyAndMissingFiles) {
    Write("");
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
    for (int i = 0; i < 10; ++i) entries.push_back(CString(L"e") + CString(std::wstring(1, wchar_t(L'0' + i))));
    AddHistoryEntry(entries, L"fresh");
    ASSERT_EQ(10u, entries.size());
    EXPECT_STREQ(L"fresh", entries.front().GetString());
    EXPECT_STREQ(L"e8", entries.back().GetString());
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
    const std::string seeds[] = {
        "one\r\ntwo\r\nthree\r\n",
        "\xD6\xD0\xCE\xC4\r\n\xCA\xD3\xC6\xB5\xB1\xE0\xBC\xAD\r\nAlpha\r\nalpha\r\n",
        "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\n",
        std::string("x\r\n\0y\r\n\x81\r\n", 10),
        "",
    };
    const char* const pieces[] = {"\r\n", "\n", "\r", "<nul>", "\x81", "\xFF", "\xD6", "\xD6\xD0",
                                  "\x80", "entry", "ENTRY", " ", "\t"};
    std::mt19937 rng(20);
    int files = 0, entries = 0, most = 0, markersKept = 0, markers = 0;
    const DWORD started = GetTickCount();
    for (int run = 0; run < 10000; ++run) {
        std::string bytes = seeds[rng() % (sizeof(seeds) / sizeof(seeds[0]))];
        const int edits = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < edits; ++i) {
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
            default: bytes.resize(at); break;
            }
        }
        const bool marked = rng() % 2 == 0;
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
            ASSERT_EQ(static_cast<int>(wcslen(read[i])), read[i].GetLength()) << run;
            for (size_t j = 0; j < i; ++j) ASSERT_NE(0, read[i].CompareNoCase(read[j])) << run;
        }
        if (marked) {
            ++markers;
            ASSERT_FALSE(read.empty()) << run;
            if (read.front() == CString(L"zz-marker-zz")) ++markersKept;
        }
    }
    EXPECT_EQ(markers, markersKept);
    printf("history fuzz: %d files in %lu ms, %d entries read, at most %d in one file, %d/%d lines after the "
           "damage kept\n",
           files, static_cast<unsigned long>(GetTickCount() - started), entries, most, markersKept, markers);
}

TEST(HistoryFilePath, LiesInTheConfigFolderBesideTheProgram) {
    EXPECT_STREQ((testing_support::BinFolder() + L"config\\HistroyRecord.bin").GetString(), HistoryFilePath().GetString());
}

}  // namespace
