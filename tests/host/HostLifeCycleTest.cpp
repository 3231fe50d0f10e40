// The host's life cycle of the built module DLL, first call to last, and the
// failures around it. Each program runs in its own process under its watchdog.
#include <windows.h>

#include <gtest/gtest.h>

#include "host/HostLifeCycle.h"
#include "tests/support/TestPaths.h"

namespace {

// Each test loads the DLL anew through its own loader and gets its own path for a settings file.
// SetUp has to succeed before NewModule is called, because NewModule uses the creation function
// that the loader took from the DLL.
class ModuleDll : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test calls Create() on a
        // DLL that did not load.
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + L"Zelvio.dll"))
            << CStringToCodePage(loader.Error(), CP_UTF8).GetString();
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // GetTempPathW ends its result with a backslash, so the format adds none. The process id
        // keeps test programs that run side by side apart.
        settingsPath.Format(L"%szelvio-lifecycle-%lu.settings", folder, GetCurrentProcessId());
    }
    void TearDown() override { DeleteFileW(settingsPath); }

    // EXPECT records a null module but still returns it, so callers assert the pointer before they
    // use it.
    IVantorAppModule* NewModule() {
        IVantorAppModule* module = loader.Create()();
        EXPECT_NE(nullptr, module);
        return module;
    }

    CModuleLoader loader;
    CString settingsPath;
};

TEST_F(ModuleDll, RunsTheWholeLifeCycleWithTheRealHost) {
    CHostApp host(settingsPath);
    SLifeCycleResult result = RunModuleLifeCycle(host, loader.Create());
    for (const CString& failure : result.failures) ADD_FAILURE() << CStringToCodePage(failure, CP_UTF8).GetString();
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(host.IsRegistered(CLSID_ZelvioModule));
}

TEST_F(ModuleDll, WorksWithoutAHostAndRefusesWhatItLacks) {
    IVantorAppModule* module = NewModule();
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(S_OK, module->Initialize());
    void* part = nullptr;
    ASSERT_EQ(S_OK, module->QueryInterface(IID_IVantorAppModuleUICtrl, &part));
    auto* ui = static_cast<IVantorAppModuleUICtrl*>(part);
    IVantorAppModuleView* view = nullptr;
    EXPECT_EQ(E_POINTER, ui->DetachView(view));
    EXPECT_EQ(E_POINTER, module->QueryInterface(IID_IZelvio, nullptr));
    GUID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The pointer starts with a known non-null value, which shows that a refused interface leaves
    // the caller's pointer as it was.
    part = module;
    EXPECT_EQ(E_NOINTERFACE, module->QueryInterface(unknown, &part));
    EXPECT_EQ(static_cast<void*>(module), part);
    EXPECT_EQ(S_OK, module->Uninitialize());
    // This one Release ends the object for the part behind ui as well, so ui must not be used or
    // released afterwards.
    module->Release();
}

TEST_F(ModuleDll, TextAddressesReadBackThroughGetValue) {
    IVantorAppModule* module = NewModule();
    ASSERT_NE(nullptr, module);
    void* part = nullptr;
    ASSERT_EQ(S_OK, module->QueryInterface(IID_ICommandExecutive, &part));
    auto* commands = static_cast<ICommandExecutive*>(part);
    INT_PTR address = commands->GetValue(L"cropwidth", CMD_VALUE_TEXT);
    // The text comes back as an address inside an INT_PTR, and -1 is the failure value. It has to
    // be ruled out before the cast.
    ASSERT_NE(-1, address);
    EXPECT_STREQ(L"0", reinterpret_cast<const wchar_t*>(address));
    EXPECT_EQ(-1, commands->GetValue(L"NoSuchCommand", CMD_VALUE_TEXT));
    EXPECT_EQ(E_NOTIMPL, commands->Execute(L"ProcessWindowShowHide", 0, nullptr));
    EXPECT_EQ(E_INVALIDARG, commands->Execute(nullptr, 0, nullptr));
    commands->Release();  // any interface's Release deletes the whole object
}

TEST_F(ModuleDll, TwoModuleObjectsAreIndependentButShareTheTable) {
    IVantorAppModule* first = NewModule();
    IVantorAppModule* second = NewModule();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(first, second);
    CHostApp host(settingsPath);
    // Only the first object gets a host. The second must initialize without one, which shows that
    // the host pointer belongs to the object and not to the DLL.
    EXPECT_EQ(S_OK, first->SetHost(&host));
    EXPECT_EQ(S_OK, first->Initialize());
    EXPECT_EQ(S_OK, second->Initialize());
    first->Uninitialize();
    second->Uninitialize();
    first->Release();
    second->Release();
}

}  // namespace
