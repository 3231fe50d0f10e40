// The merge dialog and its failed-files window as a person sees them in the
// default skin: no colour key, no black or white block, labels on their
// background, every input with a border.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialogs/medialist/LoadedFailedWnd.h"
#include "dialogs/medialist/MergeDlg.h"
#include "tests/dialogs/medialist/DialogFixture.h"
#include "tests/support/SkinPictureCheck.h"

namespace {

using namespace dialogtest;

// The areas of a sub-view, in the dialog's client coordinates.
void AddViewAreas(std::vector<picture::SArea>& areas, HWND dialog, CSkinDialogEx& view) {
    POINT origin = {0, 0};
    MapWindowPoints(view.m_hWnd, dialog, &origin, 1);
    for (picture::SArea area : SkinDialogAreas(view)) {
        OffsetRect(&area.rect, origin.x, origin.y);
        areas.push_back(area);
    }
}

picture::SResult* g_failedResult = nullptr;
void CheckFailedWindow(CLoadedFailedWnd& wnd) {
    wnd.ShowWindow(SW_SHOW);
    Pump();
    std::vector<picture::SArea> areas = SkinDialogAreas(wnd);
    areas.push_back({L"failed files", viewtest::ChildRect(wnd.m_list.m_hWnd), picture::EKind::Input});
    *g_failedResult = picture::CheckWindow(wnd.m_hWnd, areas, L"LoadedFailedWnd");
    wnd.OnSkinCommand(L"BtnOK");
}

class MergeDlgPictureTest : public DialogTest {};

TEST_F(MergeDlgPictureTest, MergeDialogInTheDefaultSkinLooksFinished) {
    services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
    module.Initialize();  // the list items' look
    CMergeDlg* dlg = MakeMediaListDialog<CMergeDlg>();
    ASSERT_NE(nullptr, dlg);
    ASSERT_TRUE(dlg->SkinFound());
    SEditingInfo* info = new SEditingInfo();
    const CString clip = testing_support::BinFolder() + L"media-e2e\\clip.avi";
    LPCWSTR files[] = {clip, clip};
    dlg->Reset();
    dlg->SetFiles(files, 2, info);
    dlg->Show(SW_SHOW);
    dlg->TitleView()->SetText(L"MovieTitle", L"Summer");
    SetForegroundWindow(dlg->m_hWnd);
    PumpFor(200);

    std::vector<picture::SArea> areas = SkinDialogAreas(*dlg);
    AddViewAreas(areas, dlg->m_hWnd, *dlg->TitleView());
    AddViewAreas(areas, dlg->m_hWnd, *dlg->PlayWindow());
    for (LPCWSTR name : {L"MovieTitle", L"MovieCredits"}) {
        RECT r = viewtest::ChildRect(dlg->TitleView()->FindVtrEdit(name)->m_hWnd);
        MapWindowPoints(dlg->TitleView()->m_hWnd, dlg->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        areas.push_back({name, r, picture::EKind::Input});
    }
    picture::SResult result = picture::CheckWindow(dlg->m_hWnd, areas, L"MediaMergeDialog");
    EXPECT_TRUE(result.Ok()) << result.Describe();

    picture::SResult failed;
    g_failedResult = &failed;
    CLoadedFailedWnd::SetShownHook(CheckFailedWindow);
    dlg->m_failedNames = {L"C:\\a\\song.mp3", L"C:\\b\\notes.txt"};
    dlg->m_failedReasons = {CMergeDlg::kInvalidMediaFile, CMergeDlg::kInvalidMediaFile};
    dlg->ShowFailedFiles();
    CLoadedFailedWnd::SetShownHook(nullptr);
    g_failedResult = nullptr;
    EXPECT_TRUE(failed.Ok()) << failed.Describe();

    delete dlg;
    info->Release();
    module.Uninitialize();
}

}  // namespace
