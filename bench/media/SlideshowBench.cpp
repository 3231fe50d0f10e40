// Slideshow frames: what bench/media/slideshow-bench.sh sets beside ffmpeg.
//
//   slideshow_frames.exe transitions A B FOLDER [W H]
//     one line a transition, rendered from photos A and B into FOLDER:
//     "effect <id> <name> frames <n> ours <fps> render <fps> encode <fps>",
//     ours = render + JPEG files (the photos' decoding included), render = the
//     same with the save step doing nothing, encode = the same frames' JPEG
//     encoding alone. Best of three runs each; one thread.
//   slideshow_frames.exe preview PHOTO... (10 photos)
//     the frame engine against the slideshow dialog's 41 ms preview clock, the
//     preview's own frame loading included, 1 s transitions: the lead of each
//     transition over the moment the preview reaches it, and the first stall.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BenchClock.h"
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

// Plays the engine's frames as the dialog's timer does: every 41 ms the next
// frame is loaded at the preview's size when its file exists, else retried.
int Preview(const std::vector<CString>& photos, int photoMs) {
    const int w = 640, h = 480, tick = 41;
    SSlideFrameInfo info;
    info.m_photos = photos;
    for (int i = 0; i < g_transitionEffectCount; ++i) info.m_effects.push_back(i);
    info.m_nWidth = w;
    info.m_nHeight = h;
    info.m_nPhotoTime = photoMs;
    info.m_nTransitionTime = 1000;
    g_nextEffectIndex = 0;
    CSlideFrameEngine engine;
    const double start = bench::NowSeconds();
    engine.Start(info);
    const int frames = engine.GetFrameCount(), P = engine.GetPhotoFrames(), T = engine.GetTransitionFrames();
    const int transitions = static_cast<int>(photos.size()) - 1;
    std::vector<double> ready(static_cast<size_t>(transitions), -1.0);
    int frame = 0, stalls = 0, firstStall = -1;
    double photoLoadMs = 0.0, frameLoadMs = 0.0;
    int photoLoads = 0, frameLoads = 0;
    CString shown;
    double nextTick = start + tick / 1000.0;
    while (frame < frames) {
        // Note when each transition's last frame is listed.
        for (int k = 0; k < transitions; ++k) {
            if (ready[static_cast<size_t>(k)] < 0 && !engine.GetFramePath(k * (P + T) + P + T - 1).IsEmpty())
                ready[static_cast<size_t>(k)] = bench::NowSeconds() - start;
        }
        while (bench::NowSeconds() < nextTick) Sleep(1);
        // A window timer does not catch up: after a long tick the next one
        // follows at once, then the period again.
        nextTick = std::max(nextTick + tick / 1000.0, bench::NowSeconds());
        const CString path = engine.GetFramePath(frame);
        if (path.IsEmpty() || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
            if (firstStall < 0) firstStall = frame;
            ++stalls;
            continue;
        }
        // As the dialog: a frame is loaded only when its path changes.
        if (path.CompareNoCase(shown) != 0) {
            const double before = bench::NowSeconds();
            HBITMAP bitmap = LoadImageBitmap(path, w, h, true, RGB(0, 0, 0), true);
            const double ms = (bench::NowSeconds() - before) * 1000.0;
            (frame % (P + T) < P ? photoLoadMs : frameLoadMs) += ms;
            ++(frame % (P + T) < P ? photoLoads : frameLoads);
            if (bitmap) DeleteObject(bitmap);
            shown = path;
        }
        ++frame;
    }
    const double played = bench::NowSeconds() - start;
    engine.Stop();
    printf("preview photos %u photo %d ms: %d frames, clock %.2f s, played in %.2f s\n",
           static_cast<unsigned>(photos.size()), photoMs, frames, frames * tick / 1000.0, played);
    printf("  the preview's loading: a photo %.1f ms, a transition frame %.1f ms\n",
           photoLoads ? photoLoadMs / photoLoads : 0.0, frameLoads ? frameLoadMs / frameLoads : 0.0);
    double least = 1e9;
    for (int k = 0; k < transitions; ++k) {
        const double due = (k * (P + T) + P) * tick / 1000.0;
        const double lead = due - ready[static_cast<size_t>(k)];
        least = std::min(least, lead);
        printf("  transition %d (%ls): ready at %.2f s, shown from %.2f s, lead %.2f s\n", k,
               g_transitionEffects[k % g_transitionEffectCount].name.GetString(), ready[static_cast<size_t>(k)], due,
               lead);
    }
    if (firstStall < 0)
        printf("  least lead %.2f s, no stall\n", least);
    else
        printf("  least lead %.2f s, %d stalled ticks, the first at frame %d\n", least, stalls, firstStall);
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
        std::vector<CString> photos(argv + 3, argv + argc);
        return Preview(photos, photoMs);
    }
    fprintf(stderr, "usage: slideshow_frames transitions A B FOLDER [W H] | preview PHOTO_MS PHOTO...\n");
    return 2;
}
