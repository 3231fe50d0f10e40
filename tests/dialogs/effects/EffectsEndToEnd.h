// The effects dialog's end-to-end fixture: the built module inside the
// project's host, the default skin, the real player through its bridge, the
// generated videos of make-effects-media.sh and a subtitle file made here. Each
// test runs in a process of its own (the command table and the id counter are
// process-wide); everything runs on the test's thread, which the dialog's modal
// loop serves.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "core/EditingRecords.h"
#include "core/Guids.h"
#include "framework/Geometry.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/dialogs/effects/EffectsScreen.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/TestPaths.h"

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace effects_e2e {

using testing_support::CDialogScript;

inline CString Media(LPCWSTR name) { return testing_support::BinFolder() + L"effects-e2e\\" + name; }

// Ways a run ends other than a button of the dialog: its window destroyed by
// someone else, or the thread's message loop told to quit.
constexpr LPCWSTR kDestroyed = L"{destroyed}";
constexpr LPCWSTR kQuit = L"{quit}";

class EffectsEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + L"Zelvio.dll"));
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        settingsPath.Format(L"%szelvio-effects-%lu.settings", folder, GetCurrentProcessId());
        DeleteFileW(settingsPath);
        srtPath.Format(L"%szelvio-effects-%lu.srt", folder, GetCurrentProcessId());
        std::ofstream(CStringToCodePage(srtPath, CP_ACP).GetString(), std::ios::binary)
            << "1\r\n00:00:01,000 --> 00:00:04,000\r\nHello\r\n\r\n";
        host = std::make_unique<CHostApp>(settingsPath);
        host->Services().SetString(L"CurrentSkinPath", testing_support::BinFolder() + L"skins\\default\\", 0);
        module = StartViewModule(*host, loader.Create(), &views);
        ASSERT_NE(nullptr, module);
        ASSERT_NE(nullptr, views);
        ASSERT_EQ(S_OK, module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&zelvio)));
        ASSERT_EQ(S_OK, module->QueryInterface(IID_ICommandExecutive, reinterpret_cast<void**>(&exec)));
        ASSERT_NE(nullptr, host->MainWindow());
        RECT rect = {0, 0, 800, 496};
        ASSERT_EQ(S_OK, views->CreateView(L"EffectsDialog", host->MainWindow(), &rect, L"", &view));
        ASSERT_EQ(S_OK, zelvio->CreateEditingInfo(&record));
    }
    void TearDown() override {
        if (record) record->Release();
        if (view) views->DestroyView(view);
        if (module) StopViewModule(*host, module);
        host.reset();
        DeleteFileW(settingsPath);
        DeleteFileW(srtPath);
    }

    CString Text(LPCWSTR name) {
        const INT_PTR text = exec->GetValue(name, 2);
        return text && text != -1 ? CString(reinterpret_cast<LPCWSTR>(text)) : CString(L"<none>");
    }
    void Run(LPCWSTR name, INT_PTR value, INT_PTR data = 0, int extra = 0) {
        SCommandParam param = {};
        param.m_value = value;
        param.m_data = data;
        param.m_nExtra = extra;
        exec->Execute(name, 0, &param);
    }
    static CString SkinIni() { return testing_support::BinFolder() + L"skins\\default\\skin.ini"; }
    // The dialog that runs now; NULL while none is open.
    static HWND OpenDialog() {
        return testing_support::FindThreadDialog([](HWND w) {
            return testing_support::FindControlByCaption(w, L"OK") != nullptr && WindowText(w) != kInformationCaption;
        });
    }
    // A button of the dialog by its caption ("OK") or its skin name ("Close").
    static HWND DialogButton(HWND dialog, LPCWSTR button) {
        if (HWND byCaption = testing_support::FindControlByCaption(dialog, button)) return byCaption;
        return testing_support::FindSkinControl(dialog, SkinIni(), L"EffectsDialog", button);
    }

    // Opens the dialog on file with the given panel shown, waits for its video
    // size (not when videoSize is NULL: a file without video), runs the steps,
    // then presses button (or ends the run as kDestroyed or kQuit say); the
    // slot's result. Nothing the dialog shows at opening asks the person
    // anything: a message box then is a failure.
    HRESULT Edit(const CString& file, LPCWSTR videoSize, std::function<void(CDialogScript&)> steps,
                 LPCWSTR button, int panel = 1) {
        Run(L"VideoSize", 0, 0, 0);  // the panel's texts of an earlier run go
        testing_support::CCaptionDragHook dragHook;
        CDialogScript script;
        HWND dialog = nullptr;
        script.WaitUntil("the dialog is open", [&] { return (dialog = OpenDialog()) != nullptr; });
        if (videoSize) {
            script.WaitUntil("the player reports the video size",
                             [&] { return Text(L"VideoSize") == videoSize || InformationBox(); }, 30000);
        }
        script.Do("no message at opening", [] {
            if (HWND box = InformationBox()) {
                ADD_FAILURE() << "a message box at opening: " << CStringToCodePage(InformationText(box), CP_UTF8).GetString();
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
        });
        steps(script);
        script.Sleep(HoldMs());

        script.Sleep(200);
        if (lstrcmpW(button, kDestroyed) == 0) {
            script.Do("the window destroyed by someone else", [&] { DestroyWindow(dialog); });
        } else if (lstrcmpW(button, kQuit) == 0) {
            script.Do("the thread told to quit", [] { PostQuitMessage(0); });
        } else {
            script.Click("the closing button", [&] { return DialogButton(dialog, button); });
        }
        script.SetCloser([&] { testing_support::ClickSkinButton(testing_support::FindControlByCaption(dialog, L"Cancel")); });
        script.Start(90000);
        const HRESULT hr = zelvio->EditFileEffects(file, record, panel);
        script.Stop();
        // A quit handed on by the modal loop is this thread's to take back.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        EXPECT_TRUE(script.Finished()) << script.Report();
        return hr;
    }

    // ZELVIO_EFFECTS_HOLD=ms keeps the dialog open that long before it closes,
    // for a look at it on the display.
    static DWORD HoldMs() {
        wchar_t value[16] = {};
        return GetEnvironmentVariableW(L"ZELVIO_EFFECTS_HOLD", value, 16) ? static_cast<DWORD>(_wtoi(value)) : 0;
    }

    // The dialog as the screen shows it in the default skin: no colour key, no
    // unpainted block, its labels on their background, its size box bordered. The
    // picture itself (the video and the overlay over it) is left out.
    void CheckPicture(HWND dialog) {
        const CString ini = testing_support::BinFolder() + L"skins\\default\\skin.ini";
        RECT player = {}, title = {}, duration = {}, sizes = {}, panel = {};
        ASSERT_TRUE(testing_support::SkinKeyRect(ini, L"EffectsDialog", L"PlayerRect", player));
        ASSERT_TRUE(testing_support::SkinControlRect(ini, L"EffectsDialog/TEXTINFO", L"Title", title, 9));
        ASSERT_TRUE(testing_support::SkinControlRect(ini, L"EffectsDialog/TEXTINFO", L"Duration", duration, 9));
        ASSERT_TRUE(testing_support::SkinControlRect(ini, L"EffectsDialog/APPVIEWS", L"CropDialog", panel));
        ASSERT_TRUE(testing_support::SkinControlRect(ini, L"CropDialog/COMBOBOXINFO", L"CmbGeneralsSize", sizes));
        auto area = [](const RECT& r, int dx = 0, int dy = 0) {
            return RECT{r.left + dx, r.top + dy, r.left + dx + r.right, r.top + dy + r.bottom};
        };
        picture::CCapture capture = picture::CaptureScreen(dialog);
        ASSERT_FALSE(capture.Empty());
        const COLORREF surface = capture.At(player.left + player.right + 8, player.top);
        for (int y = player.top; y < player.top + player.bottom; ++y) {
            for (int x = player.left; x < player.left + player.right; ++x) capture.Set(x, y, surface);
        }
        const std::vector<picture::SArea> areas = {
            {L"Title", area(title), picture::EKind::Label},
            {L"Duration", area(duration), picture::EKind::Label},
            {L"CmbGeneralsSize", area(sizes, panel.left, panel.top), picture::EKind::Input},
        };
        const picture::SResult result = picture::Check(capture, areas);
        if (!result.Ok()) capture.Save(picture::FailureFolder() + L"EffectsDialog.bmp");
        EXPECT_TRUE(result.Ok()) << result.Describe();
    }

    static void ExpectCrop(const SCropEntry& crop, int l, int t, int r, int b, int w, int h) {
        EXPECT_EQ(l, crop.m_nLeft);
        EXPECT_EQ(t, crop.m_nTop);
        EXPECT_EQ(r, crop.m_nRight);
        EXPECT_EQ(b, crop.m_nBottom);
        EXPECT_EQ(w, crop.m_nWidth);
        EXPECT_EQ(h, crop.m_nHeight);
    }

    CModuleLoader loader;
    CString settingsPath, srtPath;
    std::unique_ptr<CHostApp> host;
    IVantorAppModule* module = nullptr;
    IVantorAppModuleUICtrl* views = nullptr;
    IZelvio* zelvio = nullptr;
    ICommandExecutive* exec = nullptr;
    IVantorAppModuleView* view = nullptr;
    SEditingInfo* record = nullptr;
};

}  // namespace effects_e2e
