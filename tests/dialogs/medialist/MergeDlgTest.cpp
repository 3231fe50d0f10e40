// The merge dialog with the real MediaInfo library on generated media: files
// checked for a video stream, rejected ones reported after the next files from
// the open-file dialog, thumbnails through the snapshot worker, the preview
// window following the list, and hiding that stops what runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "dialogs/medialist/LoadedFailedWnd.h"
#include "dialogs/medialist/MergeDlg.h"
#include "framework/FileDialog.h"
#include "skin/lists/MediaItems.h"
#include "tests/dialogs/medialist/DialogFixture.h"

namespace {

using namespace dialogtest;

CString MediaFolder() { return testing_support::BinFolder() + L"media-e2e\\"; }

// Writes a small file at the thumbnail path and records the request.
class CFakeSnapshots : public ISnapshotService {
public:
    std::mutex lock;
    std::vector<std::pair<CString, CString>> calls;  // media, picture
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR media, LPCWSTR jpeg, float, int) override {
        {
            std::lock_guard<std::mutex> guard(lock);
            calls.emplace_back(media, jpeg);
        }
        HANDLE file = CreateFileW(jpeg, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return E_FAIL;
        DWORD written = 0;
        WriteFile(file, "x", 1, &written, nullptr);
        CloseHandle(file);
        return S_OK;
    }
    size_t Count() {
        std::lock_guard<std::mutex> guard(lock);
        return calls.size();
    }
};

struct SFailedRows {
    std::vector<CString> rows;
    HWND owner = nullptr;
    int shown = 0;
};
SFailedRows* g_failed = nullptr;
void ReadFailedAndClose(CLoadedFailedWnd& wnd) {
    ++g_failed->shown;
    for (int i = 0; i < wnd.m_list.GetItemCount(); ++i) g_failed->rows.push_back(wnd.m_list.GetItemText(i, 0));
    g_failed->owner = GetWindow(wnd.m_hWnd, GW_OWNER);
    wnd.OnSkinCommand(L"BtnOK");
}

std::vector<CString>* g_chosen = nullptr;
INT_PTR ChooseFiles(const CFileDialog&, std::vector<CString>* chosen) {
    *chosen = *g_chosen;
    return IDOK;
}

class MergeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A file with a video extension that MediaInfo finds no video in.
        broken = MediaFolder() + L"broken.avi";
        HANDLE file = CreateFileW(broken, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "not a video", 11, &written, nullptr);
        CloseHandle(file);
        g_failed = &failed;
        CLoadedFailedWnd::SetShownHook(ReadFailedAndClose);
        g_chosen = &chosen;
        CFileDialog::SetHook(ChooseFiles);
        info = new SEditingInfo();
        dlg = MakeMediaListDialog<CMergeDlg>();
        ASSERT_NE(nullptr, dlg);
        dlg->SetSnapshotService(&snapshots);
        hostMain.watched = dlg->m_hWnd;
    }
    void TearDown() override {
        delete dlg;
        info->Release();
        CLoadedFailedWnd::SetShownHook(nullptr);
        CFileDialog::SetHook(nullptr);
        g_failed = nullptr;
        g_chosen = nullptr;
        DeleteFileW(broken);
        DialogTest::TearDown();
    }
    void Open(const std::vector<CString>& files) { OpenFiles(*dlg, files, info); }
    std::vector<CString> ListPaths() { return DialogTest::ListPaths(*dlg); }

    CMergeDlg* dlg = nullptr;
    SEditingInfo* info = nullptr;
    CFakeSnapshots snapshots;
    SFailedRows failed;
    std::vector<CString> chosen;
    CString broken;
};

TEST_F(MergeDlgTest, KeepsVideosAndReportsTheRestAfterTheNextChosenFiles) {
    const CString clip = MediaFolder() + L"clip.avi", av = MediaFolder() + L"av.mp4";
    const CString song = MediaFolder() + L"sound.mp3", text = MediaFolder() + L"text.txt";
    Open({clip, song, broken, av});
    EXPECT_EQ((std::vector<CString>{clip, av}), ListPaths());
    EXPECT_EQ(0, failed.shown) << "rejects of an opening wait";
    ASSERT_EQ(2u, dlg->m_failedNames.size());
    EXPECT_EQ(CString(CMergeDlg::kInvalidMediaFile), dlg->m_failedReasons[1]);

    // A rejected drop waits as well.
    HDROP drop = MakeDrop({text});
    dlg->MediaList()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(0, failed.shown);

    chosen = {clip, song};
    dlg->OnSkinCommand(L"BtnAddMedias");
    ASSERT_EQ(1, failed.shown);
    EXPECT_EQ((std::vector<CString>{L"sound.mp3", L"broken.avi", L"text.txt", L"sound.mp3"}), failed.rows);
    EXPECT_EQ(dlg->m_hWnd, failed.owner) << "the failed-files window is owned by the dialog";
    EXPECT_TRUE(dlg->m_failedNames.empty());
    EXPECT_EQ((std::vector<CString>{clip, av, clip}), ListPaths());
    EXPECT_EQ(MediaFolder().Left(MediaFolder().GetLength() - 1), CString(services.values[L"LastMergeOpenDir"].c_str()));

    // Nothing rejected: no window.
    chosen = {av};
    dlg->OnSkinCommand(L"BtnAddMedias");
    EXPECT_EQ(1, failed.shown);
}

// A stored item's files stay in the list whatever they are now; those that
// cannot be read are reported with the files rejected next, and get no
// thumbnail asked for.
TEST_F(MergeDlgTest, AStoredItemKeepsItsUnreadableFilesAndReportsThemWithTheNextRejects) {
    const CString clip = MediaFolder() + L"clip.avi", gone = MediaFolder() + L"gone.avi";
    const CString song = MediaFolder() + L"sound.mp3";
    SMergeItem stored(900);
    stored.m_files = {gone, clip, broken};
    info->m_items.push_back(stored);
    dlg->Reset();
    dlg->LoadItem(info, 900);
    dlg->Show(SW_SHOW);
    Pump();
    EXPECT_EQ(stored.m_files, ListPaths());
    EXPECT_EQ(0, failed.shown) << "rejects of an opening wait";
    const DWORD start = GetTickCount();
    while (snapshots.Count() < 1 && GetTickCount() - start < 5000) PumpFor(20);
    PumpFor(300);
    ASSERT_EQ(1u, snapshots.Count()) << "a picture of the readable file alone";
    EXPECT_EQ(clip, snapshots.calls[0].first);

    chosen = {song};
    dlg->OnSkinCommand(L"BtnAddMedias");
    ASSERT_EQ(1, failed.shown);
    EXPECT_EQ((std::vector<CString>{L"gone.avi", L"broken.avi", L"sound.mp3"}), failed.rows);
    EXPECT_EQ(stored.m_files, ListPaths());
    dlg->OnSkinCommand(L"CreateMovie");
    EXPECT_EQ(stored.m_files, info->m_items[0].m_files);
    for (const auto& call : snapshots.calls) DeleteFileW(call.second);
}

TEST_F(MergeDlgTest, ThumbnailsAreMadeInTheTemporaryFolderWhileTheDialogShows) {
    const CString clip = MediaFolder() + L"clip.avi", av = MediaFolder() + L"av.mp4";
    Open({clip, av});
    const DWORD start = GetTickCount();
    while (snapshots.Count() < 2 && GetTickCount() - start < 5000) PumpFor(20);
    ASSERT_EQ(2u, snapshots.Count());
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const auto* first = static_cast<CMediaItem*>(dlg->MediaList()->GetItem(0));
    const auto* second = static_cast<CMediaItem*>(dlg->MediaList()->GetItem(1));
    EXPECT_EQ(clip, snapshots.calls[0].first);
    EXPECT_EQ(first->m_strThumbPath, snapshots.calls[0].second);
    EXPECT_NE(first->m_strThumbPath, second->m_strThumbPath) << "made in one tick, still two names";
    EXPECT_EQ(0, first->m_strThumbPath.Find(CString(temp) + L"\\merss"));
    EXPECT_TRUE(dlg->SnapshotWorker().IsRunning());
    dlg->OnSkinCommand(L"CloseMD");
    EXPECT_FALSE(dlg->SnapshotWorker().IsRunning()) << "the worker stops with the dialog hidden";
    for (const auto& call : snapshots.calls) DeleteFileW(call.second);
}

TEST_F(MergeDlgTest, PlayWindowFollowsTheClickedItemAndStopsWithIt) {
    const CString clip = MediaFolder() + L"clip.avi", av = MediaFolder() + L"av.mp4";
    Open({clip, av});
    CPlayWnd* play = dlg->PlayWindow();
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(dlg->m_hWnd, GetParent(play->m_hWnd));
    dlg->Execute(ODL_CMD_MEDIA_ACTIVATE, dlg->MediaList()->GetItem(1), 0);
    EXPECT_EQ(av, play->GetFile());
    dlg->Execute(ODL_CMD_MEDIA_DELETE, dlg->MediaList()->GetItem(0), 0);
    EXPECT_EQ(av, play->GetFile()) << "another item's deletion keeps the preview";
    dlg->Execute(ODL_CMD_MEDIA_DELETE, dlg->MediaList()->GetItem(0), 0);
    EXPECT_TRUE(play->GetFile().IsEmpty());
    Open({clip});
    dlg->Execute(ODL_CMD_MEDIA_ACTIVATE, dlg->MediaList()->GetItem(0), 0);
    dlg->OnSkinCommand(L"BtnClear");
    EXPECT_TRUE(play->GetFile().IsEmpty());
}

TEST_F(MergeDlgTest, MakingTheMovieHidesResetsTheTitleAndTellsTheHost) {
    const CString clip = MediaFolder() + L"clip.avi", av = MediaFolder() + L"av.mp4";
    Open({clip, av});
    dlg->TitleView()->SetText(L"MovieTitle", L"Holiday");
    module.SetValue(L"IncludeTitle", CMD_STATE_CHECKED, FALSE);
    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    EXPECT_EQ((std::vector<CString>{clip, av}), info->m_items[0].m_files);
    EXPECT_EQ(CString(L"Holiday"), info->m_items[0].m_movie.m_strTitle);
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_FALSE(hostMain.closes[0].dialogVisible);
    CString title;
    dlg->TitleView()->GetText(L"MovieTitle", title);
    EXPECT_TRUE(title.IsEmpty()) << "the title view is reset when the dialog hides";
    EXPECT_EQ(0, Value(L"IncludeTitle"));
}

// Each thumbnail goes with its item, all of them when the list is cleared, and
// all when the dialog closes and when it ends.
TEST_F(MergeDlgTest, ThumbnailsGoWithTheirItemsAndWithTheDialog) {
    const CString clip = MediaFolder() + L"clip.avi", av = MediaFolder() + L"av.mp4";
    auto thumbs = [&] {
        std::vector<CString> paths;
        for (int i = 0; i < dlg->MediaList()->GetCount(); ++i)
            paths.push_back(static_cast<CMediaItem*>(dlg->MediaList()->GetItem(i))->m_strThumbPath);
        return paths;
    };
    auto there = [](const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; };
    auto allThere = [&](const std::vector<CString>& paths) {
        return PumpUntil([&] { return std::all_of(paths.begin(), paths.end(), there); });
    };

    Open({clip, av});
    const std::vector<CString> first = thumbs();
    ASSERT_EQ(2u, first.size());
    ASSERT_TRUE(allThere(first));
    dlg->Execute(ODL_CMD_MEDIA_DELETE, dlg->MediaList()->GetItem(0), 0);
    EXPECT_FALSE(there(first[0])) << "deleted with its item";
    EXPECT_TRUE(there(first[1]));
    dlg->OnSkinCommand(L"BtnClear");
    EXPECT_FALSE(there(first[1])) << "cleared with the list";

    Open({clip, av});
    const std::vector<CString> second = thumbs();
    ASSERT_TRUE(allThere(second));
    dlg->OnSkinCommand(L"CloseMD");
    for (const CString& path : second) EXPECT_FALSE(there(path)) << "closed: " << path.GetString();

    Open({av});
    const std::vector<CString> third = thumbs();
    ASSERT_TRUE(allThere(third));
    delete dlg;
    dlg = nullptr;
    EXPECT_FALSE(there(third[0])) << "gone with the dialog";
}

// Without a temporary folder no thumbnail can be named: the item has none and
// the snapshot service is asked for nothing (no picture at the drive's root).
TEST_F(MergeDlgTest, NoTemporaryFolderMeansNoThumbnail) {
    const CString clip = MediaFolder() + L"clip.avi";
    wchar_t tmp[MAX_PATH] = {}, temp[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TMP", tmp, MAX_PATH);
    GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH);
    CString tooLong(L"C:\\");
    while (tooLong.GetLength() < 300) tooLong += L"t";
    SetEnvironmentVariableW(L"TMP", tooLong);
    SetEnvironmentVariableW(L"TEMP", tooLong);
    Open({clip});
    SetEnvironmentVariableW(L"TMP", tmp);
    SetEnvironmentVariableW(L"TEMP", temp);
    PumpFor(700);
    ASSERT_EQ(1, dlg->MediaList()->GetCount());
    EXPECT_TRUE(static_cast<CMediaItem*>(dlg->MediaList()->GetItem(0))->m_strThumbPath.IsEmpty());
    EXPECT_EQ(0u, snapshots.Count());
    for (const auto& call : snapshots.calls) DeleteFileW(call.second);
}

// The number in a thumbnail's name runs on unsigned past the largest int.
TEST_F(MergeDlgTest, ThumbnailNumbersRunOnUnsigned) {
    g_nMergeThumbCounter = 0x7FFFFFFF;
    Open({MediaFolder() + L"clip.avi"});
    const CString thumb = static_cast<CMediaItem*>(dlg->MediaList()->GetItem(0))->m_strThumbPath;
    const int at = thumb.ReverseFind(L'\\') + 1;
    ASSERT_EQ(CString(L"merss"), thumb.Mid(at, 5)) << thumb.GetString();
    const CString number = thumb.Mid(at + 5, thumb.GetLength() - at - 9);
    EXPECT_FALSE(number.IsEmpty());
    for (int i = 0; i < number.GetLength(); ++i) EXPECT_TRUE(iswdigit(number[i])) << thumb.GetString();
    g_nMergeThumbCounter = 0;
}

// A dropped name longer than a path buffer is checked, and reported, whole.
TEST_F(MergeDlgTest, ALongDroppedPathIsReportedWhole) {
    Open({});
    CString longPath = MediaFolder();
    while (longPath.GetLength() < 296) longPath += L"x";
    longPath += L".avi";
    ASSERT_EQ(300, longPath.GetLength());
    HDROP drop = MakeDrop({longPath});
    dlg->MediaList()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(0, dlg->MediaList()->GetCount());
    ASSERT_EQ(1u, dlg->m_failedNames.size());
    EXPECT_EQ(longPath, dlg->m_failedNames[0]);
}

}  // namespace
