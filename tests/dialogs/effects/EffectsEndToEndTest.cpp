// The effects dialog from the host's first call to its last: the built module
// inside the project's host, the default skin, the real player through its
// bridge, generated videos and a subtitle file made here. Each test runs in a
// process of its own (the command table and the id counter are process-wide).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "core/EditingRecords.h"
#include "core/Guids.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/TestPaths.h"

using testing_support::CDialogScript;

namespace {

CString Media(LPCWSTR name) { return testing_support::BinFolder() + L"effects-e2e\\" + name; }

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
    // Opens the dialog on file, waits for its video size, runs the steps, then
    // presses button; the slot's result.
    HRESULT Edit(const CString& file, LPCWSTR videoSize, std::function<void(CDialogScript&)> steps,
                 LPCWSTR button) {
        Run(L"VideoSize", 0, 0, 0);  // the panel's texts of an earlier run go
        testing_support::CCaptionDragHook dragHook;
        CDialogScript script;
        HWND dialog = nullptr;
        script.WaitUntil("the dialog is open", [&] {
            dialog = testing_support::FindThreadDialog(
                [](HWND w) { return testing_support::FindControlByCaption(w, L"OK") != nullptr; });
            return dialog != nullptr;
        });
        script.WaitUntil("the player reports the video size", [&] { return Text(L"VideoSize") == videoSize; },
                         30000);
        steps(script);
        script.Sleep(HoldMs());

        script.Sleep(200).Click("the closing button", [&] { return testing_support::FindControlByCaption(dialog, button); });
        script.SetCloser([&] { testing_support::ClickSkinButton(testing_support::FindControlByCaption(dialog, L"Cancel")); });
        script.Start(60000);
        const HRESULT hr = zelvio->EditFileEffects(file, record, 1);
        script.Stop();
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

TEST_F(EffectsEndToEnd, OkStoresTheCropTheWatermarkAndTheSubtitle) {
    const CString file = Media(L"plain640x360.mp4");
    SSubtitleEntry subtitle;
    subtitle.m_nId = 7;
    subtitle.m_strFile = file;
    subtitle.m_strSubtitle = srtPath;
    subtitle.m_nVertPos = 40;
    record->Subtitles().push_back(subtitle);
    const HRESULT hr = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.Do("a centred 320x180 crop", [&] { Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"320x180")); })
            .Do("the watermark text", [&] { Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"Hello")); })
            .Do("the watermark's place", [&] { Run(L"WatermarkPos", 0, 25, 50); })
            .Do("the subtitle line", [&] { Run(L"VertPosProgress", 75); })
            .WaitUntil("the panel shows the crop", [&] { return Text(L"CropWidth") == L"320"; })
            .Do("the dialog looks finished", [&] { CheckPicture(testing_support::FindThreadDialog(
                    [](HWND w) { return testing_support::FindControlByCaption(w, L"OK") != nullptr; })); });
    }, L"OK");
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, record->Crops().size());
    const SCropEntry& crop = record->Crops()[0];
    EXPECT_EQ(file, crop.m_strFile);
    EXPECT_GE(crop.m_nId, 20000);
    ExpectCrop(crop, 160, 90, 160, 90, 320, 180);
    ASSERT_EQ(1u, record->Watermarks().size());
    const SWatermarkEntry& watermark = record->Watermarks()[0];
    EXPECT_EQ(CString(L"Hello"), watermark.m_strText);
    EXPECT_EQ(25, watermark.m_nHorzPos);
    EXPECT_EQ(50, watermark.m_nVertPos);
    EXPECT_EQ(-30, watermark.m_nX);  // 2 * ((160 - (640 - 45) / 2) / 9)
    ASSERT_EQ(1u, record->Subtitles().size());
    EXPECT_EQ(srtPath, record->Subtitles()[0].m_strSubtitle);
    EXPECT_EQ(75, record->Subtitles()[0].m_nVertPos);

    // Reopened, the panel shows the stored crop; OK without touching it keeps it exactly.
    CString left, top, width, height;
    const HRESULT again = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.WaitUntil("the stored crop is shown", [&] { return Text(L"CropWidth") == L"320"; })
            .Do("read the panel", [&] {
                left = Text(L"CropLeft");
                top = Text(L"CropTop");
                width = Text(L"CropWidth");
                height = Text(L"CropHeight");
            });
    }, L"OK");
    EXPECT_EQ(S_OK, again);
    EXPECT_EQ(CString(L"160"), left);
    EXPECT_EQ(CString(L"90"), top);
    EXPECT_EQ(CString(L"320"), width);
    EXPECT_EQ(CString(L"180"), height);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 160, 90, 160, 90, 320, 180);

    // The crop, watermark and subtitle commands reach a dialog without a window
    // and without entries now: nothing changes, nothing breaks.
    Run(L"CmbGeneralsSize", 0, reinterpret_cast<INT_PTR>(L"Default"));
    Run(L"CmbGeneralsSize", 2, reinterpret_cast<INT_PTR>(L"320x240"));
    EXPECT_EQ(S_OK, exec->Execute(L"Restore", 0, nullptr));
    EXPECT_EQ(S_OK, exec->Execute(L"KeepAspect", 0, nullptr));
    Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"Late"));
    Run(L"VertPosProgress", 10);
    ExpectCrop(record->Crops()[0], 160, 90, 160, 90, 320, 180);
    EXPECT_EQ(CString(L"Hello"), record->Watermarks()[0].m_strText);

    // A record given up after the run leaves nothing behind in the dialog: the
    // next run edits the new record only.
    record->Release();
    ASSERT_EQ(S_OK, zelvio->CreateEditingInfo(&record));
    const HRESULT fresh = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.Do("a crop", [&] { Run(L"CmbGeneralsSize", 2, reinterpret_cast<INT_PTR>(L"320x240")); })
            .WaitUntil("the panel shows it", [&] { return Text(L"CropWidth") == L"320" && Text(L"CropHeight") == L"240"; });
    }, L"OK");
    EXPECT_EQ(S_OK, fresh);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 160, 60, 160, 60, 320, 240);
    EXPECT_TRUE(record->Watermarks().empty());
    EXPECT_TRUE(record->Subtitles().empty());
}

TEST_F(EffectsEndToEnd, CancelPutsBackWhatTheEntriesHeld) {
    const CString file = Media(L"plain640x360.mp4");
    SCropEntry crop;
    crop.m_nId = 5;
    crop.m_strFile = file;
    crop.m_nLeft = 64, crop.m_nTop = 36, crop.m_nRight = 64, crop.m_nBottom = 36, crop.m_nWidth = 512,
    crop.m_nHeight = 288;
    record->Crops().push_back(crop);
    SWatermarkEntry watermark(6);
    watermark.m_strFile = file;
    watermark.m_strText = L"Old";
    watermark.m_nHorzPos = 10;
    watermark.m_nVertPos = 20;
    record->Watermarks().push_back(watermark);
    const HRESULT hr = Edit(file, L"640x360", [&](CDialogScript& script) {
        script.WaitUntil("the stored crop is shown", [&] { return Text(L"CropWidth") == L"512"; })
            .Do("another crop", [&] { Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"320x180")); })
            .Do("another text", [&] { Run(L"SubTitle", reinterpret_cast<INT_PTR>(L"New")); })
            .Do("another place", [&] { Run(L"WatermarkPos", 0, 60, 70); })
            .WaitUntil("the panel shows the new crop", [&] { return Text(L"CropWidth") == L"320"; });
    }, L"Cancel");
    EXPECT_EQ(E_ABORT, hr);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 64, 36, 64, 36, 512, 288);
    ASSERT_EQ(1u, record->Watermarks().size());
    EXPECT_EQ(CString(L"Old"), record->Watermarks()[0].m_strText);
    EXPECT_EQ(10, record->Watermarks()[0].m_nHorzPos);
    EXPECT_EQ(20, record->Watermarks()[0].m_nVertPos);
    EXPECT_TRUE(record->Subtitles().empty()) << "the subtitle entry this run added goes";
}

TEST_F(EffectsEndToEnd, AScaledPlayerOutputStoresTheCropInSourcePixels) {
    const CString file = Media(L"wide720x576.mp4");
    const HRESULT hr = Edit(file, L"1024x576", [&](CDialogScript& script) {
        script.Do("a centred crop of half the output", [&] {
                  Run(L"CmbGeneralsSize", -1, reinterpret_cast<INT_PTR>(L"512x288"));
              })
            .WaitUntil("the panel shows it in output pixels", [&] {
                return Text(L"CropLeft") == L"256" && Text(L"CropWidth") == L"512";
            });
    }, L"OK");
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(1u, record->Crops().size());
    const SCropEntry& crop = record->Crops()[0];
    ExpectCrop(crop, 180, 144, 180, 144, 360, 288);
    EXPECT_EQ(720, crop.m_nLeft + crop.m_nWidth + crop.m_nRight);
    EXPECT_EQ(576, crop.m_nTop + crop.m_nHeight + crop.m_nBottom);
    // Shown again, the stored crop reads in output pixels as it was chosen.
    const HRESULT again = Edit(file, L"1024x576", [&](CDialogScript& script) {
        script.WaitUntil("the stored crop is shown", [&] {
            return Text(L"CropLeft") == L"256" && Text(L"CropTop") == L"144" && Text(L"CropWidth") == L"512" &&
                   Text(L"CropHeight") == L"288";
        });
    }, L"OK");
    EXPECT_EQ(S_OK, again);
    ASSERT_EQ(1u, record->Crops().size());
    ExpectCrop(record->Crops()[0], 180, 144, 180, 144, 360, 288);
}

}  // namespace
