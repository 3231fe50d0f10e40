// The module's merge slots in-process: the merge dialog made once on first use
// as a popup of the application's window, opened on new files or on an item of
// the record, and its sub-views built only inside it.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/medialist/MergeDlg.h"
#include "tests/dialogs/medialist/DialogFixture.h"

namespace {

using namespace dialogtest;

CString Media(LPCWSTR name) { return testing_support::BinFolder() + L"media-e2e\\" + name; }

class MergeSlotsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        SetActiveWindow(mainWindow);
        info = new SEditingInfo();
    }
    void TearDown() override {
        info->Release();
        DialogTest::TearDown();
    }
    CMergeDlg* Dialog() { return dynamic_cast<CMergeDlg*>(module.MergeDialog()); }
    std::vector<CString> ListPaths() {
        std::vector<CString> paths;
        Dialog()->MediaList()->GetItemPaths(paths);
        return paths;
    }
    SEditingInfo* info = nullptr;
};

TEST_F(MergeSlotsTest, ShowMergeDialogOpensItOnceBesideTheHost) {
    RECT rect = {0, 0, 100, 100};
    IVantorAppModuleView* view = nullptr;
    EXPECT_EQ(E_POINTER, module.CreateView(L"MergeListView", mainWindow, &rect, L"", &view))
        << "no merge dialog asked for it";
    EXPECT_EQ(nullptr, view);

    const CString clip = Media(L"clip.avi"), av = Media(L"av.mp4"), text = Media(L"text.txt");
    LPCWSTR files[] = {clip, text, av};
    ASSERT_EQ(S_OK, module.ShowMergeDialog(files, 3, info));
    CMergeDlg* dlg = Dialog();
    ASSERT_NE(nullptr, dlg);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(static_cast<HWND>(mainWindow), GetWindow(dlg->m_hWnd, GW_OWNER));
    EXPECT_EQ((std::vector<CString>{clip, av}), ListPaths());
    EXPECT_NE(nullptr, dlg->PlayWindow());
    EXPECT_TRUE(dlg->SnapshotWorker().IsRunning());

    dlg->OnSkinCommand(L"CreateMovie");
    ASSERT_EQ(1u, info->m_items.size());
    ASSERT_EQ(1u, hostMain.closes.size());
    EXPECT_EQ(-1, hostMain.closes[0].itemId);
    EXPECT_FALSE(dlg->IsWindowVisible());

    // The same dialog opens again, on the item.
    ASSERT_EQ(S_OK, module.EditMergeItem(info, info->m_items[0].m_nId));
    EXPECT_EQ(dlg, Dialog());
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ((std::vector<CString>{clip, av}), ListPaths());
    dlg->OnSkinCommand(L"CancelMD");
    EXPECT_EQ(2u, hostMain.closes.size());
    EXPECT_FALSE(hostMain.closes[1].created);
}

}  // namespace
