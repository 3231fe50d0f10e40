// The views that the module builds, opened in the default skin at their design
// size and checked as the screen shows them: no colour key, no unpainted block,
// labels on their background, every input with a border. Both before the first
// refresh from the command table (the skin's own pictures) and after it (the
// image lists' tiles of buttons with an image enumeration).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "module/ViewFactory.h"
#include "dialogs/DialogTemplates.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/SkinPictureCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

using namespace viewtest;

namespace {

class ViewPictureTest : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        services.values[L"CurrentSkinPath"] = (testing_support::BinFolder() + L"skins\\default\\").GetString();
        host.Add(CLSID_HostServicesModule, static_cast<IAppSettings*>(&services));
        host.Add(CLSID_HostMainModule, static_cast<IVantorAppModuleUICtrl*>(&hostViews));
        module.SetHost(&host);
        ASSERT_NE(nullptr, static_cast<HWND>(parent));
        // Nothing else on the display may cover what is captured.
        SetWindowPos(parent, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    void TearDown() override {
        for (IVantorAppModuleView* v : std::vector<IVantorAppModuleView*>(module.Views())) module.DestroyView(v);
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    // The view at its design size; null when the default skin has no such section.
    CSkinDialogEx* Open(LPCWSTR name) {
        RECT rect = {8, 8, 16, 16};
        IVantorAppModuleView* view = nullptr;
        if (module.CreateView(name, parent, &rect, L"", &view) != S_OK) return nullptr;
        auto* frame = dynamic_cast<CSkinDialogEx*>(view);
        if (!frame || !frame->SkinFound()) return nullptr;
        const auto& g = frame->Geometry();
        if (g.DesignWidth() <= 0 || g.DesignHeight() <= 0) return nullptr;
        MoveWindow(frame->m_hWnd, 8, 8, g.DesignWidth(), g.DesignHeight(), TRUE);
        frame->ShowWindow(SW_SHOW);
        Pump();
        return frame;
    }

    core_test::CFakeHost host;
    CFakeServices services;
    CFakeHostViews hostViews;
    CSpyModule module;
    CTopWindow parent{720, 560};
};

TEST_F(ViewPictureTest, PanelsOfTheDefaultSkinLookFinished) {
    int checked = 0;
    for (LPCWSTR name : {L"SubtitleDialog", L"CropDialog", L"WatermarkDialog"}) {
        CSkinDialogEx* view = Open(name);
        if (!view) {  // a panel whose dialog has not brought its sections yet
            printf("  %ls: no section in the default skin yet\n", name);
            continue;
        }
        ++checked;
        picture::SResult first = picture::CheckWindow(view->m_hWnd, SkinDialogAreas(*view), name);
        EXPECT_TRUE(first.Ok()) << Narrow(name) << " as loaded:\n" << first.Describe();
        view->UpdateUI(L"");
        Pump();
        picture::SResult refreshed =
            picture::CheckWindow(view->m_hWnd, SkinDialogAreas(*view), (CString(name) + L"-refreshed"));
        EXPECT_TRUE(refreshed.Ok()) << Narrow(name) << " refreshed:\n" << refreshed.Describe();
        module.DestroyView(view);
        Pump();
    }
    EXPECT_GE(checked, 1);
}

}  // namespace
