// CSlideFrameEngine: the slideshow preview's frame sequence. Photo frames are the
// photo files themselves; transition frames are JPEG files that a render thread
// of the engine has a CImageSpecific write into "mm_tmp" under the temporary
// folder (and nowhere else: without a temporary folder the show has no
// transitions). The slideshow dialog starts the engine and then asks for frame
// i at each tick of its preview timer; a frame not rendered yet comes back
// empty.
//
// The preview's pictures are made ready ahead of it: a picture thread of the
// engine decodes, at the preview's size, every picture the preview will show
// within the next photo and transition (the next photo among them) from the
// frame the preview last reported, so a tick only takes a picture that is
// already there.
//
// The owner calls every operation on its own (the user-interface) thread. Each
// run keeps its parameters, chosen transitions, renderer, cancel flag, rendered
// frame lists and ready pictures in a block of its own that its two threads
// share: Stop waits at most 100 ms for them and then lets them end on their
// own, and a thread left behind that way touches only its own block (which it
// keeps alive) and deletes the files it still writes. The full-size decodes
// of every run, a stopped run's unfinished one among them, share one bound of
// places in the process; a stopped run waits for none and starts no other.
// The threads hold the module while they run (framework/ModuleThread.h), so
// the module's code and that block outlive them however soon the host lets the
// module go. Stop deletes every frame file of the run; the photos are never
// touched. Stop and Start may be reached again from a message that Stop's wait
// serves: each call works on the run it took itself.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "framework/GdiObject.h"
#include "framework/KernelHandle.h"
#include "framework/String.h"

class CImageSpecific;

struct SSlideFrameInfo {
    std::vector<CString> m_photos;  // in show order
    std::vector<int> m_effects;     // transition ids to choose from
    BOOL m_bRandom = FALSE;         // choose at random instead of in turn
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTransitionTime = 0;  // ms, counted in whole seconds
    int m_nPhotoTime = 0;       // ms, counted in whole seconds
    int m_nFrameRate = 24;      // the caller's; frames are counted at the renderer's rate
};

// The turn of transitions chosen in turn: process-wide, never reset, so one run
// continues where the last one stopped. Read and moved on by Start only.
extern std::atomic<int> g_nextEffectIndex;

class CSlideFrameEngine {
public:
    // Makes the renderer of each run (tests give one with their own save step).
    using RendererFactory = std::function<std::unique_ptr<CImageSpecific>()>;

    CSlideFrameEngine();
    explicit CSlideFrameEngine(RendererFactory factory);
    ~CSlideFrameEngine();  // stops
    CSlideFrameEngine(const CSlideFrameEngine&) = delete;
    CSlideFrameEngine& operator=(const CSlideFrameEngine&) = delete;

    // For the runs started from now on.
    void SetRendererFactory(RendererFactory factory) { m_factory = std::move(factory); }

    // Stops any earlier run, then starts rendering the transitions (none with
    // no effect, fewer than two photos or a transition under one second) and
    // making the pictures ready from frame 0.
    void Start(const SSlideFrameInfo& info);
    void Stop();
    // The render thread is still rendering.
    BOOL IsRunning() const;

    // P frames a photo (at least one), T frames a transition, N photos:
    // (P + T) * N - T frames.
    int GetFrameCount() const;
    int GetDuration() const;  // whole seconds
    // The photo, the rendered file, or "" while that frame is not rendered yet.
    CString GetFramePath(int index) const;
    int GetPhotoFrames() const { return m_nPhotoFrames; }
    int GetTransitionFrames() const { return m_nTransitionFrames; }

    // The preview shows frame index next: the pictures are made ready from there.
    void SetPreviewFrame(int index);
    // The picture of frame index (whose file is path) at the preview's size, as
    // LoadImageBitmap gives it with the aspect kept on black, the file's
    // thumbnail allowed. False while it is not ready yet; true with no picture
    // when the file did not load or the preview has no area. Each picture is
    // taken once.
    bool TakePicture(int index, const CString& path, CBitmap& picture);

    struct SRun;

private:
    // The transition between the next two photos of m_info.
    int NextEffect();

    RendererFactory m_factory;
    unsigned m_random;  // the random transitions' generator
    std::shared_ptr<SRun> m_run;  // NULL when stopped
    CKernelHandle m_hThread;      // the render thread
    CKernelHandle m_hPictureThread;
    DWORD m_dwThreadId = 0;
    SSlideFrameInfo m_info;
    int m_nPhotoFrames = 0;
    int m_nTransitionFrames = 0;
};
