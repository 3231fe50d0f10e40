// The application closes with the module busy: the host opens the slideshow
// dialog on 20 camera-size photos without EXIF thumbnails and plays its preview
// with a fade, opens the merge dialog on videos whose thumbnails are still
// being made, closes both, releases every module object and frees the DLL at
// once. The module's threads are then still decoding photos, rendering frames
// and inside the host's snapshot service; nothing may crash, the DLL stays
// while they work and goes once they have ended. Fifty rounds, each with a
// freshly loaded DLL. A thread that runs into code that is gone faults, and the
// test program's fault report (tests/support/TestMain.cpp) fails the run.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ControlValues.h"
#include "core/EditingRecords.h"
#include "framework/KernelHandle.h"
#include "host/DialogInput.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/ModuleLoader.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestPaths.h"

namespace {

using dialog_input::ClickSkinButton;
using dialog_input::FindSkinControl;

constexpr int kRounds = 50;
constexpr int kPhotos = 20;
// The fade, the one transition ticked, and the frames it makes between two
// photos at the dialog's one second: 24 a second, the photos' own included.
constexpr int kFadeRow = 9;
constexpr size_t kFadeFrames = 24;
const wchar_t kDllName[] = L"Zelvio.dll";

BOOL CALLBACK CollectOwned(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(param);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == found->first) found->second.push_back(window);
    return TRUE;
}

// The visible window of this thread that owner owns and that is not one of
// known; NULL when none.
HWND NewOwnedWindow(HWND owner, const std::vector<HWND>& known) {
    std::pair<HWND, std::vector<HWND>> found{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&found));
    for (HWND window : found.second) {
        bool old = false;
        for (HWND k : known) old |= k == window;
        if (!old) return window;
    }
    return nullptr;
}

// The address range of a loaded module's code, from the start of the
// allocation unit it begins in.
struct SCodeRange {
    void* start = nullptr;
    SIZE_T size = 0;
};
SCodeRange CodeRange(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    DWORD first = 0, end = 0;
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (!(section->Characteristics & IMAGE_SCN_MEM_EXECUTE)) continue;
        if (end == 0 || section->VirtualAddress < first) first = section->VirtualAddress;
        end = std::max<DWORD>(end, section->VirtualAddress + section->Misc.VirtualSize);
    }
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    first -= first % system.dwAllocationGranularity;
    return {base + first, end - first};
}

// Serves the thread's messages until done() holds; false when limitMs passed first.
template <class Done>
bool ServeUntil(Done done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > limitMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// The host's snapshot service as the closing application has it busy: each
// call waits until the host has freed the module, then the real service (the
// Windows ffmpeg) makes the picture.
class CHeldSnapshots : public ISnapshotService {
public:
    explicit CHeldSnapshots(ISnapshotService& real) : m_real(real) {}
    CKernelHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> inside{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (!IsEqualGUID(iid, IID_ISnapshotService) && !IsEqualGUID(iid, IID_IUnknown)) return E_NOINTERFACE;
        *object = static_cast<ISnapshotService*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // On the module's snapshot worker.
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR media, LPCWSTR jpeg, float seconds, int flags) override {
        ++inside;
        SetEvent(entered.Get());
        WaitForSingleObject(release.Get(), 60000);
        HRESULT hr = m_real.TakeSnapshot(media, jpeg, seconds, flags);
        --inside;
        return hr;
    }

private:
    ISnapshotService& m_real;
};

class ModuleUnload : public testing::Test {
protected:
    void SetUp() override {
        // Thumbnails and frames land in a folder of this run's own.
        temp = testing_support::FreshFolder(L"zelvio-unload");
        frames = temp + L"mm_tmp\\";
        temporaryFolder.Set(temp);
        const CString bin = testing_support::BinFolder();
        for (int i = 1; i <= kPhotos; ++i) {
            CString photo;
            photo.Format(L"%sunload-photos\\photo_%02d.jpg", bin.GetString(), i);
            ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(photo)) << "the photos' fixture";
            photos.push_back(photo);
        }
        for (int i = 1; i <= 3; ++i) {
            CString photo;
            photo.Format(L"%sunload-photos\\large_%d.jpg", bin.GetString(), i);
            ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(photo)) << "the photos' fixture";
            largePhotos.push_back(photo);
        }
        for (const wchar_t* name : {L"av.mp4", L"clip.avi", L"av.mp4", L"clip.avi"})
            videos.push_back(bin + L"media-e2e\\" + name);
        skinIni = bin + L"skins\\default\\skin.ini";
        host = std::make_unique<CHostApp>(temp + L"zelvio.settings");
        host->Services().SetString(L"CurrentSkinPath", bin + L"skins\\default\\", 0);
        snapshots = std::make_unique<CHeldSnapshots>(host->Snapshots());
        host->RegisterModule(CLSID_SnapshotModule, snapshots.get());
        main = host->MainWindow();
        ASSERT_NE(nullptr, main);
        SetForegroundWindow(main);
        ASSERT_EQ(nullptr, GetModuleHandleW(kDllName)) << "nothing loaded the module before";
    }
    void TearDown() override {
        if (snapshots) SetEvent(snapshots->release.Get());
        host.reset();
        snapshots.reset();
        for (void* range : unmapped) VirtualFree(range, 0, MEM_RELEASE);
        temporaryFolder.Restore();
    }

    // Clicks the dialog's Cancel and waits until it has closed.
    void Close(HWND dialog, LPCWSTR section) {
        HWND cancel = FindSkinControl(dialog, skinIni, section, L"CancelMD");
        ASSERT_NE(nullptr, cancel) << "Cancel of " << CStringToCodePage(section, CP_UTF8).GetString();
        ASSERT_TRUE(ClickSkinButton(cancel));
        ASSERT_TRUE(ServeUntil([&] { return !IsWindowVisible(dialog); }, 20000));
    }

    // What the host has open when the application closes: the slideshow dialog
    // on that many photos (0: not open), its preview playing or not, the merge
    // dialog on the videos with a thumbnail being made.
    struct SShape {
        const char* what;
        int photos;
        bool large;  // the large camera's photos
        bool play;
        bool merge;
    };

    void Round(const SShape& shape) {
        ResetEvent(snapshots->entered.Get());
        ResetEvent(snapshots->release.Get());
        CModuleLoader loader;
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + kDllName)) << loader.Error().GetString();
        IVantorAppModuleUICtrl* views = nullptr;
        IVantorAppModule* module = StartViewModule(*host, loader.Create(), &views);
        ASSERT_NE(nullptr, module);
        IZelvio* zelvio = nullptr;
        ICommandExecutive* exec = nullptr;
        IAppModuleAdaptor* adaptor = nullptr;
        ASSERT_EQ(S_OK, module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&zelvio)));
        ASSERT_EQ(S_OK, module->QueryInterface(IID_ICommandExecutive, reinterpret_cast<void**>(&exec)));
        ASSERT_EQ(S_OK, module->QueryInterface(IID_IAppModuleAdaptor, reinterpret_cast<void**>(&adaptor)));
        IVantorAppModule* ui = nullptr;
        ASSERT_EQ(S_OK, adaptor->CreateModule(CLSID_ZelvioUIModule, &ui));
        ui->SetHost(host.get());
        ASSERT_EQ(S_OK, ui->Initialize());
        SEditingInfo* record = nullptr;
        ASSERT_EQ(S_OK, zelvio->CreateEditingInfo(&record));

        std::vector<LPCWSTR> photoPaths, videoPaths;
        const std::vector<CString>& shown = shape.large ? largePhotos : photos;
        for (int i = 0; i < shape.photos; ++i) photoPaths.push_back(shown[static_cast<size_t>(i)]);
        for (const CString& v : videos) videoPaths.push_back(v);
        HWND slideshow = nullptr, merge = nullptr;
        if (shape.photos > 0) {
            ASSERT_EQ(S_OK, zelvio->ShowSlideshowDialog(photoPaths.data(), shape.photos, record));
            slideshow = NewOwnedWindow(main, {});
            ASSERT_NE(nullptr, slideshow);
            // A transition ticked, so the preview has frames to render.
            HWND transitions = FindWindowExW(slideshow, nullptr, WC_LISTVIEWW, nullptr);
            ASSERT_NE(nullptr, transitions);
            ListView_SetCheckState(transitions, kFadeRow, TRUE);
            // The photo strip paints, and its loader starts on the photos it shows.
            RedrawWindow(slideshow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        if (shape.play) {
            ASSERT_TRUE(ClickSkinButton(FindSkinControl(slideshow, skinIni, L"SlideshowDialog", L"PlayPhotos")));
            // Once the first transition's frames are all there, the render thread
            // is decoding the next two photos.
            ASSERT_TRUE(ServeUntil([&] { return testing_support::FilesIn(frames).size() >= kFadeFrames; }, 30000))
                << "the preview renders its frames";
            EXPECT_EQ(CMD_STATE_CHECKED, exec->GetValue(L"PlayPhotos", 0)) << "and plays";
        }
        if (shape.merge) {
            ASSERT_EQ(S_OK, zelvio->ShowMergeDialog(videoPaths.data(), static_cast<int>(videoPaths.size()), record));
            merge = NewOwnedWindow(main, {slideshow});
            ASSERT_NE(nullptr, merge);
            ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(snapshots->entered.Get(), 20000))
                << "a thumbnail is being made";
        }

        if (merge) Close(merge, L"MediaMergeDialog");
        if (slideshow) Close(slideshow, L"SlideshowDialog");
        ReleaseRecord(record);
        ui->Uninitialize();
        ui->Release();
        StopViewModule(*host, module);
        const SCodeRange code = CodeRange(loader.Handle());
        loader.Unload();
        const bool busy = snapshots->inside > 0;
        const bool stayed = GetModuleHandleW(kDllName) != nullptr;
        // Where its code stood stays out of reach once it is gone, so a thread
        // that would still return there faults instead of finding the next
        // round's copy.
        auto holdRange = [&] {
            if (void* held = VirtualAlloc(code.start, code.size, MEM_RESERVE, PAGE_NOACCESS)) unmapped.push_back(held);
        };
        if (!stayed) holdRange();
        SetEvent(snapshots->release.Get());
        EXPECT_TRUE(stayed || !busy) << "the DLL went while a thread was in the host's snapshot service";
        // The module's threads still at work keep it; once the last has ended it goes.
        ASSERT_TRUE(ServeUntil([] { return GetModuleHandleW(kDllName) == nullptr; }, 60000))
            << "the DLL stayed loaded";
        if (stayed) holdRange();
    }

    testing_support::CTemporaryFolderAs temporaryFolder;
    CString temp, frames, skinIni;
    std::vector<CString> photos, largePhotos, videos;
    std::unique_ptr<CHostApp> host;
    std::unique_ptr<CHeldSnapshots> snapshots;
    HWND main = nullptr;
    std::vector<void*> unmapped;  // address ranges of the rounds' unloaded copies
};

// Whichever thread ends last is the one that returns into the module's code
// after the host freed it, so the rounds take turns: both dialogs as the
// application has them, the thumbnail held in the host's service until the
// module is freed; the slideshow closed as soon as it opened, its photo strip
// still decoding; a slideshow of three large photos playing, whose render
// thread is then decoding the next two.
TEST_F(ModuleUnload, TheApplicationClosesWhileTheModulesThreadsWork) {
    const SShape shapes[] = {
        {"the slideshow on 20 photos playing and the merge dialog", kPhotos, false, true, true},
        {"the slideshow on 20 photos, closed at once", kPhotos, false, false, false},
        {"the slideshow on 3 large photos playing", 3, true, true, false},
    };
    const DWORD start = GetTickCount();
    for (int round = 0; round < kRounds; ++round) {
        const SShape& shape = shapes[round % 3];
        SCOPED_TRACE("round " + std::to_string(round) + ": " + shape.what);
        Round(shape);
        if (HasFatalFailure()) return;
    }
    std::printf("%d rounds in %lu ms\n", kRounds, GetTickCount() - start);
}

}  // namespace
