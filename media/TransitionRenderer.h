// CImageSpecific: renders the transition from one photo to the next as numbered
// JPEG files: the first file is the first photo, the last the second photo, the
// files between show one of the twelve effects of media/TransitionEffects.h,
// drawn with GDI.
//
// One renderer serves one slideshow run and is used by one thread at a time (the
// frame engine's render thread). Writing goes through the virtual save step
// (SaveFrameFile), which tests and benchmarks override. A cancel flag, checked
// before every frame and every mosaic tile, ends a transition early; a
// transition that ends early or fails deletes the files it wrote.
//
// File names keep the "<name>_<n>.jpg" shape; <name> is the first photo's file
// name alone (whatever separators its path uses) without its extension, made
// unique among the names that live renderers of every process hold and the
// frame files already in the folder: a photo shown twice, two photos of one
// name, another process's preview or a renderer still winding down never
// overwrite or delete each other's frames.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "framework/GdiObject.h"
#include "framework/KernelHandle.h"
#include "framework/String.h"

class CImageSpecific {
public:
    static constexpr int kFrameRate = 24;

    CImageSpecific();
    virtual ~CImageSpecific();
    CImageSpecific(const CImageSpecific&) = delete;
    CImageSpecific& operator=(const CImageSpecific&) = delete;

    virtual BOOL Initialize() { return TRUE; }
    virtual BOOL Uninitialize() { return TRUE; }
    // Renders the transitions between consecutive photos, each of
    // kFrameRate * seconds / (photos - 1) frames, and appends each finished
    // transition's frame paths to frames. FALSE with fewer than two photos, an
    // unknown effect or a cancelled run (that transition's files are deleted
    // and not reported). A photo that
    // does not load is shown as a black picture. Fewer than two frames give
    // only the two photos.
    virtual BOOL MakeSlideshow(std::vector<CString>& frames, const std::vector<CString>& photos, int effect,
                               int width, int height, int seconds, BOOL keepAspect);
    // One transition of the given number of frames between two pictures of the
    // current size (NULL is drawn black). Its paths are in GetFrames afterwards.
    virtual BOOL MakeTransition(HBITMAP from, HBITMAP to, int effect, int frames, CString sourcePath);
    // Writes <folder>\<name>_<number>.jpg and lists its path in the frames when
    // the file was written.
    virtual void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number);
    // SaveFrameFile with the output folder and the current transition's name;
    // nothing once cancelled.
    virtual void SaveFrame(HBITMAP bitmap, int number);
    // Copies that area of dc into a new bitmap and saves it as frame number.
    virtual void CaptureFrame(HDC dc, int x, int y, int width, int height, int number);

    static int GetFrameRate() { return kFrameRate; }
    void SetOutputFolder(LPCWSTR folder);
    const CString& GetOutputFolder() const { return m_strFolder; }
    // The paths of the current (or last) transition.
    const std::vector<CString>& GetFrames() const { return m_frames; }
    const CString& GetName() const { return m_strName; }

    // The flag outlives the renderer's use of it; NULL: never cancelled.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_pCancel = cancel; }
    bool IsCancelled() const { return m_pCancel && m_pCancel->load(std::memory_order_relaxed); }

    // The renderer's own random numbers (0 to 32767), seeded by the thread that
    // draws them: the mosaic's tile order and the engine's random transitions.
    void SeedRandom(unsigned seed) { m_random = seed; }
    int Random();

    // The pictures of one transition: a working copy of the first picture that
    // the effect paints over, the untouched first and the second picture, each
    // a 32-bit top-down DIB section selected into its own memory DC.
    struct SCanvas;

protected:
    // Each returns false when the run was cancelled.
    bool CircleIn(SCanvas& c);
    bool CircleOut(SCanvas& c);
    bool Mosaic(SCanvas& c);
    bool MoveLeft(SCanvas& c);
    bool MoveRight(SCanvas& c);
    bool MoveUp(SCanvas& c);
    bool MoveDown(SCanvas& c);
    bool ShutterVert(SCanvas& c);
    bool ShutterHori(SCanvas& c);
    bool FadeInOut(SCanvas& c);
    bool Deasil(SCanvas& c);
    bool AntiClockWise(SCanvas& c);
    bool Move(SCanvas& c, int dx, int dy);
    bool Shutter(SCanvas& c, bool vertical);

    // Captures the working picture as the next frame, then sleeps 1 ms.
    bool NextFrame(SCanvas& c);
    bool RunEffect(int effect, SCanvas& c);
    // Deletes and forgets the current transition's files.
    void DiscardFrames();
    CString ReserveName(const CString& baseName);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nFrameRate = kFrameRate;
    int m_nFrames = 0;
    CString m_strFolder;
    CString m_strName;
    int m_nFrameNo = 0;
    std::vector<CString> m_frames;

private:
    const std::atomic<bool>* m_pCancel = nullptr;
    unsigned m_random = 1;
    std::vector<CKernelHandle> m_nameHolds;  // one a name this renderer holds
    CBitmap m_capture;                     // the last capture, reused
};

// The sweeps' next angle: theta + step rounded to single precision, whatever
// precision the processor's registers hold (the 32-bit x87 unit's hold more),
// so a sweep of F frames makes the same frames on every build: 26 files for F
// = 24, the last angle 359.99994.
float NextSweepAngle(float theta, float step);

// The clockwise sector of theta degrees (from 12 o'clock) over (0, 0, w, h): a
// polygon region, NULL when it is empty (theta <= 0 or above 360). The caller
// owns the region.
HRGN CreateClockwiseRgn(int width, int height, float theta);
