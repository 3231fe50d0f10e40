// The slideshow end to end through the built module inside the host, in the
// default skin: four generated photos, two transitions ticked, music chosen
// through the real open-file dialog, the preview played to its end with its
// frame files made and deleted, the movie made, and the item edited again with
// the same transitions ticked.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

#include "core/EditingRecords.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/support/FramePixels.h"
#include "tests/dialogs/medialist/HostDialogs.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace testing_support;
using host_dialogs::OwnedWindow;


bool RowChecked(HWND list, int row) {
    return ((SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) >> 12) & 0xF) == 2;
}

class SlideshowEndToEnd : public host_dialogs::CHostModuleTest {
protected:
    void SetUp() override {
        temp = frame_pixels::NewTempFolder(L"slideshow-e2e");
        temporaryFolder.Set(temp);  // mm_tmp lands in a folder of this test's own
        for (int i = 0; i < 4; ++i) {
            CString path;
            path.Format(L"%s\\photo %d.bmp", temp.GetString(), i + 1);
            frame_pixels::WriteBmp(path, 320, 240, [i](int x, int y) {
                return frame_pixels::Rgb(60 * i + x / 4, 200 - y / 2, ((x / 20 + y / 20 + i) % 2) ? 220 : 90);
            });
            photos.push_back(path);
        }
        StartHost(temp + L"\\zelvio.settings");
    }
    void TearDown() override {
        StopHost();
        temporaryFolder.Restore();
    }

    int Frames() { return frame_pixels::CountFiles(temp + L"\\mm_tmp"); }

    testing_support::CTemporaryFolderAs temporaryFolder;
    CString temp;
    std::vector<CString> photos;
};

TEST_F(SlideshowEndToEnd, PhotosTransitionsAndMusicBecomeASlideshowItem) {
    const CString song = BinFolder() + L"media-e2e\\sound.mp3";
    std::vector<LPCWSTR> files;
    for (const CString& p : photos) files.push_back(p);
    ASSERT_EQ(S_OK, zelvio->ShowSlideshowDialog(files.data(), 4, record));
    HWND dialog = OwnedWindow(main);
    ASSERT_NE(nullptr, dialog) << "the slideshow dialog opens beside the host";
    HWND transitions = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(nullptr, transitions);
    ASSERT_EQ(12, static_cast<int>(SendMessageW(transitions, LVM_GETITEMCOUNT, 0, 0)));
    ListView_SetCheckState(transitions, 3, TRUE);
    ListView_SetCheckState(transitions, 9, TRUE);

    int lastProgress = 0, mostFrames = 0, progressSteps = 0;
    CString lastTime;
    CDialogScript script;
    script.SetCloser([&] {
        if (HWND other = OwnedWindow(dialog)) PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
        else ClickSkinButton(FindControlByCaption(dialog, L"Cancel"));
    });
    script.Click("the music box", [&] { return FindControlAt(dialog, RECT{16, 564, 16, 16}); })
        .WaitUntil("Browse... enabled", [&] { return exec->IsEnabled(L"BtnAddMusic") != FALSE; })
        .Click("Browse...", [&] { return FindControlByCaption(dialog, L"Browse..."); })
        .WaitUntil("the open-file dialog", [&] {
            HWND open = OwnedWindow(dialog);
            if (!open) return false;
            HWND name = GetDlgItem(open, 0x47C);
            if (!name) name = GetDlgItem(open, 0x480);
            if (!name) return false;
            SetWindowTextW(name, song);
            PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(open, IDOK)));
            return true;
        })
        .WaitUntil("the music path", [&] { return Text(L"EdtBkMusic").CompareNoCase(song) == 0; })
        .Click("play", [&] { return FindControlAt(dialog, RECT{584, 248, 32, 32}); })
        .WaitUntil("the preview runs", [&] { return exec->GetValue(L"PlayPhotos", 0) == 4; })
        .WaitUntil("the preview plays to its end", [&] {
            const int progress = static_cast<int>(exec->GetValue(L"PlayProgressSS", 0));
            if (progress > lastProgress) ++progressSteps;
            if (progress > 0) {
                lastProgress = progress;
                lastTime = Text(L"MediaTime");
            }
            mostFrames = std::max(mostFrames, Frames());
            return exec->GetValue(L"PlayPhotos", 0) == 0 && Text(L"MediaTime") == L"00:00:00/00:00:00";
        }, 60000)
        .Click("Create", [&] { return FindControlByCaption(dialog, L"Create"); })
        .WaitUntil("the item in the record", [&] { return record->m_items.size() == 1; });
    Play(script, 120000);
    ASSERT_TRUE(script.Finished()) << script.Report();

    // (72 + 24) x 4 - 24 frames: 360, 14 s.
    EXPECT_GE(lastProgress, 99);
    EXPECT_GT(progressSteps, 50) << "the progress advanced frame by frame";
    EXPECT_EQ(CString(L"/00:00:15"), lastTime.Right(9)) << lastTime.GetString();
    EXPECT_GE(_wtoi(lastTime.Mid(6, 2)), 13) << lastTime.GetString();
    EXPECT_GE(mostFrames, 24) << "the transitions' frames were on disk while they played";
    EXPECT_EQ(0, Frames()) << "and deleted after";
    const SMergeItem item = record->m_items[0];
    EXPECT_EQ(photos, item.m_files);
    EXPECT_EQ((std::vector<int>{3, 9}), item.m_movie.m_effects);
    EXPECT_FALSE(item.m_movie.m_bRandom);
    EXPECT_EQ(0, song.CompareNoCase(item.m_movie.m_strMusic));
    EXPECT_EQ(3000, item.m_movie.m_nPhotoTime);
    EXPECT_EQ(1000, item.m_movie.m_nTransitionTime);
    EXPECT_FALSE(item.m_movie.m_bHasVideo);
    EXPECT_FALSE(IsWindowVisible(dialog));

    // Edited again: the same transitions ticked, the music back.
    ASSERT_EQ(S_OK, zelvio->EditSlideshowItem(record, item.m_nId));
    EXPECT_TRUE(IsWindowVisible(dialog));
    for (int row = 0; row < 12; ++row) EXPECT_EQ(row == 3 || row == 9, RowChecked(transitions, row)) << row;
    EXPECT_EQ(4, exec->GetValue(L"ChkAddMusic", 0));
    EXPECT_EQ(0, song.CompareNoCase(Text(L"EdtBkMusic")));
    CDialogScript close;
    close.Click("Cancel", [&] { return FindControlByCaption(dialog, L"Cancel"); })
        .WaitUntil("closed", [&] { return !IsWindowVisible(dialog); });
    Play(close, 20000);
    ASSERT_TRUE(close.Finished()) << close.Report();
}

}  // namespace
