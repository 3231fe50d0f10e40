// The view factory: every view name the module knows, in any letter case, with
// and without a parent; what each builds while the dialogs that own the
// sub-views do not exist.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "core/EditingRecords.h"
#include "dialogs/effects/DlgEffects.h"
#include "dialogs/medialist/MergeDlg.h"
#include "dialogs/medialist/SlideshowDlg.h"
#include "framework/App.h"
#include "media/VideoPreviewWnd.h"
#include "module/ViewFactory.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/lists/MediaItems.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

using namespace viewtest;

namespace {

// The view names, and whether each builds a view in a module that has made no
// dialog but those named before it (the scrap list comes from the clip dialog).
struct SNameCase {
    const wchar_t* name;
    bool buildsAlone;
};
const SNameCase kNames[] = {
    {L"EffectsDialog", true},  {L"ClipDialog", true},      {L"ScrapList", true},       {L"CropDialog", true},
    {L"WatermarkDialog", true}, {L"SubtitleDialog", true}, {L"VideoPreview", false},   {L"TitleCreditView", false},
    {L"MergeListView", false},  {L"PlayWndM", false},      {L"CreditViewSS", false},   {L"PhotoListSS", false},
    {L"EffectsListSS", false},  {L"RingToneList", false},  {L"MakeRingDialog", false},
};

std::wstring Cased(const wchar_t* name, int how) {
    std::wstring out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        if (how == 1) out[i] = static_cast<wchar_t>(std::towlower(out[i]));
        if (how == 2) out[i] = static_cast<wchar_t>(std::towupper(out[i]));
        if (how == 3) out[i] = static_cast<wchar_t>(i % 2 ? std::towupper(out[i]) : std::towlower(out[i]));
    }
    return out;
}

class ViewFactory : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"testskins\\view\\").GetString();
        host.Add(CLSID_HostServicesModule, static_cast<IAppSettings*>(&services));
        host.Add(CLSID_HostMainModule, static_cast<IVantorAppModuleUICtrl*>(&hostViews));
        module.SetHost(&host);
    }
    void TearDown() override {
        for (IVantorAppModuleView* v : std::vector<IVantorAppModuleView*>(module.Views())) module.DestroyView(v);
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    core_test::CFakeHost host;
    CFakeServices services;
    CFakeHostViews hostViews;
    CSpyModule module;
    CTopWindow parent{640, 480};
};

TEST_F(ViewFactory, EveryNameIsKnownInAnyLetterCase) {
    for (const SNameCase& entry : kNames) {
        for (int how = 0; how < 4; ++how)
            EXPECT_NE(nullptr, FindViewBuilder(Cased(entry.name, how).c_str())) << Cased(entry.name, how).c_str();
    }
    EXPECT_EQ(nullptr, FindViewBuilder(L"NoSuchView"));
    EXPECT_EQ(nullptr, FindViewBuilder(L"ClipDialog2"));
    EXPECT_EQ(nullptr, FindViewBuilder(nullptr));
}

TEST_F(ViewFactory, EveryNameWithoutAParentIsRefused) {
    RECT rect = {0, 0, 200, 100};
    for (const SNameCase& entry : kNames) {
        IVantorAppModuleView* view = nullptr;
        EXPECT_EQ(E_INVALIDARG, module.CreateView(entry.name, nullptr, &rect, L"", &view)) << entry.name;
        EXPECT_EQ(nullptr, view);
        EXPECT_EQ(E_INVALIDARG, module.CreateView(entry.name, parent, nullptr, L"", &view)) << entry.name;
    }
    EXPECT_TRUE(module.Views().empty());
    EXPECT_TRUE(hostViews.attached.empty());
}

TEST_F(ViewFactory, EveryNameWithAParentBuildsWhatItsDialogsAllow) {
    RECT rect = {0, 0, 200, 100};
    IVantorAppModuleView* early = nullptr;
    EXPECT_EQ(E_POINTER, module.CreateView(L"ScrapList", parent, &rect, L"", &early));  // no clip dialog yet
    EXPECT_TRUE(module.Views().empty());
    for (int how = 0; how < 4; ++how) {
        for (const SNameCase& entry : kNames) {
            const std::wstring name = Cased(entry.name, how);
            IVantorAppModuleView* view = nullptr;
            const size_t before = module.Views().size();
            HRESULT hr = module.CreateView(name.c_str(), parent, &rect, L"", &view);
            if (entry.buildsAlone) {
                EXPECT_EQ(S_OK, hr) << name.c_str();
                EXPECT_NE(nullptr, view) << name.c_str();
                EXPECT_EQ(view, module.Views().back()) << name.c_str();
            } else {
                // Nothing comes out and nothing is registered.
                EXPECT_EQ(E_POINTER, hr) << name.c_str();
                EXPECT_EQ(nullptr, view) << name.c_str();
                EXPECT_EQ(before, module.Views().size()) << name.c_str();
            }
        }
    }
    IVantorAppModuleView* view = nullptr;
    EXPECT_EQ(E_POINTER, module.CreateView(L"NoSuchView", parent, &rect, L"", &view));
    EXPECT_EQ(E_POINTER, module.CreateView(L"ClipDialog", parent, &rect, L"", nullptr));
}

}  // namespace

namespace {

// The effects dialog's own views: the crop panel hands its size box to the
// dialog for as long as the panel lives, and the preview is the dialog's, not a
// view of its own; a second preview takes the place of the first.
TEST_F(ViewFactory, TheEffectsDialogTakesItsSizeBoxAndPreview) {
    RECT rect = {0, 0, 320, 200};
    IVantorAppModuleView* dialogView = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"EffectsDialog", parent, &rect, L"", &dialogView));
    auto* effects = dynamic_cast<CDlgEffects*>(dialogView);
    ASSERT_NE(nullptr, effects);
    EXPECT_FALSE(effects->HasWindow());
    EXPECT_EQ(1, module.GetValue(L"Crop", 0));
    EXPECT_EQ(1, module.GetValue(L"KeepAspect", 0));

    IVantorAppModuleView* panel = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"CropDialog", parent, &rect, L"", &panel));
    ASSERT_NE(nullptr, effects->SizeCombo());
    EXPECT_EQ(5, effects->SizeCombo()->GetCount());
    module.DestroyView(panel);
    EXPECT_EQ(nullptr, effects->SizeCombo()) << "the box went with its panel";

    IVantorAppModuleView* preview = nullptr;
    EXPECT_EQ(E_POINTER, module.CreateView(L"VideoPreview", parent, &rect, L"", &preview));
    EXPECT_EQ(nullptr, preview);
    CVideoPreviewWnd* first = effects->Preview();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(IsWindow(first->GetSafeHwnd()));
    EXPECT_EQ(static_cast<HWND>(parent), GetParent(first->GetSafeHwnd()));
    EXPECT_EQ(E_POINTER, module.CreateView(L"VideoPreview", parent, &rect, L"", &preview));
    ASSERT_NE(nullptr, effects->Preview());
    EXPECT_TRUE(IsWindow(effects->Preview()->GetSafeHwnd()));

    // The handlers reach a dialog without a window: nothing happens.
    EXPECT_EQ(-1, effects->ResetCrop());
    EXPECT_EQ(-1, effects->SetCropSize(320, 240));
    EXPECT_EQ(S_OK, module.Execute(L"KeepAspect", 0, nullptr));
    EXPECT_EQ(1, module.GetValue(L"KeepAspect", 0));
}

}  // namespace

namespace {

// The skin's pictures are decoded and its skin.ini parsed once for every view
// of every module object, and kept until the last initialised module object ends.
TEST_F(ViewFactory, ViewsShareTheDecodedSkinPicturesUntilTheLastModuleObjectEnds) {
    FreeSkinImageCache();
    ASSERT_EQ(S_OK, module.Initialize());
    CSpyModule second;
    second.SetHost(&host);
    ASSERT_EQ(S_OK, second.Initialize());

    RECT rect = {0, 0, 200, 100};
    IVantorAppModuleView* first = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"SubtitleDialog", parent, &rect, L"", &first));
    const int decodes = SkinImageDecodeCount();
    const int parses = SkinIniParseCount();
    const int kept = SkinImageCacheCount();
    EXPECT_GT(kept, 0);
    IVantorAppModuleView* again = nullptr;
    IVantorAppModuleView* other = nullptr;
    ASSERT_EQ(S_OK, module.CreateView(L"SubtitleDialog", parent, &rect, L"", &again));
    ASSERT_EQ(S_OK, second.CreateView(L"CropDialog", parent, &rect, L"", &other));
    EXPECT_EQ(decodes, SkinImageDecodeCount()) << "the test skin's panels share their pictures";
    EXPECT_EQ(parses, SkinIniParseCount()) << "and one parse of its skin.ini";
    EXPECT_EQ(kept, SkinImageCacheCount());
    second.DestroyView(other);

    EXPECT_EQ(S_OK, second.Uninitialize());
    EXPECT_EQ(kept, SkinImageCacheCount()) << "one module object still lives";
    EXPECT_EQ(S_OK, second.Uninitialize());  // twice counts once
    EXPECT_EQ(kept, SkinImageCacheCount());
    EXPECT_EQ(S_OK, module.Uninitialize());
    EXPECT_EQ(0, SkinImageCacheCount());
    CIniReader reader(g_skinIniPath);
    EXPECT_EQ(parses + 1, SkinIniParseCount()) << "the parse went with the last module object";
    // The views still standing keep their own copies.
    EXPECT_TRUE(IsWindowVisible(first->GetHwnd()));
}

}  // namespace

namespace {

HWND ParentOf(IVantorAppModuleView* view) { return view ? GetParent(view->GetHwnd()) : nullptr; }

// The merge and slideshow dialogs in the default skin: each builds its own
// sub-views while its window is being made, and once it exists builds them in
// any window that asks, the merge dialog's names by the merge dialog and the
// slideshow's by the slideshow dialog.
TEST_F(ViewFactory, MediaListSubViewsComeFromTheDialogTheyBelongToInAnyWindow) {
    services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
    AfxSetMainWnd(parent);
    struct SSubView {
        const wchar_t* name;
        bool merge;     // the merge dialog's, else the slideshow's
        bool makesView;
    };
    const SSubView subViews[] = {
        {L"TitleCreditView", true, true}, {L"MergeListView", true, true}, {L"PlayWndM", true, true},
        {L"CreditViewSS", false, true},   {L"PhotoListSS", false, true},  {L"EffectsListSS", false, false},
    };
    SEditingInfo* record = new SEditingInfo();
    {
        CSpyModule owner;
        owner.SetHost(&host);
        RECT rect = {0, 0, 200, 100};
        std::vector<IVantorAppModuleView*> asked;
        // Asks for every sub-view inside window; exists: which dialogs exist by now.
        auto askAll = [&](HWND window, bool mergeExists, bool slideshowExists) {
            for (const SSubView& sub : subViews) {
                SCOPED_TRACE(sub.name);
                const bool built = sub.makesView && (sub.merge ? mergeExists : slideshowExists);
                IVantorAppModuleView* view = nullptr;
                EXPECT_EQ(built ? S_OK : E_POINTER, owner.CreateView(sub.name, window, &rect, L"", &view));
                if (!built) {
                    EXPECT_EQ(nullptr, view);
                    continue;
                }
                ASSERT_NE(nullptr, view);
                EXPECT_EQ(window, ParentOf(view));
                asked.push_back(view);
            }
        };
        askAll(parent, false, false);

        ASSERT_EQ(S_OK, owner.ShowMergeDialog(nullptr, 0, record));
        auto* merge = dynamic_cast<CMergeDlg*>(owner.MergeDialog());
        ASSERT_NE(nullptr, merge);
        ASSERT_NE(nullptr, merge->MediaList()) << "its own list, asked for while its window was made";
        EXPECT_EQ(merge->m_hWnd, GetParent(merge->MediaList()->m_hWnd));
        ASSERT_NE(nullptr, merge->PlayWindow());
        EXPECT_EQ(merge->m_hWnd, GetParent(merge->PlayWindow()->m_hWnd));
        ASSERT_NE(nullptr, merge->TitleView());
        EXPECT_EQ(merge->m_hWnd, GetParent(merge->TitleView()->m_hWnd));
        askAll(parent, true, false);
        EXPECT_EQ(static_cast<HWND>(parent), GetParent(merge->MediaList()->m_hWnd)) << "the host's list is the dialog's";

        ASSERT_EQ(S_OK, owner.ShowSlideshowDialog(nullptr, 0, record));
        auto* slideshow = dynamic_cast<CSlideshowDlg*>(owner.SlideshowDialog());
        ASSERT_NE(nullptr, slideshow);
        ASSERT_NE(nullptr, slideshow->MediaList());
        EXPECT_EQ(slideshow->m_hWnd, GetParent(slideshow->MediaList()->m_hWnd));
        ASSERT_NE(nullptr, slideshow->TitleView());
        EXPECT_EQ(slideshow->m_hWnd, GetParent(slideshow->TitleView()->m_hWnd));
        ASSERT_NE(nullptr, slideshow->EffectsList());
        EXPECT_EQ(slideshow->m_hWnd, GetParent(slideshow->EffectsList()->m_hWnd));
        askAll(parent, true, true);
        EXPECT_EQ(static_cast<HWND>(parent), GetParent(slideshow->EffectsList()->m_hWnd));

        // The merge dialog's title view, asked for inside the slideshow dialog.
        CTitleCreditDlg* slideshowTitle = slideshow->TitleView();
        IVantorAppModuleView* title = nullptr;
        ASSERT_EQ(S_OK, owner.CreateView(L"TitleCreditView", slideshow->m_hWnd, &rect, L"", &title));
        asked.push_back(title);
        EXPECT_EQ(slideshowTitle, slideshow->TitleView());
        EXPECT_EQ(slideshow->m_hWnd, GetParent(merge->TitleView()->m_hWnd));

        for (IVantorAppModuleView* view : asked) owner.DestroyView(view);
    }
    AfxSetMainWnd(nullptr);
    record->Release();
}

// A host asks for the media-list dialogs' sub-views in a window of its own and
// later closes it: once by destroying each view it was given, once by
// destroying the window alone (its views' objects go at the end). Each dialog
// then works with its own views again, and a new opening empties its own list.
TEST_F(ViewFactory, SubViewsAHostClosedGiveWayToTheDialogsOwn) {
    services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
    AfxSetMainWnd(parent);
    SEditingInfo* record = new SEditingInfo();
    {
        CSpyModule owner;
        owner.SetHost(&host);
        ASSERT_EQ(S_OK, owner.ShowMergeDialog(nullptr, 0, record));
        ASSERT_EQ(S_OK, owner.ShowSlideshowDialog(nullptr, 0, record));
        auto* merge = dynamic_cast<CMergeDlg*>(owner.MergeDialog());
        auto* slideshow = dynamic_cast<CSlideshowDlg*>(owner.SlideshowDialog());
        ASSERT_NE(nullptr, merge);
        ASSERT_NE(nullptr, slideshow);
        struct SOwn {
            CMergeDlgBase* dialog;
            COwnerDrawList* list;
            CTitleCreditDlg* title;
        };
        const SOwn own[] = {{merge, merge->MediaList(), merge->TitleView()},
                            {slideshow, slideshow->MediaList(), slideshow->TitleView()}};
        CPlayWnd* ownPlay = merge->PlayWindow();
        for (const SOwn& dialog : own) {
            ASSERT_NE(nullptr, dialog.list);
            ASSERT_NE(nullptr, dialog.title);
        }
        ASSERT_NE(nullptr, ownPlay);

        const wchar_t* const names[] = {L"MergeListView", L"TitleCreditView", L"PlayWndM", L"PhotoListSS",
                                        L"CreditViewSS"};
        std::vector<IVantorAppModuleView*> leftOver;
        for (const bool viewsDestroyed : {true, false}) {
            SCOPED_TRACE(viewsDestroyed ? "each view destroyed" : "the window destroyed alone");
            HWND hostWindow = CreateWindowExW(0, L"STATIC", L"host window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                              40, 40, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            ASSERT_NE(nullptr, hostWindow);
            RECT rect = {0, 0, 200, 100};
            std::vector<IVantorAppModuleView*> given;
            for (const wchar_t* name : names) {
                IVantorAppModuleView* view = nullptr;
                ASSERT_EQ(S_OK, owner.CreateView(name, hostWindow, &rect, L"", &view)) << name;
                given.push_back(view);
            }
            ASSERT_NE(own[0].list, merge->MediaList()) << "the host's list is the dialog's while it stands";
            ASSERT_NE(own[1].title, slideshow->TitleView());
            if (viewsDestroyed) {
                for (IVantorAppModuleView* view : given) owner.DestroyView(view);
            } else {
                leftOver.insert(leftOver.end(), given.begin(), given.end());
            }
            DestroyWindow(hostWindow);

            for (const SOwn& dialog : own) {
                ASSERT_EQ(dialog.list, dialog.dialog->MediaList());
                ASSERT_EQ(dialog.title, dialog.dialog->TitleView());
            }
            ASSERT_EQ(ownPlay, merge->PlayWindow());
            for (const SOwn& dialog : own) {
                dialog.list->AddItem(new CMediaItem(L"C:\\clips\\a.mp4"), FALSE);
                dialog.dialog->Reset();
                EXPECT_EQ(0, dialog.list->GetCount());
            }
        }
        for (IVantorAppModuleView* view : leftOver) owner.DestroyView(view);
    }
    AfxSetMainWnd(nullptr);
    record->Release();
}

}  // namespace
