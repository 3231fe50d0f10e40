// CSlideFrameEngine: the slideshow preview's frame sequence. Photo frames are the
// photo files themselves; transition frames are JPEG files that a render thread
// of the engine has a CImageSpecific write into "mm_tmp" under the temporary
// folder. The slideshow dialog starts the engine and then asks for frame i at
// each tick of its preview timer; a frame not rendered yet comes back empty.
//
// The owner calls every operation on its own (the user-interface) thread. Each
// run keeps its parameters, chosen transitions, renderer, cancel flag and
// rendered frame lists in a block of its own that the render thread shares:
// Stop waits at most 100 ms for the thread and then lets it end on its own, and
// a thread left behind that way touches only its own block (which it keeps
// alive) and deletes the files it still writes. The thread holds the module
// while it runs (framework/ModuleThread.h), so the module's code and that block
// outlive it however soon the host lets the module go. Stop deletes every frame
// file of the run; the photos are never touched.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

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

    // Stops any earlier run, then starts rendering the transitions (none with
    // no effect, fewer than two photos or a transition under one second).
    void Start(const SSlideFrameInfo& info);
    void Stop();
    BOOL IsRunning() const;

    // P frames a photo (at least one), T frames a transition, N photos:
    // (P + T) * N - T frames.
    int GetFrameCount() const;
    int GetDuration() const;  // whole seconds
    // The photo, the rendered file, or "" while that frame is not rendered yet.
    CString GetFramePath(int index) const;
    int GetPhotoFrames() const { return m_nPhotoFrames; }
    int GetTransitionFrames() const { return m_nTransitionFrames; }

    struct SRun;

private:
    // The transition between the next two photos of m_info.
    int NextEffect();

    RendererFactory m_factory;
    unsigned m_random;  // the random transitions' generator
    std::shared_ptr<SRun> m_run;  // NULL when stopped
    CKernelHandle m_hThread;
    DWORD m_dwThreadId = 0;
    SSlideFrameInfo m_info;
    int m_nPhotoFrames = 0;
    int m_nTransitionFrames = 0;
};
