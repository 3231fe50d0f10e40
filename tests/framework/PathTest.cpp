/*
 * Checks the path helpers against literal paths and against what Windows reports for the running
 * process. The pure helpers are called with fixed inputs, two of them from tables whose rows name
 * themselves in a failure, while the temporary folder and the module folder are compared with
 * values fetched at run time. Expected texts are built as CString, so a comparison is of
 * characters and not of pointers. The temporary folder test changes TMP and TEMP for the whole
 * process and puts them back before it ends.
 */
#include <gtest/gtest.h>

#include "framework/Path.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(Path, JoinPutsOneSeparatorBetween) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* joined;
    } const cases[] = {
        {L"C:\\a", L"skin.ini", L"C:\\a\\skin.ini"},
        {L"C:\\a\\", L"skin.ini", L"C:\\a\\skin.ini"},
        {L"C:/a/", L"skin.ini", L"C:/a/skin.ini"},
        {L"", L"skin.ini", L"skin.ini"},
        {L"C:\\m\\", L"skins\\default\\", L"C:\\m\\skins\\default\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.joined), JoinPath(c.folder, c.name)) << c.folder;
}

TEST(Path, FolderOfCutsAtTheLastSeparator) {
    EXPECT_EQ(CString(L"C:\\skins\\default\\"), FolderOf(L"C:\\skins\\default\\skin.ini", true));
    EXPECT_EQ(CString(L"C:\\skins\\default"), FolderOf(L"C:\\skins\\default\\skin.ini", false));
    EXPECT_EQ(CString(L"C:\\skins/default"), FolderOf(L"C:\\skins/default/skin.ini", false));
    EXPECT_EQ(CString(), FolderOf(L"skin.ini", true));
    EXPECT_EQ(CString(), FolderOf(L"", false));
}

TEST(Path, TemporaryFolderEndsInABackslashOrIsEmpty) {
    wchar_t system[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, system), 0u);
    const CString folder = TemporaryFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(L'\\', folder[folder.GetLength() - 1]);
    EXPECT_EQ(CString(system), folder);

    // A temporary folder too long for a path gives none.
    wchar_t tmp[MAX_PATH] = {}, temp[MAX_PATH] = {};
    const bool hadTmp = GetEnvironmentVariableW(L"TMP", tmp, MAX_PATH) > 0;
    const bool hadTemp = GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH) > 0;
    // 3 + 300 = 303 characters, over the 260 of MAX_PATH. It goes into both variables because
    // GetTempPathW reads TMP first and then TEMP.
    const CString tooLong = L"C:\\" + CString(L't', 300);
    SetEnvironmentVariableW(L"TMP", tooLong);
    SetEnvironmentVariableW(L"TEMP", tooLong);
    const CString none = TemporaryFolder();
    // Restored before the result is judged; a null value removes a variable that was not there
    // before, where an empty text might not.
    SetEnvironmentVariableW(L"TMP", hadTmp ? tmp : nullptr);
    SetEnvironmentVariableW(L"TEMP", hadTemp ? temp : nullptr);
    EXPECT_TRUE(none.IsEmpty()) << none.GetString();
}

TEST(Path, ModuleFolderKeepsOrDropsTheBackslash) {
    CString with = GetModuleFilePathFolder(nullptr, true);
    CString without = GetModuleFilePathFolder(nullptr, false);
    ASSERT_FALSE(without.IsEmpty());
    EXPECT_EQ(with.Compare(without + L"\\"), 0);
    EXPECT_EQ(with.CompareNoCase(testing_support::BinFolder()), 0);
}

TEST(Path, ExtendedLengthPathGivesLongPathsTheFormTheFileCallsTake) {
    const CString folders = CString(L'a', 150) + L"\\" + CString(L'b', 150);
    // 3 + 301 + 6 = 310 characters. Cut to 259 it still fits MAX_PATH with its terminating null
    // and stays as written; cut to 260 it no longer fits and gets the prefix.
    const CString whole = L"C:\\" + folders + L"\\s.srt";
    struct Case {
        const char* what;
        CString path, expected;
    } const cases[] = {
        {"a long path", whole, L"\\\\?\\" + whole},
        {"its separators and dots resolved", L"C:/" + CString(L'a', 150) + L"/x/../" + CString(L'b', 150) + L"/s.srt",
         L"\\\\?\\" + whole},
        {"a share", L"\\\\server\\share\\" + folders, L"\\\\?\\UNC\\server\\share\\" + folders},
        {"already in that form", L"\\\\?\\" + whole, L"\\\\?\\" + whole},
        {"one character short of MAX_PATH", whole.Left(MAX_PATH - 1), whole.Left(MAX_PATH - 1)},
        {"MAX_PATH characters", whole.Left(MAX_PATH), L"\\\\?\\" + whole.Left(MAX_PATH)},
        {"a short path as written", L"C:\\a\\..\\b.srt", L"C:\\a\\..\\b.srt"},
        {"nothing", CString(), CString()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, ExtendedLengthPath(c.path)) << c.what;
}

}  // namespace
