// A DLL of the tests' own holding the snapshot worker and the media player, so
// that a test can free the code they run while their threads are still busy
// outside it. It sets the event "zelvio-thread-unload-gone-<pid>" when the
// system unloads it.
#include <windows.h>

#include <cwchar>

#include "framework/KernelHandle.h"
#include "media/MPlayer.h"
#include "media/SnapshotWorker.h"

extern "C" {

CSnapshotWorker* StartSnapshotWorker(ISnapshotService* service, HWND window, LPCWSTR media, LPCWSTR output) {
    auto* worker = new CSnapshotWorker;
    worker->SetService(service);
    worker->AddJob(1, media, output, 1.0f);
    worker->Start(window);
    return worker;
}

void DestroySnapshotWorker(CSnapshotWorker* worker) { delete worker; }

CMPlayer* StartPlayer(HWND parent, LPCWSTR file) {
    auto* player = new CMPlayer;
    const RECT rect = {0, 0, 160, 120};
    player->Play(file, parent, &rect, L"");
    return player;
}

void DestroyPlayer(CMPlayer* player) { delete player; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) {
        wchar_t name[96];
        std::swprintf(name, 96, L"zelvio-thread-unload-gone-%lu", GetCurrentProcessId());
        CKernelHandle gone(OpenEventW(EVENT_MODIFY_STATE, FALSE, name));
        if (gone) SetEvent(gone.Get());
    }
    return TRUE;
}
}
