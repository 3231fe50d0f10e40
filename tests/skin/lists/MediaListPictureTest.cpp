// The media lists of the default skin with a few items, as the screen shows
// them: no colour key and no black or white block in the list or its items.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "res/ResourceIds.h"
#include "skin/format/SkinFormat.h"
#include "skin/lists/MediaItems.h"
#include "skin/lists/OwnerDrawList.h"
#include "tests/support/ViewTestDoubles.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/TestPaths.h"

using namespace viewtest;

namespace {

// Fills each of three list sections of the default skin with six items in a real window and has
// the picture checker judge what appears. SetUp loads the skin shared by all items, which has to
// happen before a list is drawn, and TearDown frees it again. The fake services supply the skin
// folder and also serve as each list's settings.
class MediaListPictureTest : public testing::Test {
protected:
    void SetUp() override {
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
        CMediaItem::LoadSkin(&services);
        CScrapItem::LoadSkin(&services);
        // Kept above other windows, so that nothing covers the lists while their picture is
        // checked.
        SetWindowPos(parent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    void TearDown() override {
        CMediaItem::FreeSkin();
        CScrapItem::FreeSkin();
        // This path is global, so it is emptied to keep the skin from reaching later tests.
        g_skinIniPath.Empty();
    }

    CFakeServices services;
    CTopWindow parent{720, 400};
};

TEST_F(MediaListPictureTest, ListsOfTheDefaultSkinLookFinished) {
    const struct { const wchar_t* section; bool scraps; } lists[] = {
        {L"MergeListView", false}, {L"PhotoListSS", false}, {L"ScrapList", true}};
    for (const auto& l : lists) {
        COwnerDrawList list;
        list.SetSettings(&services);
        list.SetSkinName(l.section);
        RECT rect = {8, 8, 8 + 560, 8 + 272};
        ASSERT_TRUE(list.CreateInParent(&rect, parent, L"", IDD_OWNER_DRAW_LIST));
        list.MoveWindow(rect);
        list.ShowWindow(SW_SHOW);
        for (int i = 0; i < 6; ++i) {
            CString path;
            path.Format(L"C:\\media\\clip %d.avi", i + 1);
            if (l.scraps) list.AddItem(new CScrapItem(i + 1), TRUE);
            else list.AddItem(new CMediaItem(path), TRUE);
        }
        // Lets the waiting messages, painting among them, be handled before the picture is
        // checked.
        Pump();
        picture::SResult result =
            picture::CheckWindow(list.m_hWnd, {{l.section, {0, 0, 560, 272}, picture::EKind::Control}}, l.section);
        EXPECT_TRUE(result.Ok()) << Narrow(l.section) << ":\n" << result.Describe();
    }
}

}  // namespace
