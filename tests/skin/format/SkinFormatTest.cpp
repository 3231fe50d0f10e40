// Token syntax, rectangles, colours, the INI reader and the numbered-entry rules.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "skin/format/SkinFormat.h"
#include "tests/support/SkinTestUtil.h"

namespace {

// One row of the table: the tokens are popped one after another from the same text, and rest is
// what must remain after the last. Extra empty tokens at the end show that an exhausted text keeps
// giving empty strings.
struct TokenCase {
    const wchar_t* value;
    std::vector<const wchar_t*> tokens;  // popped in turn
    const wchar_t* rest;
};

TEST(PopToken, SplitsTrimsUnescapesAndUnquotes) {
    // Quotes are removed only when the token begins with one, and then just the outer pair, so
    // a"b" stays as it is. They do not protect a comma: in ",x the token is the lone quote, which
    // becomes empty. Only a backslash before a comma keeps it in the token; before other
    // characters the backslash is ordinary text.
    const TokenCase cases[] = {
        {L"a, b ,c", {L"a", L"b", L"c", L"", L""}, L""},
        {L"x\\,y,z", {L"x,y", L"z"}, L""},
        {L"x\\,y", {L"x,y"}, L""},
        {L",a", {L"", L"a"}, L""},
        {L"a,\"b c\",d", {L"a", L"b c"}, L"d"},
        {L"\"say \"hi\"\",x", {L"say \"hi\""}, L"x"},
        {L"a\"b\",c", {L"a\"b\""}, L"c"},
        {L"\",x", {L""}, L"x"},
        {L"\"\",x", {L""}, L"x"},
        {L"  spaced  ,   next  ", {L"spaced"}, L"next"},
        {L"a\\\\,b", {L"a\\,b"}, L""},  // the second backslash escapes the comma
        {L"\\,lead", {L",lead"}, L""},
        {L"back\\slash,x", {L"back\\slash"}, L"x"},
        {L"a,b\\,c,d", {L"a", L"b,c", L"d"}, L""},
        {L"", {L"", L""}, L""},
        {L"\t tab\t,x", {L"tab"}, L"x"},
    };
    for (const TokenCase& c : cases) {
        CString text = c.value;
        for (const wchar_t* expected : c.tokens) {
            // PopToken changes its argument, cutting off the token and the comma, so each pass
            // continues where the last one stopped.
            EXPECT_STREQ(expected, PopToken(text).GetString()) << "value: " << CStringToCodePage(c.value, CP_UTF8).GetString();
        }
        EXPECT_STREQ(c.rest, text.GetString());
    }
}

// This variant knows no escapes: the backslash stays in the token and the comma after it still
// splits. Blanks before a later token vanish because the rest is trimmed, while blanks before a
// comma stay, as in "c ".
TEST(PopCommaToken, KeepsTokenAsItStandsAndTrimsTheRest) {
    CString text = L" a , b\\,c ,  d";
    EXPECT_STREQ(L" a ", PopCommaToken(text).GetString());
    EXPECT_STREQ(L"b\\", PopCommaToken(text).GetString());
    EXPECT_STREQ(L"c ", PopCommaToken(text).GetString());
    EXPECT_STREQ(L"d", PopCommaToken(text).GetString());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(L"", PopCommaToken(text).GetString());
}

TEST(TokenToInt, ReadsLikeTheRuntime) {
    // Leading blanks and one sign are accepted, then digits up to the first other character, so
    // 0x10 stops at the x and gives 0. A blank after the sign leaves no digits, also 0, and values
    // out of range stop at the limits of int.
    const struct { const wchar_t* token; int value; } cases[] = {
        {L"42", 42}, {L"  -7", -7}, {L"+5", 5}, {L"12abc", 12}, {L"abc", 0}, {L"", 0},
        {L"- 3", 0}, {L"3.9", 3}, {L"0x10", 0}, {L"99999999999", INT_MAX}, {L"-99999999999", INT_MIN},
        {L"2147483647", INT_MAX}, {L"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, TokenToInt(c.token)) << c.value;
}

TEST(ParseRect, MakesRightAndBottomFromWidthAndHeight) {
    // The four numbers are left, top, width and height: 10,20,30,40 gives right 10 + 30 = 40 and
    // bottom 20 + 40 = 60. A part that is missing or not a number counts as 0, so 1,2 gives an
    // empty rectangle at that point. Text after the fourth number is left for the caller.
    const struct { const wchar_t* value; CRect rect; const wchar_t* rest; } cases[] = {
        {L"10,20,30,40", CRect(10, 20, 40, 60), L""},
        {L"10, 20 , 30,40,extra", CRect(10, 20, 40, 60), L"extra"},
        {L"1,2", CRect(1, 2, 1, 2), L""},
        {L"-5,x,10,7junk", CRect(-5, 0, 5, 7), L""},
        {L"", CRect(0, 0, 0, 0), L""},
    };
    for (const auto& c : cases) {
        CString text = c.value;
        CRect r;
        ParseRect(r, text);
        EXPECT_EQ(c.rect, r);
        EXPECT_STREQ(c.rest, text.GetString());
    }
}

TEST(ParseColor, KeepsLowEightBitsOfEachComponent) {
    // 300 is 0x12C, whose low byte is 44, and -1 becomes 255. Missing components are 0. A COLORREF
    // holds red in its lowest byte, so pure red is 0x0000FF.
    const struct { const wchar_t* value; COLORREF colour; } cases[] = {
        {L"255,0,0", 0x0000FF}, {L"300,0,0", RGB(44, 0, 0)}, {L"0,255,0", 0x00FF00},
        {L"1,2,3", RGB(1, 2, 3)}, {L"-1,0,0", RGB(255, 0, 0)}, {L"10", RGB(10, 0, 0)}, {L"", 0},
    };
    for (const auto& c : cases) {
        CString text = c.value;
        EXPECT_EQ(c.colour, ParseColor(text));
    }
}

TEST(GetSkinFolder, GivesFullFolderWithOneBackslash) {
    CString folder;
    GetSkinFolder(folder, L"C:\\skins\\default\\skin.ini");
    EXPECT_STREQ(L"C:\\skins\\default\\", folder.GetString());

    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    CString expected = current;
    // The current folder ends in a backslash only when it is the root of a drive, so one is added
    // just where it is missing.
    if (expected[expected.GetLength() - 1] != L'\\') expected += L"\\";
    GetSkinFolder(folder, L"skin.ini");
    EXPECT_STREQ((expected).GetString(), folder.GetString());
}

class IniReaderTest : public ::testing::Test {
protected:
    skintest::TempFolder temp;
    // Built from temp, which must therefore be declared before it.
    CString path = temp.Path(L"skin.ini");
};

TEST_F(IniReaderTest, ReadsValuesDefaultsAndKeysInFileOrder) {
    ASSERT_TRUE(skintest::WriteFile(path,
        "[Dlg]\r\nzeta=1\r\nMain= a.bmp \r\nNum=12junk\r\nalpha=\r\n[Other]\r\nx=y\r\n"));
    CIniReader ini(path);
    CString value;
    ini.GetString(value, L"Dlg", L"Main");
    EXPECT_STREQ(L"a.bmp", value.GetString());
    ini.GetString(value, L"Dlg", L"Missing", L"fallback");
    EXPECT_STREQ(L"fallback", value.GetString());
    ini.GetString(value, L"NoSection", L"Main");
    EXPECT_STREQ(L"", value.GetString());
    // A value with trailing junk is read up to the junk; the default of 5 is used only when the
    // key is missing.
    EXPECT_EQ(12, ini.GetInt(L"Dlg", L"Num", 5));
    EXPECT_EQ(5, ini.GetInt(L"Dlg", L"Missing", 5));

    // The old entry shows that the list is replaced, not added to. Keys come in file order, not
    // sorted, and alpha is listed although its value is empty.
    std::vector<CString> keys{L"stale"};
    ASSERT_TRUE(ini.GetSectionKeys(L"Dlg", keys));
    ASSERT_EQ(4u, keys.size());
    EXPECT_STREQ(L"zeta", keys[0].GetString());
    EXPECT_STREQ(L"Main", keys[1].GetString());
    EXPECT_STREQ(L"alpha", keys[3].GetString());
    // A section that is not there gives false and still clears the list.
    EXPECT_FALSE(ini.GetSectionKeys(L"Empty", keys));
    EXPECT_TRUE(keys.empty());
}

TEST_F(IniReaderTest, CutsLongValuesTo4095Characters) {
    std::string longValue(5000, 'v');
    ASSERT_TRUE(skintest::WriteFile(path, "[S]\r\nk=" + longValue + "\r\n"));
    CString value;
    CIniReader(path).GetString(value, L"S", L"k");
    // The rest is dropped silently: the caller gets no sign that the value was cut.
    EXPECT_EQ(4095, value.GetLength());
}

TEST_F(IniReaderTest, RelativePathIsResolvedAgainstCurrentFolderNotWindows) {
    ASSERT_TRUE(skintest::WriteFile(path, "[S]\r\nk=here\r\n"));
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(temp.Folder()));
    // The current folder is right only while the constructor runs and is put back before the value
    // is read, so the reader has to make its path absolute at once. The profile functions of
    // Windows would look for a bare file name in the Windows folder.
    CIniReader ini(L"skin.ini");
    SetCurrentDirectoryW(saved);
    CString value;
    ini.GetString(value, L"S", L"k");
    EXPECT_STREQ(L"here", value.GetString());
}

// Takes the reading rule as a function, so that both rules run through the same checks. Indexes
// start at 0 while the keys start at 1, and a visitor is never given an empty value.
std::vector<int> VisitedIndexes(void (*reader)(const CIniReader&, const wchar_t*, const NumberedEntryVisitor&),
                                const CIniReader& ini, const wchar_t* section) {
    std::vector<int> indexes;
    reader(ini, section, [&](int index, CString& value) {
        indexes.push_back(index);
        EXPECT_FALSE(value.IsEmpty());
    });
    return indexes;
}

TEST_F(IniReaderTest, NumberedEntriesFollowBothRules) {
    ASSERT_TRUE(skintest::WriteFile(path,
        "[Gap]\r\n1=a\r\n2=b\r\n4=d\r\n"
        "[Holes]\r\n1=a\r\n3=c\r\nname=x\r\n5=e\r\n"
        "[EmptyFirst]\r\n1=\r\n2=b\r\n"));
    CIniReader ini(path);
    // Key 3 is missing and ends the reading, so key 4 is not reached.
    EXPECT_EQ((std::vector<int>{0, 1}), VisitedIndexes(ReadNumberedUntilEmpty, ini, L"Gap"));
    // Three keys: 1 to 3 are tried, 3 is missing and skipped, 4 never read.
    EXPECT_EQ((std::vector<int>{0, 1}), VisitedIndexes(ReadNumberedByKeyCount, ini, L"Gap"));
    // Four keys (one not a number): 1 to 4 tried; 2 and 4 missing; 5 never read.
    EXPECT_EQ((std::vector<int>{0, 2}), VisitedIndexes(ReadNumberedByKeyCount, ini, L"Holes"));
    // An empty value ends the first rule at once. The second tries 1 and 2, as there are two keys,
    // skips the empty one and visits key 2 as index 1.
    EXPECT_EQ((std::vector<int>{}), VisitedIndexes(ReadNumberedUntilEmpty, ini, L"EmptyFirst"));
    EXPECT_EQ((std::vector<int>{1}), VisitedIndexes(ReadNumberedByKeyCount, ini, L"EmptyFirst"));
    EXPECT_EQ((std::vector<int>{}), VisitedIndexes(ReadNumberedByKeyCount, ini, L"Missing"));
}

}  // namespace
