// What the end-to-end tests of the modeless media-list dialogs share: finding
// the dialog the module opened beside the host, and playing a dialog script
// while that dialog lives (no modal loop runs then: the test serves messages).
// Used on the test's own thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "core/EditingRecords.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestPaths.h"

namespace host_dialogs {

// The visible top-level window of this thread that owner owns; NULL when none.
using dialog_input::OwnedWindow;

// Runs the script while serving messages, until it finished, failed or ran
// past its limit.
inline void PlayModeless(testing_support::CDialogScript& script, DWORD limitMs) {
    script.Start(limitMs);
    const DWORD start = GetTickCount();
    while (!script.Finished() && script.Failures().empty() && GetTickCount() - start < limitMs + 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    script.Stop();
}

// The built module started inside the host with the default skin, its IZelvio
// and command executive, the host's main window in front and a fresh record.
// A fixture calls StartHost from its SetUp (checking HasFatalFailure) and
// StopHost from its TearDown.
class CHostModuleTest : public testing::Test {
protected:
    void StartHost(const CString& settings) {
        settingsPath = settings;
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + L"Zelvio.dll"));
        host = std::make_unique<CHostApp>(settingsPath);
        host->Services().SetString(L"CurrentSkinPath", testing_support::BinFolder() + L"skins\\default\\", 0);
        IVantorAppModuleUICtrl* views = nullptr;
        module = StartViewModule(*host, loader.Create(), &views);
        ASSERT_NE(nullptr, module);
        ASSERT_EQ(S_OK, module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&zelvio)));
        ASSERT_EQ(S_OK, module->QueryInterface(IID_ICommandExecutive, reinterpret_cast<void**>(&exec)));
        main = host->MainWindow();
        ASSERT_NE(nullptr, main);
        SetForegroundWindow(main);
        ASSERT_EQ(S_OK, zelvio->CreateEditingInfo(&record));
    }
    void StopHost() {
        ReleaseRecord(record);
        record = nullptr;
        if (module) StopViewModule(*host, module);
        module = nullptr;
        host.reset();
    }

    void Play(testing_support::CDialogScript& script, DWORD limitMs) { PlayModeless(script, limitMs); }
    // A named command's text, "" when it has none.
    CString Text(LPCWSTR name) {
        const INT_PTR address = exec->GetValue(name, CMD_VALUE_TEXT);
        return address == 0 || address == -1 ? CString() : CString(reinterpret_cast<LPCWSTR>(address));
    }

    CModuleLoader loader;
    CString settingsPath;
    std::unique_ptr<CHostApp> host;
    IVantorAppModule* module = nullptr;
    IZelvio* zelvio = nullptr;
    ICommandExecutive* exec = nullptr;
    SEditingInfo* record = nullptr;
    HWND main = nullptr;
};

}  // namespace host_dialogs
