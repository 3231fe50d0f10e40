// A skinned child view of the built module DLL, made through the host's view
// call inside the host's main window with the view test skin: the controls the
// skin names at their rectangles, the host's size relay, and views that cannot
// be made reported as failures.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/support/TestPaths.h"

namespace {

// Stores the child's rectangle in its parent's client coordinates, the ones a skin uses.
// GetWindowRect gives screen coordinates, and MapWindowPoints converts the two corners as 2
// points. The direct parent is asked for each time because EnumChildWindows also visits deeper
// descendants. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    auto* rects = reinterpret_cast<std::vector<RECT>*>(data);
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    rects->push_back(r);
    return TRUE;
}

// All four edges must match exactly, but the position in the list doesn't matter, so tests don't
// depend on the order of the child windows.
bool Has(const std::vector<RECT>& rects, RECT wanted) {
    return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) { return EqualRect(&r, &wanted) != FALSE; });
}

void Pump(CHostWindow& window) { PumpPendingMessages(&window); }

class ViewDll : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + L"Zelvio.dll"));
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // The process id keeps test programs running side by side from sharing one settings file.
        // A leftover file under the same name is deleted before the host opens it.
        settingsPath.Format(L"%szelvio-view-%lu.settings", folder, GetCurrentProcessId());
        DeleteFileW(settingsPath);
        host = std::make_unique<CHostApp>(settingsPath);
        // The skin path is set before the module starts, so the module never sees an empty setting
        // and doesn't fall back to its default skin.
        host->Services().SetString(L"CurrentSkinPath", testing_support::BinFolder() + L"testskins\\view\\", 0);
        module = StartViewModule(*host, loader.Create(), &views);
        ASSERT_NE(nullptr, module);
        ASSERT_NE(nullptr, views);
        ASSERT_NE(nullptr, host->MainWindow());
    }
    void TearDown() override {
        // The module is stopped while its host still exists, and the settings file is deleted only
        // after the host is gone. The null checks matter because TearDown also runs when an ASSERT
        // in SetUp failed halfway.
        if (module) StopViewModule(*host, module);
        host.reset();
        DeleteFileW(settingsPath);
    }

    CModuleLoader loader;
    CString settingsPath;
    std::unique_ptr<CHostApp> host;
    IVantorAppModule* module = nullptr;
    IVantorAppModuleUICtrl* views = nullptr;
};

TEST_F(ViewDll, ViewInsideTheHostWindowHasTheSkinsControlsAndFollowsItsSize) {
    CHostWindow& window = host->MainWindowObject();
    RECT rect = {10, 10, 330, 210};
    IVantorAppModuleView* view = nullptr;
    ASSERT_EQ(S_OK, views->CreateView(L"subtitledialog", window.Handle(), &rect, L"", &view));
    ASSERT_NE(nullptr, view);
    window.AddView(view);
    Pump(window);
    HWND hwnd = view->GetHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(window.Handle(), GetParent(hwnd));
    wchar_t name[32] = {};
    EXPECT_EQ(S_OK, view->GetName(name, 32));
    EXPECT_STREQ(L"subtitledialog", name);

    std::vector<RECT> children;
    EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&children));
    // Left, top, right and bottom in the panel's client area: {20, 40, 80, 64} is a control 60
    // wide and 24 high.
    const RECT expected[] = {{20, 40, 80, 64},   {100, 36, 132, 68}, {150, 44, 166, 60},
                             {172, 44, 292, 60}, {20, 80, 220, 94},  {20, 130, 220, 138}};
    for (const RECT& r : expected) EXPECT_TRUE(Has(children, r)) << r.left << "," << r.top;
    // The panel was handed to the host main module.
    const auto& attached = host->MainModule().AttachedViews();
    EXPECT_NE(attached.end(), std::find(attached.begin(), attached.end(), view));

    RECT before = {}, outer = {};
    GetWindowRect(hwnd, &before);
    GetWindowRect(window.Handle(), &outer);
    // The outer window grows by 100 by 50. Its frame keeps its thickness, so the client area grows
    // by the same amount, and the view must follow by exactly that much.
    SetWindowPos(window.Handle(), nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump(window);
    RECT after = {};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(before.right - before.left + 100, after.right - after.left);
    EXPECT_EQ(before.bottom - before.top + 50, after.bottom - after.top);

    // The host lets go of the view first, so it holds no pointer to it once DestroyView has ended
    // it.
    window.RemoveView(view);
    EXPECT_EQ(S_OK, views->DestroyView(view));
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ViewDll, ViewsThatCannotBeBuiltAreFailures) {
    RECT rect = {0, 0, 100, 100};
    IVantorAppModuleView* view = nullptr;
    // A destroyed window leaves a handle that is not null but no longer valid. It gets past a
    // plain null check, so the failure has to come from building the view.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_TRUE(FAILED(views->CreateView(L"SubtitleDialog", gone, &rect, L"", &view)));
    EXPECT_EQ(nullptr, view);
    EXPECT_TRUE(FAILED(views->CreateView(L"NoSuchView", host->MainWindow(), &rect, L"", &view)));
    EXPECT_EQ(nullptr, view);
}

}  // namespace
