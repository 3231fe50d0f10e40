/*
 * Checks the wide and 8-bit string classes: building, formatting, comparing, slicing, direct
 * writes into the buffer and conversion through code pages, and then a separate comparison without
 * letter case. Several tests run one check over a table of rows. They share no objects, but the C
 * locale belongs to the whole process, so the test that changes it sets it to "C" at its end.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "framework/String.h"

namespace {

TEST(CString, NullConstructionAndAssignmentGiveEmpty) {
    CString a(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(a.IsEmpty());
    a = L"x";
    a = static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(0, a.GetLength());
    // The null pointer wins over the length, so no characters are read.
    CString b(static_cast<const wchar_t*>(nullptr), 5);
    EXPECT_TRUE(b.IsEmpty());
}

struct FormatCase { int h, m, s; const wchar_t* expected; };

// The 2 in %02d is a minimum width: 100 keeps its three digits, and -1 fills the width with its
// sign.
TEST(CString, FormatsClockTimes) {
    const FormatCase cases[] = {
        {0, 0, 0, L"00:00:00"}, {1, 2, 3, L"01:02:03"}, {12, 59, 59, L"12:59:59"},
        {100, 0, 5, L"100:00:05"}, {-1, 0, 0, L"-1:00:00"},
    };
    for (const auto& c : cases) {
        CString s;
        s.Format(L"%02d:%02d:%02d", c.h, c.m, c.s);
        EXPECT_STREQ(c.expected, s.GetString());
    }
}

TEST(CString, FormatTakesWideStringsForPercentS) {
    CString s;
    s.Format(L"%s - File %s", L"Clip", L"C:\\a b\\\x4E2D.avi");
    EXPECT_STREQ(L"Clip - File C:\\a b\\\x4E2D.avi", s.GetString());
    CString big;
    // Long enough to show that the result is not cut to a small fixed buffer.
    big.Format(L"%s", CString(L'x', 5000).GetString());
    EXPECT_EQ(5000, big.GetLength());
}

// Expected results are exactly -1, 0 or 1, not just a sign.
struct CompareCase { const wchar_t* a; const wchar_t* b; int noCase; int exact; };

TEST(CString, CompareNoCaseIgnoresTheCLocale) {
    const CompareCase cases[] = {
        {L"PlayProgress", L"playprogress", 0, -1},
        {L"Play", L"Stop", -1, -1},
        {L"stop", L"PLAY", 1, 1},
        {L"", L"", 0, 0},
        {L"abc", L"abcd", -1, -1},
        {L"\x00C4rger", L"\x00E4RGER", 0, -1},
    };
    const char* locales[] = {"C", "chinese-simplified", "German_Germany.1252"};
    // Letter case must fold the same way under each locale, as with the accented pair in the last
    // row.
    for (const char* locale : locales) {
        setlocale(LC_ALL, locale);
        for (const auto& c : cases) {
            EXPECT_EQ(c.noCase, CString(c.a).CompareNoCase(c.b)) << c.a << L" / " << c.b << " in " << locale;
            EXPECT_EQ(c.exact, CString(c.a).Compare(c.b)) << c.a;
        }
        // Null compares like an empty string, which sorts before "x".
        EXPECT_EQ(1, CString(L"x").CompareNoCase(nullptr));
    }
    setlocale(LC_ALL, "C");
}

// Positions count from 0 and a failed search gives -1, also when it starts past the end or looks
// for null. Slices clamp their arguments: a negative count gives an empty string and a count too
// large gives what there is.
TEST(CString, FindAndSlices) {
    CString s(L"player\\krovet.exe");
    EXPECT_EQ(6, s.Find(L'\\'));
    EXPECT_EQ(7, s.Find(L"krovet"));
    EXPECT_EQ(-1, s.Find(L"mplayer"));
    EXPECT_EQ(-1, s.Find(L'p', 100));
    EXPECT_EQ(-1, s.Find(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(13, s.ReverseFind(L'.'));
    EXPECT_STREQ(L"player", s.Left(6).GetString());
    EXPECT_STREQ(L"exe", s.Right(3).GetString());
    EXPECT_STREQ(L"krovet", s.Mid(7, 6).GetString());
    EXPECT_STREQ(L"krovet.exe", s.Mid(7).GetString());
    EXPECT_STREQ(L"", s.Left(-1).GetString());
    EXPECT_STREQ(s.GetString(), s.Right(99).GetString());
    EXPECT_STREQ(L"", s.Mid(99, 2).GetString());
}

TEST(CString, BufferWritesAndRelease) {
    CString s;
    wchar_t* buffer = s.GetBuffer(260);
    wcscpy(buffer, L"C:\\skins\\default\\");
    // With no argument the length is found from the terminator, so the text written must have one.
    s.ReleaseBuffer();
    EXPECT_STREQ(L"C:\\skins\\default\\", s.GetString());
    EXPECT_EQ(17, s.GetLength());
    s.GetBuffer(10);
    // An explicit length cuts the text there; the earlier content is still in the buffer.
    s.ReleaseBuffer(2);
    EXPECT_STREQ(L"C:", s.GetString());
}

TEST(CString, ConcatenationAndTrim) {
    CString s = CString(L"a") + L"b" + CString(L"c") + L'd';
    EXPECT_STREQ(L"abcd", s.GetString());
    CString t(L"  \t x y \r\n");
    EXPECT_STREQ(L"x y", t.Trim().GetString());
    CString r(L"a,,b,");
    // Replace returns how many it replaced, counting neighbouring commas separately.
    EXPECT_EQ(3, r.Replace(L",", L";"));
    EXPECT_STREQ(L"a;;b;", r.GetString());
}

struct CodePageCase { const wchar_t* wide; UINT codePage; const char* bytes; };

TEST(CString, EightBitRoundTrips) {
    const CodePageCase cases[] = {
        {L"\x4E2D\x6587 file.avi", 936, "\xD6\xD0\xCE\xC4 file.avi"},
        {L"plain", 936, "plain"},
        {L"", 936, ""},
        {L"caf\x00E9", CP_UTF8, "caf\xC3\xA9"},
        {L"\x89C6\x9891\x526A\x8F91", 936, "\xCA\xD3\xC6\xB5\xBC\xF4\xBC\xAD"},
    };
    // Each row is converted both ways, so its characters must exist in its code page or the way
    // back would lose them.
    for (const auto& c : cases) {
        CStringA bytes = CStringToCodePage(c.wide, c.codePage);
        EXPECT_STREQ(c.bytes, bytes.GetString());
        EXPECT_STREQ(c.wide, CStringFromCodePage(bytes, c.codePage).GetString());
    }
    EXPECT_TRUE(CStringFromCodePage(nullptr, 936).IsEmpty());
    EXPECT_TRUE(CStringToCodePage(nullptr, 936).IsEmpty());
}

TEST(CStringA, FormatsAndComparesEightBitText) {
    CStringA cmd;
    cmd.Format("seek %d 2\n", 42);
    EXPECT_STREQ("seek 42 2\n", cmd.GetString());
    EXPECT_EQ(0, CStringA("ANS_LENGTH").CompareNoCase("ans_length"));
    // A result of 0 means found at the very start, not missing.
    EXPECT_EQ(0, CStringA("ANS_LENGTH=12.5").Find("ANS_LENGTH="));
}

}  // namespace

// Null here equals nothing, not even another null, unlike CString, which treats it as empty.
TEST(EqualNoCase, OrdinalWithoutLetterCaseAndNullEqualsNothing) {
    EXPECT_TRUE(EqualNoCase(L"CropDialog", L"cropdialog"));
    EXPECT_TRUE(EqualNoCase(L"", L""));
    EXPECT_FALSE(EqualNoCase(L"Crop", L"CropDialog"));
    EXPECT_FALSE(EqualNoCase(nullptr, L""));
    EXPECT_FALSE(EqualNoCase(L"", nullptr));
    EXPECT_FALSE(EqualNoCase(nullptr, nullptr));
}
