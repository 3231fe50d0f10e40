// The view factory: every view name the module knows, in any letter case, with
// and without a parent; what each builds while the dialogs that own the
// sub-views do not exist.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "module/ViewFactory.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/TestPaths.h"
#include "tests/module/ViewTestDoubles.h"

using namespace viewtest;

namespace {

// The view names, and whether each builds a view in a module that has no dialog yet.
struct SNameCase {
    const wchar_t* name;
    bool buildsAlone;
};
const SNameCase kNames[] = {
    {L"EffectsDialog", true}, {L"ClipDialog", false},     {L"ScrapList", false},      {L"CropDialog", true},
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
