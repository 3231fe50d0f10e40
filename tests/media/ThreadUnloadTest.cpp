// The media layer's worker threads outlive the code that started them: the
// snapshot worker inside the host's snapshot service and a player's reader
// inside the MediaInfo library are left running by their owners' destruction,
// the DLL that holds them is freed at once, and it stays loaded until each
// thread is done, then goes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>

#include "framework/KernelHandle.h"
#include "media/SnapshotInterface.h"

namespace {

const wchar_t kDll[] = L"ThreadUnloadTestDll.dll";

CKernelHandle NamedEvent(const wchar_t* prefix) {
    wchar_t name[96];
    std::swprintf(name, 96, L"%ls-%lu", prefix, GetCurrentProcessId());
    return CKernelHandle(CreateEventW(nullptr, TRUE, FALSE, name));
}

// A snapshot service that keeps the worker inside its call until released.
class CHeldSnapshots : public ISnapshotService {
public:
    CKernelHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR, LPCWSTR, float, int) override {
        SetEvent(entered.Get());
        WaitForSingleObject(release.Get(), 60000);
        return E_FAIL;
    }
};

template <class Fn>
Fn Export(HMODULE dll, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

struct SBusyThread {
    const char* what;
    // Starts the owner in dll and returns it once its thread is busy outside
    // the DLL (held), or NULL.
    std::function<void*(HMODULE dll)> start;
    const char* destroyName;
    HANDLE release;
};

class ThreadUnload : public testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, window);
    }
    void TearDown() override { DestroyWindow(window); }

    // Destroys the owner, frees the DLL and checks that it stays until the
    // thread is released, then goes.
    void FreeWhileBusy(const SBusyThread& busy) {
        SCOPED_TRACE(busy.what);
        CKernelHandle gone = NamedEvent(L"zelvio-thread-unload-gone");
        HMODULE dll = LoadLibraryW(kDll);
        ASSERT_NE(nullptr, dll) << GetLastError();
        void* owner = busy.start(dll);
        ASSERT_NE(nullptr, owner) << "the thread did not get busy";
        Export<void (*)(void*)>(dll, busy.destroyName)(owner);
        FreeLibrary(dll);
        // Without the thread's own reference the code it will return to is gone
        // now; releasing it would crash the run, so the check stops here.
        ASSERT_NE(nullptr, GetModuleHandleW(kDll)) << "the DLL went while its thread was busy";
        SetEvent(busy.release);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(gone.Get(), 20000)) << "the DLL stayed after its thread ended";
        EXPECT_EQ(nullptr, GetModuleHandleW(kDll));
    }

    HWND window = nullptr;
};

TEST_F(ThreadUnload, AFreedDllStaysUntilItsWorkerAndReaderThreadsEnd) {
    CHeldSnapshots snapshots;
    CKernelHandle mediaInfoOpen = NamedEvent(L"zelvio-held-mediainfo-open");
    CKernelHandle mediaInfoRelease = NamedEvent(L"zelvio-held-mediainfo-release");
    const SBusyThread cases[] = {
        {"the snapshot worker inside the host's service",
         [&](HMODULE dll) -> void* {
             using Start = void* (*)(ISnapshotService*, HWND, LPCWSTR, LPCWSTR);
             void* worker = Export<Start>(dll, "StartSnapshotWorker")(&snapshots, window, L"C:\\a.avi",
                                                                       L"C:\\a.jpg");
             return WaitForSingleObject(snapshots.entered.Get(), 10000) == WAIT_OBJECT_0 ? worker : nullptr;
         },
         "DestroySnapshotWorker", snapshots.release.Get()},
        {"a player's reader inside the MediaInfo library",
         [&](HMODULE dll) -> void* {
             using Start = void* (*)(HWND, LPCWSTR);
             void* player = Export<Start>(dll, "StartPlayer")(window, L"C:\\a.avi");
             return WaitForSingleObject(mediaInfoOpen.Get(), 10000) == WAIT_OBJECT_0 ? player : nullptr;
         },
         "DestroyPlayer", mediaInfoRelease.Get()},
    };
    for (const SBusyThread& busy : cases) FreeWhileBusy(busy);
}

}  // namespace
