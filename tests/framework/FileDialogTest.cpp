// The file dialog as tests answer it: what the hook is shown, and how its answer
// comes back through the dialog's rules and result.
#include <gtest/gtest.h>

#include <vector>

#include "framework/FileDialog.h"

namespace {

// Data goes both ways here. A test fills result and chosen before DoModal, and the hook writes the
// other fields for the test to read afterwards. A test that sets nothing gets a cancelled dialog.
struct Answer {
    INT_PTR result = IDCANCEL;
    std::vector<CString> chosen;
    int asked = 0;
    bool open = false;
    DWORD flags = 0;
    CString filter, title, folder;
};
Answer g_answer;

// The hook takes no context argument, so it reaches the test through g_answer. It copies what the
// dialog reports about itself and then hands over the prepared files and result.
INT_PTR AnswerHook(const CFileDialog& dialog, std::vector<CString>* chosen) {
    ++g_answer.asked;
    g_answer.open = dialog.IsOpenDialog();
    g_answer.flags = dialog.GetFlags();
    g_answer.filter = dialog.GetFilter();
    g_answer.title = dialog.GetTitle();
    g_answer.folder = dialog.GetInitialFolder();
    *chosen = g_answer.chosen;
    return g_answer.result;
}

class FileDialogHook : public ::testing::Test {
protected:
    // Resetting g_answer comes first, since it is global and would otherwise carry one test's
    // answer into the next.
    void SetUp() override {
        g_answer = Answer();
        CFileDialog::SetHook(AnswerHook);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so the format adds none. The process id
        // keeps two runs at the same time out of each other's folder.
        m_folder.Format(L"%sfiledialog-%lu", temp, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);
        for (const wchar_t* name : {L"a.srt", L"b.srt"}) {
            HANDLE file = ::CreateFileW(Path(name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(file);
        }
    }
    // RemoveDirectoryW works only on an empty folder, so both files have to go first.
    void TearDown() override {
        CFileDialog::SetHook(nullptr);
        ::DeleteFileW(Path(L"a.srt"));
        ::DeleteFileW(Path(L"b.srt"));
        ::RemoveDirectoryW(m_folder);
    }
    CString Path(const wchar_t* name) const { return m_folder + L"\\" + name; }

    CString m_folder;
};

TEST_F(FileDialogHook, TheHookSeesTheDialogAsItWasAskedFor) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       L"srt Subtitle Files(*.srt)|*.srt||");
    dialog.SetTitle(L"Pick one");
    dialog.SetInitialFolder(m_folder);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(1, g_answer.asked);
    EXPECT_TRUE(g_answer.open);
    // An exact comparison: a flag added by the dialog itself and shown by GetFlags would fail
    // here.
    EXPECT_EQ(static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST), g_answer.flags);
    EXPECT_STREQ(L"srt Subtitle Files(*.srt)|*.srt||", g_answer.filter);
    EXPECT_STREQ(L"Pick one", g_answer.title);
    EXPECT_EQ(m_folder, g_answer.folder);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
    EXPECT_TRUE(dialog.GetPathNames().empty());
}

TEST_F(FileDialogHook, OneChosenFileIsThePathName) {
    g_answer.result = IDOK;
    g_answer.chosen = {Path(L"a.srt")};
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, L"x|*.srt||");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(Path(L"a.srt"), dialog.GetPathName());
    EXPECT_EQ(std::vector<CString>{Path(L"a.srt")}, dialog.GetPathNames());
}

TEST_F(FileDialogHook, SeveralFilesGiveTheirFolderAsPathNameAndEachFullPath) {
    g_answer.result = IDOK;
    // Deliberately not in alphabetical order, because GetPathNames must keep the order of the
    // answer.
    g_answer.chosen = {Path(L"b.srt"), Path(L"a.srt")};
    CFileDialog dialog(TRUE, nullptr, nullptr, 0x81A06, L"x|*.*||");
    dialog.SetMaxFileChars(32768);
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(m_folder, dialog.GetPathName());
    EXPECT_EQ((std::vector<CString>{Path(L"b.srt"), Path(L"a.srt")}), dialog.GetPathNames());
    // Without multiple selection no person can choose two.
    CFileDialog single(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"x|*.*||");
    // g_answer still says IDOK with two files, so the cancel comes from the dialog and not from
    // the hook.
    EXPECT_EQ(IDCANCEL, single.DoModal());
}

// The hook answers IDOK for each row, which leaves the dialog's own checks as the source of an
// IDCANCEL.
TEST_F(FileDialogHook, TheDialogsRulesHoldForTheHooksAnswer) {
    struct Row {
        const char* what;
        DWORD flags;
        CString chosen;
        INT_PTR expected;
    } rows[] = {
        {"missing file that must exist", OFN_FILEMUSTEXIST, Path(L"missing.srt"), IDCANCEL},
        {"missing folder that must exist", OFN_PATHMUSTEXIST, m_folder + L"\\nowhere\\x.srt", IDCANCEL},
        {"a new name where nothing must exist", 0, Path(L"new.srt"), IDOK},
        {"an empty name", 0, CString(), IDCANCEL},
    };
    for (const Row& row : rows) {
        g_answer.result = IDOK;
        g_answer.chosen = {row.chosen};
        CFileDialog dialog(FALSE, L"srt", nullptr, row.flags, L"x|*.srt||");
        EXPECT_EQ(row.expected, dialog.DoModal()) << row.what;
        // A refused answer must not leak into the result: the path name stays empty.
        EXPECT_EQ(row.expected == IDOK ? row.chosen : CString(), dialog.GetPathName()) << row.what;
    }
}

TEST_F(FileDialogHook, AnAnswerLongerThanTheBufferIsRefused) {
    g_answer.result = IDOK;
    // The name alone has 260 + 20 = 280 characters. No flag asks for an existing file, so length
    // is the sole reason for a refusal.
    g_answer.chosen = {m_folder + L"\\" + CString(L'n', MAX_PATH + 20)};
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, L"x|*.*||");
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // The same dialog may be asked again once its buffer has grown, and the same answer then
    // passes.
    dialog.SetMaxFileChars(1024);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(g_answer.chosen.front(), dialog.GetPathName());
}

}  // namespace
