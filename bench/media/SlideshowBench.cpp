// Slideshow frames: what bench/media/slideshow-bench.sh sets beside ffmpeg.
//
//   slideshow_frames.exe transitions A B FOLDER [W H]
//     one line a transition, rendered from photos A and B into FOLDER:
//     "effect <id> <name> frames <n> ours <fps> render <fps> encode <fps>",
//     ours = render + JPEG files (the photos' decoding included), render = the
//     same with the save step doing nothing, encode = the same frames' JPEG
//     encoding alone. Best of three runs each; one thread.
//   slideshow_frames.exe preview PHOTO_MS WxH PHOTO...
//     the slideshow dialog's preview of the photos at a preview of W x H, 1 s
//     transitions, played by a 41 ms window timer as the dialog plays it:
//     the time it took beside its clock (frames x 41 ms) and the longest a frame
//     stayed on screen, first with each picture decoded in the tick when its
//     turn comes (the baseline), then with the pictures the frame engine made
//     ready ahead; and the lead each transition's frames had.
//   slideshow_frames.exe memory WxH PHOTO...
//     Quick Play and Stop of the preview ten times over, each run stopped
//     while its full-size decodes are under way, as a person clicking Play and
//     Stop on camera photos does: the most memory the process had committed
//     meanwhile, beside one run played as long without a stop (the baseline),
//     both over what it had committed before.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BenchClock.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "media/ImageLoader.h"
#include "media/TransitionRenderer.h"
#include "media/SlideFrameEngine.h"
#include "media/TransitionEffects.h"

namespace {

// The save step keeps a copy of each frame, or does nothing at all.
class CKeepingRenderer : public CImageSpecific {
public:
    bool keep = false;
    std::vector<CBitmap> kept;
    void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) override {
        DIBSECTION section = {};
        if (keep && GetObjectW(bitmap, sizeof(section), &section) == sizeof(section)) {
            // The renderer's frames are top-down 32-bit DIB sections.
            CBitmap copy;
            void* bits = nullptr;
            GdiFlush();
            if (copy.CreateDIB32(section.dsBm.bmWidth, section.dsBm.bmHeight, &bits)) {
                memcpy(bits, section.dsBm.bmBits,
                       static_cast<size_t>(section.dsBm.bmWidthBytes) * static_cast<size_t>(section.dsBm.bmHeight));
                kept.push_back(std::move(copy));
            }
        }
        CString path;
        path.Format(L"%s\\%s_%d.jpg", folder, name.GetString(), number);
        m_frames.push_back(path);
    }
};

int Transitions(LPCWSTR a, LPCWSTR b, LPCWSTR folder, int w, int h) {
    const std::vector<CString> photos = {a, b};
    for (int effect = 0; effect < g_transitionEffectCount; ++effect) {
        double ours = 1e9, render = 1e9, encode = 1e9;
        size_t frames = 0;
        for (int run = 0; run < 3; ++run) {
            std::vector<CString> paths;
            {
                CImageSpecific renderer;
                renderer.SetOutputFolder(folder);
                const double start = bench::NowSeconds();
                if (!renderer.MakeSlideshow(paths, photos, effect, w, h, 1, TRUE)) return 1;
                ours = std::min(ours, bench::NowSeconds() - start);
            }
            frames = paths.size();
            for (const CString& path : paths) DeleteFileW(path);

            CKeepingRenderer quiet;
            quiet.SetOutputFolder(folder);
            std::vector<CString> unused;
            double start = bench::NowSeconds();
            quiet.MakeSlideshow(unused, photos, effect, w, h, 1, TRUE);
            render = std::min(render, bench::NowSeconds() - start);

            CKeepingRenderer keeping;
            keeping.keep = true;
            keeping.MakeSlideshow(unused, photos, effect, w, h, 1, TRUE);
            start = bench::NowSeconds();
            int n = 0;
            for (const CBitmap& frame : keeping.kept) {
                CString path;
                path.Format(L"%s\\encode_%d.jpg", folder, n++);
                SaveJpegFile(frame, path);
            }
            encode = std::min(encode, bench::NowSeconds() - start);
            for (int i = 0; i < n; ++i) {
                CString path;
                path.Format(L"%s\\encode_%d.jpg", folder, i);
                DeleteFileW(path);
            }
        }
        const double f = static_cast<double>(frames);
        printf("effect %d %ls frames %u ours %.1f render %.1f encode %.1f\n", effect,
               g_transitionEffects[effect].name.GetString(), static_cast<unsigned>(frames), f / ours, f / render,
               f / encode);
        fflush(stdout);
    }
    return 0;
}

// The preview against its clock, as the slideshow dialog plays it: a window
// timer of 41 ms, each tick showing the next frame once its file (and its
// picture) is there, waiting at it otherwise.
struct SPreviewPlay {
    CSlideFrameEngine* engine = nullptr;
    bool prepared = false;  // the engine's ready pictures, else decoded in the tick
    int w = 0, h = 0;
    int frame = 0, frames = 0, waited = 0;
    CString shown;
    CBitmap picture;
    HDC canvas = nullptr;  // stands in for the dialog's paint
    std::vector<double> shownAt;  // when each frame came on screen

    void Tick() {
        if (prepared) engine->SetPreviewFrame(frame);
        const CString path = engine->GetFramePath(frame);
        bool ready = !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;  // as PathFileExistsW
        if (ready && path.CompareNoCase(shown) != 0) {
            if (prepared) {
                CBitmap taken;
                ready = engine->TakePicture(frame, path, taken);
                if (ready) picture = std::move(taken);
            } else {
                picture.DeleteObject();
                picture.Attach(LoadImageBitmap(path, w, h, true, RGB(0, 0, 0), true));
            }
            if (ready) {
                shown = path;
                if (!picture.IsNull()) {
                    CMemDC source(canvas);
                    CSelectObject select(source, picture);
                    BitBlt(canvas, 0, 0, w, h, source, 0, 0, SRCCOPY);
                }
            }
        }
        if (!ready) {
            ++waited;
            return;
        }
        shownAt.push_back(bench::NowSeconds());
        if (++frame >= frames) PostQuitMessage(0);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_TIMER) {
            reinterpret_cast<SPreviewPlay*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))->Tick();
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
};

struct SPreviewResult {
    double played = 0.0, longestMs = 0.0, leastLead = 1e9, firstMs = 0.0;
    int waited = 0;
};

SPreviewResult PlayPreview(const std::vector<CString>& photos, int photoMs, int w, int h, bool prepared) {
    const int tick = 41;
    SSlideFrameInfo info;
    info.m_photos = photos;
    for (int i = 0; i < g_transitionEffectCount; ++i) info.m_effects.push_back(i);
    info.m_nWidth = w;
    info.m_nHeight = h;
    info.m_nPhotoTime = photoMs;
    info.m_nTransitionTime = 1000;
    g_nextEffectIndex = 0;
    CSlideFrameEngine engine;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = SPreviewPlay::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZelvioPreviewBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    CMemDC canvas;  // like the screen
    CBitmap surface;
    surface.CreateDIB32(w, h);
    CSelectObject onCanvas(canvas, surface);

    SPreviewPlay play;
    play.engine = &engine;
    play.prepared = prepared;
    play.w = w;
    play.h = h;
    play.canvas = canvas;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&play));

    const double started = bench::NowSeconds();
    engine.Start(info);
    play.frames = engine.GetFrameCount();
    const int P = engine.GetPhotoFrames(), T = engine.GetTransitionFrames();
    const int transitions = static_cast<int>(photos.size()) - 1;
    std::vector<double> ready(static_cast<size_t>(std::max(transitions, 0)), -1.0);
    SetTimer(window, 1, tick, nullptr);
    MSG msg;
    for (;;) {
        // When each transition's last frame is listed.
        for (int k = 0; k < transitions; ++k)
            if (ready[static_cast<size_t>(k)] < 0 && !engine.GetFramePath(k * (P + T) + P + T - 1).IsEmpty())
                ready[static_cast<size_t>(k)] = bench::NowSeconds();
        if (!GetMessageW(&msg, nullptr, 0, 0)) break;
        DispatchMessageW(&msg);
    }
    KillTimer(window, 1);
    DestroyWindow(window);
    engine.Stop();

    SPreviewResult result;
    result.waited = play.waited;
    if (play.shownAt.empty()) return result;
    result.firstMs = (play.shownAt.front() - started) * 1000.0;
    // From the first frame on screen to the end of the last one's tick.
    result.played = play.shownAt.back() - play.shownAt.front() + tick / 1000.0;
    for (size_t i = 1; i < play.shownAt.size(); ++i)
        result.longestMs = std::max(result.longestMs, (play.shownAt[i] - play.shownAt[i - 1]) * 1000.0);
    for (int k = 0; k < transitions; ++k) {
        const double due = play.shownAt[static_cast<size_t>(k * (P + T) + P)];
        result.leastLead = std::min(result.leastLead, due - (ready[static_cast<size_t>(k)] < 0 ? due : ready[static_cast<size_t>(k)]));
    }
    return result;
}

int Preview(const std::vector<CString>& photos, int photoMs, int w, int h) {
    const int tick = 41;
    const int P = 24 * (photoMs / 1000), T = 24;
    const int frames = (P + T) * static_cast<int>(photos.size()) - T;
    const double clock = frames * tick / 1000.0;
    printf("preview of %u photos at %dx%d, %d ms a photo, 1 s transitions: %d frames, clock %.2f s\n",
           static_cast<unsigned>(photos.size()), w, h, photoMs, frames, clock);
    const struct {
        const char* what;
        bool prepared;
    } ways[] = {{"decoded in the tick (baseline)", false}, {"made ready ahead", true}};
    for (const auto& way : ways) {
        const SPreviewResult r = PlayPreview(photos, photoMs, w, h, way.prepared);
        printf("  %-31s played in %6.2f s beside its clock %.2f s (%+.1f%%), longest frame %4.0f ms (%.1f ticks); "
               "first frame %3.0f ms after the start, %d ticks waited; least lead of a transition %.2f s\n",
               way.what, r.played, clock, (r.played - clock) * 100.0 / clock, r.longestMs, r.longestMs / tick,
               r.firstMs, r.waited, r.leastLead);
        fflush(stdout);
    }
    return 0;
}

// The process's commit charge in megabytes (Wine leaves the private-usage
// counter at 0).
double CommittedMB() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0.0;
    return counters.PagefileUsage / 1048576.0;
}

// The most committed while it lives, looked at every 2 ms on a thread of its own.
class CPeakCommitted {
public:
    CPeakCommitted() : m_peak(CommittedMB()) {
        m_thread = CreateThread(nullptr, 0, &CPeakCommitted::Run, this, 0, nullptr);
    }
    ~CPeakCommitted() {
        m_done = true;
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
        }
    }
    CPeakCommitted(const CPeakCommitted&) = delete;
    CPeakCommitted& operator=(const CPeakCommitted&) = delete;
    double Peak() const { return m_peak; }

private:
    static DWORD WINAPI Run(void* self) {
        auto* me = static_cast<CPeakCommitted*>(self);
        while (!me->m_done) {
            const double now = CommittedMB();
            if (now > me->m_peak) me->m_peak = now;
            Sleep(2);
        }
        return 0;
    }
    std::atomic<double> m_peak;
    std::atomic<bool> m_done{false};
    HANDLE m_thread = nullptr;
};

// Waits until the threads a stopped run left have ended and let their memory
// go: the commit charge stays within a megabyte for half a second (at most 60 s).
void Settle() {
    double last = CommittedMB();
    int steady = 0;
    for (int i = 0; i < 600 && steady < 5; ++i) {
        Sleep(100);
        const double now = CommittedMB();
        steady = now > last - 1.0 && now < last + 1.0 ? steady + 1 : 0;
        last = now;
    }
}

int Memory(const std::vector<CString>& photos, int w, int h) {
    const int cycles = 10, playMs = 150;
    SSlideFrameInfo info;
    info.m_photos = photos;
    info.m_effects = {EFFECT_FADE_IN_OUT};
    info.m_nWidth = w;
    info.m_nHeight = h;
    info.m_nPhotoTime = 3000;
    info.m_nTransitionTime = 1000;
    CSlideFrameEngine engine;
    printf("Quick Play and Stop, %d times %d ms, of the preview of %u photos at %dx%d (committed memory, MB over "
           "what the process held before)\n",
           cycles, playMs, static_cast<unsigned>(photos.size()), w, h);

    Settle();
    double before = CommittedMB(), baseline = 0.0;
    {
        CPeakCommitted peak;
        engine.Start(info);
        Sleep(static_cast<DWORD>(cycles * playMs));
        engine.Stop();
        Settle();
        baseline = peak.Peak() - before;
    }
    printf("  one run played %d ms, then stopped (baseline): peak %+7.1f\n", cycles * playMs, baseline);
    fflush(stdout);

    before = CommittedMB();
    double cycled = 0.0, stopped = 0.0;
    {
        CPeakCommitted peak;
        for (int i = 0; i < cycles; ++i) {
            engine.Start(info);
            Sleep(static_cast<DWORD>(playMs));
            engine.Stop();
        }
        stopped = CommittedMB() - before;
        Settle();
        cycled = peak.Peak() - before;
    }
    printf("  %d runs of %d ms, each stopped in its decodes:  peak %+7.1f (%.2f times the baseline); at the last "
           "Stop %+7.1f, once the stopped runs ended %+7.1f\n",
           cycles, playMs, cycled, baseline > 0 ? cycled / baseline : 0.0, stopped, CommittedMB() - before);
    fflush(stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 5 && wcscmp(argv[1], L"transitions") == 0) {
        const int w = argc >= 7 ? _wtoi(argv[5]) : 640, h = argc >= 7 ? _wtoi(argv[6]) : 480;
        return Transitions(argv[2], argv[3], argv[4], w, h);
    }
    if (argc >= 5 && wcscmp(argv[1], L"preview") == 0) {
        const int photoMs = _wtoi(argv[2]);
        int w = 320, h = 240;
        swscanf(argv[3], L"%dx%d", &w, &h);
        std::vector<CString> photos(argv + 4, argv + argc);
        return Preview(photos, photoMs, w, h);
    }
    if (argc >= 4 && wcscmp(argv[1], L"memory") == 0) {
        int w = 320, h = 240;
        swscanf(argv[2], L"%dx%d", &w, &h);
        std::vector<CString> photos(argv + 3, argv + argc);
        return Memory(photos, w, h);
    }
    fprintf(stderr,
            "usage: slideshow_frames transitions A B FOLDER [W H] | preview PHOTO_MS WxH PHOTO... | memory WxH PHOTO...\n");
    return 2;
}
