// Merging end to end through the built module inside the host, with the real
// MediaInfo library, the real player and the host's snapshot service: three
// generated videos and one unreadable file, the list reordered, a preview
// played, a title and credits typed, files added through the real open-file
// dialog, the failed-files list read, the movie made, the item edited again and
// made once more after the host removed it meanwhile.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

#include "core/EditingRecords.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/dialogs/medialist/HostDialogs.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace testing_support;
using host_dialogs::OwnedWindow;

CString Media(LPCWSTR name) { return BinFolder() + L"media-e2e\\" + name; }

HWND ChildOfClass(HWND parent, LPCWSTR cls) {
    return FindWindowExW(parent, nullptr, cls, nullptr);
}

class MergeEndToEnd : public host_dialogs::CHostModuleTest {
protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        CString settings;
        settings.Format(L"%szelvio-merge-%lu.settings", folder, GetCurrentProcessId());
        DeleteFileW(settings);
        StartHost(settings);
        if (HasFatalFailure()) return;
        broken = Media(L"unreadable.avi");
        HANDLE file = CreateFileW(broken, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "no video in here", 16, &written, nullptr);
        CloseHandle(file);
    }
    void TearDown() override {
        StopHost();
        DeleteFileW(settingsPath);
        DeleteFileW(broken);
    }

    std::vector<SReceivedCommand> Closes() {
        std::vector<SReceivedCommand> closes;
        for (const SReceivedCommand& c : host->MainModule().ReceivedCommands())
            if (c.name == L"OnMergeDlgClose") closes.push_back(c);
        return closes;
    }
    static CString WindowText(HWND window) {
        wchar_t text[512] = {};
        GetWindowTextW(window, text, 512);
        return text;
    }

    CString broken;
};

TEST_F(MergeEndToEnd, FilesTitleAndCreditsBecomeAMergeItemOfTheRecord) {
    const CString clip = Media(L"clip.avi"), av = Media(L"av.mp4"), third = Media(L"vid\u00e9o \u00fc.mp4");
    const CString song = Media(L"sound.mp3");
    LPCWSTR files[] = {clip, av, third, broken};
    const CString folder = BinFolder() + L"media-e2e";
    host->Services().SetString(L"LastMergeOpenDir", folder, 0);
    ASSERT_EQ(S_OK, zelvio->ShowMergeDialog(files, 4, record));
    HWND dialog = OwnedWindow(main);
    ASSERT_NE(nullptr, dialog) << "the merge dialog opens beside the host";
    HWND list = FindControlAt(dialog, RECT{17, 49, 438, 262});
    HWND titleView = FindControlAt(dialog, RECT{16, 376, 440, 88});
    HWND playWnd = FindControlAt(dialog, RECT{472, 48, 216, 264});
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, titleView);
    ASSERT_NE(nullptr, playWnd);
    HWND titleEdit = FindControlAt(titleView, RECT{4, 36, 208, 48});
    HWND creditsEdit = FindControlAt(titleView, RECT{228, 36, 208, 48});
    ASSERT_NE(nullptr, titleEdit);
    ASSERT_NE(nullptr, creditsEdit);
    auto button = [&](LPCWSTR caption) { return [=] { return FindControlByCaption(dialog, caption); }; };

    std::vector<CString> failedRows;
    bool played = false;
    CDialogScript script;
    script.SetCloser([&] {
        if (HWND other = OwnedWindow(dialog)) PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
        else ClickSkinButton(FindControlByCaption(dialog, L"Cancel"));
    });
    script
        // The first item (clip.avi) is clicked: selected, and the preview's file.
        .Do("click the first item", [&] {
            PostMouse(list, WM_LBUTTONDOWN, 60, 50, MK_LBUTTON);
            PostMouse(list, WM_LBUTTONUP, 60, 50);
        })
        .Click("Move down", button(L"Move down"))
        .Click("play", [&] { return FindControlAt(playWnd, RECT{0, 168, 32, 32}); })
        .WaitUntil("the preview plays", [&] {
            const CString time = Text(L"MediaTime");
            played = played || (!time.IsEmpty() && time != L"00:00:00/00:00:00");
            return played;
        }, 30000)
        .Click("stop", [&] { return FindControlAt(playWnd, RECT{40, 168, 32, 32}); })
        .WaitUntil("the preview stopped", [&] { return Text(L"MediaTime") == L"00:00:00/00:00:00"; })
        .Do("type the title", [&] {
            PostMouse(titleEdit, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
            PostMouse(titleEdit, WM_LBUTTONUP, 10, 10);
            SetWindowTextW(titleEdit, L"Our summer\r\nin the hills");
        })
        .Do("type the credits", [&] {
            PostMouse(creditsEdit, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
            PostMouse(creditsEdit, WM_LBUTTONUP, 10, 10);
            SetWindowTextW(creditsEdit, L"Ann\r\nBen");
        })
        .WaitUntil("both boxes ticked", [&] {
            return exec->GetValue(L"IncludeTitle", 0) == 4 && exec->GetValue(L"IncludeCredits", 0) == 4;
        })
        .Click("Add files...", button(L"Add files..."))
        .WaitUntil("the open-file dialog", [&] {
            HWND open = OwnedWindow(dialog);
            if (!open || ChildOfClass(open, WC_LISTVIEWW)) return false;
            HWND name = GetDlgItem(open, 0x47C);  // the file-name box
            if (!name) name = GetDlgItem(open, 0x480);
            if (!name) return false;
            // Two names in the folder the dialog opens in (the setting below).
            const CString chosen = L"\"av.mp4\" \"sound.mp3\"";
            SetWindowTextW(name, chosen);
            PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(open, IDOK)));
            return true;
        })
        .WaitUntil("the failed-files list", [&] {
            HWND failed = OwnedWindow(dialog);
            HWND rows = failed ? ChildOfClass(failed, WC_LISTVIEWW) : nullptr;
            if (!rows) return false;
            const int count = static_cast<int>(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) failedRows.push_back(ListViewText(rows, i, 0) + L"|" + ListViewText(rows, i, 1));
            return ClickSkinButton(FindControlByCaption(failed, L"OK"));
        }, 30000)
        .WaitUntil("the failed-files list closed", [&] { return OwnedWindow(dialog) == nullptr; })
        .Click("Create", button(L"Create"))
        .WaitUntil("the item in the record", [&] { return record->m_items.size() == 1; });
    Play(script, 120000);
    ASSERT_TRUE(script.Finished()) << script.Report();

    EXPECT_TRUE(played);
    EXPECT_EQ((std::vector<CString>{L"unreadable.avi|Invalid media file", L"sound.mp3|Invalid media file"}),
              failedRows);
    const SMergeItem item = record->m_items[0];
    EXPECT_EQ((std::vector<CString>{av, clip, third, av}), item.m_files);
    EXPECT_EQ(CString(L"Our summer\r\nin the hills"), item.m_movie.m_strTitle);
    EXPECT_EQ(CString(L"Ann\r\nBen"), item.m_movie.m_strCredits);
    EXPECT_TRUE(item.m_movie.m_bHasVideo);
    EXPECT_FALSE(IsWindowVisible(dialog));
    ASSERT_EQ(1u, Closes().size());
    EXPECT_EQ(1, Closes()[0].param.m_value);
    EXPECT_EQ(-1, Closes()[0].param.m_data);

    // Edited again: its files, title and credits come back; made again, the host
    // hears the item's id.
    ASSERT_EQ(S_OK, zelvio->EditMergeItem(record, item.m_nId));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(CString(L"Our summer\r\nin the hills"), WindowText(titleEdit));
    EXPECT_EQ(CString(L"Ann\r\nBen"), WindowText(creditsEdit));
    CDialogScript again;
    again.Click("Create", button(L"Create")).WaitUntil("closed", [&] { return !IsWindowVisible(dialog); });
    Play(again, 20000);
    ASSERT_TRUE(again.Finished()) << again.Report();
    ASSERT_EQ(1u, record->m_items.size());
    EXPECT_EQ(item.m_files, record->m_items[0].m_files) << "the edited item kept its files";
    ASSERT_EQ(2u, Closes().size());
    EXPECT_EQ(item.m_nId, Closes()[1].param.m_data);

    // The host removes the item while the dialog is open: making the movie keeps
    // the list as a new item.
    ASSERT_EQ(S_OK, zelvio->EditMergeItem(record, item.m_nId));
    ASSERT_EQ(S_OK, zelvio->RemoveItem(item.m_nId, record));
    CDialogScript removed;
    removed.Click("Create", button(L"Create")).WaitUntil("closed", [&] { return !IsWindowVisible(dialog); });
    Play(removed, 20000);
    ASSERT_TRUE(removed.Finished()) << removed.Report();
    ASSERT_EQ(1u, record->m_items.size());
    EXPECT_NE(item.m_nId, record->m_items[0].m_nId);
    EXPECT_EQ(item.m_files, record->m_items[0].m_files);
    EXPECT_EQ(item.m_movie.m_strTitle, record->m_items[0].m_movie.m_strTitle);
    ASSERT_EQ(3u, Closes().size());
    EXPECT_EQ(1, Closes()[2].param.m_value);
    EXPECT_EQ(-1, Closes()[2].param.m_data);
}

}  // namespace
