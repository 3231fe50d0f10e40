// Thumbnails per second: the snapshot worker with the host's ffmpeg service,
// beside ffmpeg.exe alone writing the same frames one after another, in one run.
// The worker paces itself at one picture per 200 ms at most, so its ceiling is
// five a second; the baseline shows what ffmpeg itself costs per frame.
#include <windows.h>

#include <cstdio>

#include "host/ModuleLoader.h"
#include "host/SnapshotService.h"
#include "media/SnapshotWorker.h"

namespace {

constexpr int kFrames = 10;

CString TempJpeg(int i) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString path;
    path.Format(L"%sbench_thumb_%d.jpg", temp, i);
    return path;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

LRESULT CALLBACK CountProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SNAPSHOT_READY) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

double ThroughWorker(const CString& media) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZelvioSnapshotBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    int done = 0;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&done));
    CSnapshotService service;
    CSnapshotWorker worker;
    worker.SetService(&service);
    for (int i = 0; i < kFrames; ++i) worker.AddJob(i + 1, media, TempJpeg(i), 0.4f * static_cast<float>(i));
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    worker.Start(window);
    while (done < kFrames) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    QueryPerformanceCounter(&end);
    worker.Stop();
    DestroyWindow(window);
    return kFrames / Seconds(start, end);
}

// The service called directly: one ffmpeg.exe run a frame, nothing else.
double FfmpegAlone(const CString& media) {
    CSnapshotService service;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kFrames; ++i) {
        if (FAILED(service.TakeSnapshot(media, TempJpeg(i), 0.4f * static_cast<float>(i), 0))) return 0.0;
    }
    QueryPerformanceCounter(&end);
    return kFrames / Seconds(start, end);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CString media = argc > 1 ? CString(argv[1]) : GetExecutableFolder() + L"media-e2e\\av.mp4";
    if (GetFileAttributesW(media) == INVALID_FILE_ATTRIBUTES) {
        fwprintf(stderr, L"snapshot bench: no media file %ls (run the tests once, or pass a file)\n", media.GetString());
        return 2;
    }
    const double alone = FfmpegAlone(media);
    const double worker = ThroughWorker(media);
    printf("thumbnails per second, %d frames of one file\n", kFrames);
    printf("  ffmpeg.exe alone (baseline): %6.2f /s\n", alone);
    printf("  snapshot worker + service:  %6.2f /s  (ratio %.2f; paced at 5 /s at most)\n", worker,
           alone > 0 ? worker / alone : 0.0);
    return 0;
}
