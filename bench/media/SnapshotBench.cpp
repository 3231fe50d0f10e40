// Thumbnails per second: the snapshot worker with the host's ffmpeg service,
// beside ffmpeg.exe alone writing the same frames one after another, in one run.
// The worker paces itself at one picture per 200 ms at most, so its ceiling is
// five a second; the baseline shows what ffmpeg itself costs per frame.
#include <windows.h>

#include <cstdio>

#include "bench/support/BenchClock.h"
#include "host/ModuleLoader.h"
#include "host/SnapshotService.h"
#include "media/SnapshotWorker.h"
#include "tests/support/ReadyWindow.h"

namespace {

constexpr int kFrames = 10;

CString TempJpeg(int i) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString path;
    path.Format(L"%sbench_thumb_%d.jpg", temp, i);
    return path;
}

double ThroughWorker(const CString& media) {
    CReadyWindow window;
    CSnapshotService service;
    CSnapshotWorker worker;
    worker.SetService(&service);
    for (int i = 0; i < kFrames; ++i) worker.AddJob(i + 1, media, TempJpeg(i), 0.4f * static_cast<float>(i));
    const double start = bench::NowSeconds();
    if (!worker.Start(window.Handle())) return 0.0;
    // A frame takes well under a second; a stuck worker ends the run instead of hanging it.
    window.PumpUntil(kFrames, 60000);
    const double end = bench::NowSeconds();
    worker.Stop();
    if (window.reports.size() < static_cast<size_t>(kFrames)) return 0.0;
    return kFrames / (end - start);
}

// The service called directly: one ffmpeg.exe run a frame, nothing else.
double FfmpegAlone(const CString& media) {
    CSnapshotService service;
    const double start = bench::NowSeconds();
    for (int i = 0; i < kFrames; ++i) {
        if (FAILED(service.TakeSnapshot(media, TempJpeg(i), 0.4f * static_cast<float>(i), 0))) return 0.0;
    }
    return kFrames / (bench::NowSeconds() - start);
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
