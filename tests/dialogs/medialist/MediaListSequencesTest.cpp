// Sequences of the two media-list dialogs side by side in the default skin, as
// a host drives them: one dialog opened while the other holds an item, a host
// that destroys a view of a dialog's own, lists a host asked for beside the
// dialog's own, and a dialog ended while a thumbnail of its is being made.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "dialogs/medialist/MergeDlg.h"
#include "dialogs/medialist/SlideshowDlg.h"
#include "framework/KernelHandle.h"
#include "skin/lists/MediaItems.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/support/FramePixels.h"

namespace {

using namespace dialogtest;

CString Media(LPCWSTR name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

// Makes each picture once the test lets it, and tells when it is asked.
class CHeldSnapshots : public ISnapshotService {
public:
    CKernelHandle asked{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> written{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR, LPCWSTR jpeg, float, int) override {
        SetEvent(asked.Get());
        WaitForSingleObject(release.Get(), 20000);
        HANDLE file = CreateFileW(jpeg, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return E_FAIL;
        DWORD count = 0;
        WriteFile(file, "x", 1, &count, nullptr);
        CloseHandle(file);
        ++written;
        return S_OK;
    }
};

class MediaListSequences : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
        module.Initialize();
        folder = frame_pixels::NewTempFolder(L"medialist-sequences");
        for (int i = 0; i < 2; ++i) {
            CString path;
            path.Format(L"%s\\photo%d.bmp", folder.GetString(), i);
            frame_pixels::WriteBmp(path, 64, 48, [i](int x, int) { return frame_pixels::Rgb(40 * i, x, 90); });
            photos.push_back(path);
        }
        info = new SEditingInfo();
        merge = MakeMediaListDialog<CMergeDlg>(L"MediaMergeDialog");
        slideshow = MakeMediaListDialog<CSlideshowDlg>(L"SlideshowDialog");
        ASSERT_NE(nullptr, merge);
        ASSERT_NE(nullptr, slideshow);
    }
    void TearDown() override {
        delete slideshow;
        delete merge;
        info->Release();
        module.Uninitialize();
        DialogTest::TearDown();
    }
    int AddItem(const std::vector<CString>& files, LPCWSTR title, LPCWSTR credits) {
        SMergeItem item(static_cast<int>(600 + info->m_items.size()));
        item.m_files = files;
        item.m_movie.m_strTitle = title;
        item.m_movie.m_strCredits = credits;
        info->m_items.push_back(item);
        return item.m_nId;
    }
    const SMergeItem* Item(int id) { return info->FindItem(id); }
    static bool Lists(CSkinDialogEx& frame, CSkinDialogEx* view) {
        const auto& views = frame.AppViews();
        return std::find(views.begin(), views.end(), static_cast<IVantorAppModuleView*>(view)) != views.end();
    }
    HWND HostWindow() {
        return CreateWindowExW(0, L"STATIC", L"host window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 400,
                               300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    CString folder;
    std::vector<CString> photos;
    SEditingInfo* info = nullptr;
    CMergeDlg* merge = nullptr;
    CSlideshowDlg* slideshow = nullptr;
};

// Each dialog's title and credits boxes are its own: a slideshow opened while a
// merge item is open leaves the merge dialog's boxes ticked and its item's
// title and credits; the merge dialog closed leaves the slideshow's.
TEST_F(MediaListSequences, EachDialogKeepsItsTitleAndCreditsBoxes) {
    const int mergeId = AddItem({Media(L"clip.avi"), Media(L"av.mp4")}, L"Merge title", L"Merge credits");
    const int slideId = AddItem(photos, L"Slide title", L"Slide credits");

    merge->Reset();
    merge->LoadItem(info, mergeId);
    merge->Show(SW_SHOW);
    Pump();
    ASSERT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitle"));
    OpenFiles(*slideshow, photos, info);
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitle")) << "the merge dialog's box as its screen shows it";
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeCredits"));
    EXPECT_EQ(0, Value(L"IncludeTitleSS"));
    merge->OnSkinCommand(L"CreateMovie");
    EXPECT_EQ(CString(L"Merge title"), Item(mergeId)->m_movie.m_strTitle);
    EXPECT_EQ(CString(L"Merge credits"), Item(mergeId)->m_movie.m_strCredits);

    slideshow->Reset();
    slideshow->LoadItem(info, slideId);
    slideshow->Show(SW_SHOW);
    OpenFiles(*merge, {Media(L"clip.avi")}, info);
    merge->OnSkinCommand(L"CloseMD");  // hiding resets the merge dialog's title view
    EXPECT_EQ(CMD_STATE_CHECKED, Value(L"IncludeTitleSS"));
    slideshow->OnSkinCommand(L"CreateMovie");
    EXPECT_EQ(CString(L"Slide title"), Item(slideId)->m_movie.m_strTitle);
    EXPECT_EQ(CString(L"Slide credits"), Item(slideId)->m_movie.m_strCredits);
}

// A host destroys views of a dialog's own that it was handed: they leave the
// dialog's list of views, and the dialog goes on without them (the item keeps
// the title it had, no edit showing another).
TEST_F(MediaListSequences, AViewOfTheDialogsOwnAHostDestroyedLeavesItsListOfViews) {
    for (CMergeDlgBase* dialog : {static_cast<CMergeDlgBase*>(merge), static_cast<CMergeDlgBase*>(slideshow)}) {
        SCOPED_TRACE(dialog == merge ? "merge" : "slideshow");
        CTitleCreditDlg* title = dialog->TitleView();
        ASSERT_NE(nullptr, title);
        ASSERT_TRUE(Lists(*dialog, title));
        ASSERT_NE(hostMain.attached.end(), std::find(hostMain.attached.begin(), hostMain.attached.end(),
                                                     static_cast<IVantorAppModuleView*>(title)))
            << "handed to the host";
        ASSERT_EQ(S_OK, module.DestroyView(title));
        ASSERT_FALSE(Lists(*dialog, title)) << "a destroyed view is gone from its frame's list";
        EXPECT_EQ(nullptr, dialog->TitleView());

        const int id = AddItem(dialog == merge ? std::vector<CString>{Media(L"clip.avi")} : photos, L"Kept", L"");
        dialog->SendMessage(WM_SIZE, 0, 0);
        dialog->UpdateUI(L"");
        dialog->Reset();
        dialog->LoadItem(info, id);
        dialog->Show(SW_SHOW);
        Pump();
        dialog->OnSkinCommand(L"CreateMovie");
        EXPECT_EQ(CString(L"Kept"), Item(id)->m_movie.m_strTitle);
    }
}

// A delete pressed in the dialog's own list while a host's list stands takes
// the item from the dialog's own list, which alone holds it.
TEST_F(MediaListSequences, ADeleteInTheDialogsOwnListWhileAHostsListStands) {
    OpenFiles(*merge, {Media(L"clip.avi"), Media(L"av.mp4")}, info);
    COwnerDrawList* own = merge->MediaList();
    ASSERT_EQ(2, own->GetCount());
    HWND hostWindow = HostWindow();
    RECT rect = {0, 0, 200, 100};
    IVantorAppModuleView* hostList = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"MergeListView", hostWindow, &rect, L"", &hostList));
    ASSERT_NE(own, merge->MediaList());

    own->NotifyOwner(ODL_CMD_MEDIA_DELETE, own->GetItem(0), 0);
    ASSERT_EQ(1, own->GetCount()) << "the item goes from the list that holds it";
    EXPECT_EQ(Media(L"av.mp4"), CString(own->GetItem(0)->GetPath()));
    EXPECT_EQ(0, merge->MediaList()->GetCount());
    UpdateWindow(own->m_hWnd);

    module.DestroyView(hostList);
    DestroyWindow(hostWindow);
}

// Opened again while a host's list stands, the dialog empties its own list as
// well: once the host's list goes, its own holds no earlier opening's files
// for OK to store.
TEST_F(MediaListSequences, ReopenedWhileAHostsListStandsTheDialogsOwnListIsEmptied) {
    OpenFiles(*merge, {Media(L"clip.avi")}, info);
    COwnerDrawList* own = merge->MediaList();
    HWND hostWindow = HostWindow();
    RECT rect = {0, 0, 200, 100};
    IVantorAppModuleView* hostList = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"MergeListView", hostWindow, &rect, L"", &hostList));
    OpenFiles(*merge, {Media(L"av.mp4")}, info);
    EXPECT_EQ(0, own->GetCount());
    EXPECT_EQ(1, merge->MediaList()->GetCount());

    module.DestroyView(hostList);
    DestroyWindow(hostWindow);
    ASSERT_EQ(own, merge->MediaList());
    EXPECT_EQ(0, own->GetCount());
    merge->OnSkinCommand(L"CreateMovie");
    EXPECT_TRUE(info->m_items.empty()) << "no earlier opening's files stored";
}

// The dialog ends while the host's service is still making a thumbnail it
// asked for (its worker gives up waiting): the picture, written afterwards,
// does not stay behind.
TEST_F(MediaListSequences, ADialogEndedWhileAThumbnailIsMadeLeavesNoPicture) {
    CHeldSnapshots snapshots;
    merge->SetSnapshotService(&snapshots);
    OpenFiles(*merge, {Media(L"clip.avi")}, info);
    const CString thumb = static_cast<CMediaItem*>(merge->MediaList()->GetItem(0))->m_strThumbPath;
    ASSERT_FALSE(thumb.IsEmpty());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(snapshots.asked.Get(), 10000));
    delete merge;
    merge = nullptr;
    SetEvent(snapshots.release.Get());
    ASSERT_TRUE(PumpUntil([&] { return snapshots.written > 0; }));
    EXPECT_TRUE(PumpUntil([&] { return GetFileAttributesW(thumb) == INVALID_FILE_ATTRIBUTES; }, 5000))
        << thumb.GetString();
    DeleteFileW(thumb);
}

}  // namespace
