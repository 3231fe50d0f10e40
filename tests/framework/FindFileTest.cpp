#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/FindFile.h"
#include "framework/String.h"

namespace {

// A folder of this test's own under the temporary folder, with two files and a
// folder in it.
class FindFileTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        m_folder.Format(L"%szelvio-find-%lu\\", temp, GetCurrentProcessId());
        CreateDirectoryW(m_folder, nullptr);
        CreateDirectoryW(m_folder + L"sub", nullptr);
        for (const wchar_t* name : {L"a.jpg", L"b.txt"}) {
            HANDLE file = CreateFileW(m_folder + name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file);
            CloseHandle(file);
        }
    }
    void TearDown() override {
        DeleteFileW(m_folder + L"a.jpg");
        DeleteFileW(m_folder + L"b.txt");
        RemoveDirectoryW(m_folder + L"sub");
        RemoveDirectoryW(m_folder);
    }

    // The entries a walk over pattern gives, sorted, "/" after a folder's name.
    std::vector<std::wstring> Walk(const wchar_t* pattern) {
        std::vector<std::wstring> names;
        for (CFindFile find(m_folder + pattern); find.Found(); find.Next())
            names.push_back(std::wstring(find.Data().cFileName) + (find.IsFolder() ? L"/" : L""));
        std::sort(names.begin(), names.end());
        return names;
    }

    CString m_folder;
};

TEST_F(FindFileTest, WalksEachMatchingEntryOnce) {
    EXPECT_EQ((std::vector<std::wstring>{L"../", L"./", L"a.jpg", L"b.txt", L"sub/"}), Walk(L"*"));
    EXPECT_EQ((std::vector<std::wstring>{L"a.jpg"}), Walk(L"*.jpg"));
    EXPECT_TRUE(Walk(L"*.png").empty());
    EXPECT_TRUE(Walk(L"no such folder\\*").empty());
}

}  // namespace
