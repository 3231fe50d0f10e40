// The slideshow frame engine: the frame timeline over photos and transitions
// (each transition mapped by its own frames), the choice of transitions, and
// the frame files in mm_tmp, which a stop removes even mid-render.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "framework/KernelHandle.h"
#include "framework/Lock.h"
#include "media/ImageLoader.h"
#include "media/TransitionRenderer.h"
#include "media/SlideFrameEngine.h"
#include "media/TransitionEffects.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolders.h"

using namespace frame_pixels;

namespace {

// The effects each run asked for, shared with the render thread.
struct SEffectLog {
    CCriticalSection lock;
    std::vector<int> effects;
    std::vector<int> Get() {
        CLockGuard guard(lock);
        return effects;
    }
};

// Renders for real; the save step can be slowed down or kept off the disk.
class CTestRenderer : public CImageSpecific {
public:
    CTestRenderer(std::shared_ptr<SEffectLog> log, bool writeFiles, DWORD saveDelayMs)
        : m_log(std::move(log)), m_bWrite(writeFiles), m_nDelay(saveDelayMs) {}
    BOOL MakeSlideshow(std::vector<CString>& frames, const std::vector<CString>& photos, int effect, int width,
                       int height, int seconds, BOOL keepAspect) override {
        if (m_log) {
            CLockGuard guard(m_log->lock);
            m_log->effects.push_back(effect);
        }
        return CImageSpecific::MakeSlideshow(frames, photos, effect, width, height, seconds, keepAspect);
    }
    void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) override {
        if (m_nDelay) Sleep(m_nDelay);
        if (m_bWrite) return CImageSpecific::SaveFrameFile(bitmap, folder, name, number);
        CString path;
        path.Format(L"%s%s_%d.jpg", folder, name.GetString(), number);
        m_frames.push_back(path);
    }

private:
    std::shared_ptr<SEffectLog> m_log;
    bool m_bWrite;
    DWORD m_nDelay;
};

CSlideFrameEngine::RendererFactory Factory(std::shared_ptr<SEffectLog> log = nullptr, bool writeFiles = false,
                                           DWORD saveDelayMs = 0) {
    return [=] { return std::make_unique<CTestRenderer>(log, writeFiles, saveDelayMs); };
}

// Writes a 64 x 48 photo of one colour, p<i>.bmp, for each colour into folder.
std::vector<CString> WritePhotos(const CString& folder, const std::vector<uint32_t>& colours) {
    std::vector<CString> files;
    for (size_t i = 0; i < colours.size(); ++i) {
        CString path;
        path.Format(L"%s\\p%d.bmp", folder.GetString(), static_cast<int>(i));
        WriteBmp(path, 64, 48, [&](int, int) { return colours[i]; });
        files.push_back(path);
    }
    return files;
}

// A second host process, as TwoProcessesKeepTheirOwnFrames starts it: this
// program again with kChildVariable = "<parent id>;<photo folder>". It previews
// its two photos into the mm_tmp it shares with its parent, says so, waits for
// the parent to stop its own preview, and ends with the number of its frames
// that are then missing.
const wchar_t kChildVariable[] = L"ZELVIO_SLIDESHOW_CHILD";

CString ChildEvent(DWORD parent, const wchar_t* what) {
    CString name;
    name.Format(L"Local\\zelvio-slideshow-test-%lu-%s", parent, what);
    return name;
}

class CChildProcess : public testing::Environment {
public:
    void SetUp() override {
        wchar_t value[MAX_PATH * 2] = {};
        if (!GetEnvironmentVariableW(kChildVariable, value, MAX_PATH * 2)) return;
        const CString text(value);
        const DWORD parent = static_cast<DWORD>(_wtoi(text));
        const CString folder = text.Mid(text.Find(L';') + 1);
        CKernelHandle rendered(CreateEventW(nullptr, TRUE, FALSE, ChildEvent(parent, L"rendered")));
        CKernelHandle stopped(CreateEventW(nullptr, TRUE, FALSE, ChildEvent(parent, L"stopped")));
        SSlideFrameInfo info;
        info.m_photos = {folder + L"\\p0.bmp", folder + L"\\p1.bmp"};
        info.m_effects = {EFFECT_FADE_IN_OUT};
        info.m_nWidth = 64;
        info.m_nHeight = 48;
        info.m_nPhotoTime = 3000;
        info.m_nTransitionTime = 1000;
        CSlideFrameEngine engine;
        engine.Start(info);
        for (int i = 0; i < 1000 && engine.IsRunning(); ++i) Sleep(10);
        SetEvent(rendered.Get());
        WaitForSingleObject(stopped.Get(), 30000);
        UINT missing = 0;
        for (int i = 72; i < 96; ++i) {
            const CString path = engine.GetFramePath(i);
            if (path.IsEmpty() || path == info.m_photos[0] || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
                ++missing;
        }
        engine.Stop();
        ExitProcess(missing);
    }
};
testing::Environment* const g_childProcess = testing::AddGlobalTestEnvironment(new CChildProcess);

// Each test renders into a temporary folder of its own.
class SlideFrameEngineTest : public testing::Test {
protected:
    void SetUp() override {
        m_temp = NewTempFolder(L"engine");
        m_temporaryFolder.Set(m_temp);
        m_photos = m_temp + L"\\photos";
        CreateDirectoryW(m_photos, nullptr);
        m_files = WritePhotos(m_photos, {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 200, 0), Rgb(200, 200, 0),
                                         Rgb(0, 200, 200), Rgb(90, 90, 90)});
    }
    void TearDown() override { m_temporaryFolder.Restore(); }

    SSlideFrameInfo Info(int photos, std::vector<int> effects, int photoMs = 3000, int transitionMs = 1000) {
        SSlideFrameInfo info;
        info.m_photos.assign(m_files.begin(), m_files.begin() + photos);
        info.m_effects = std::move(effects);
        info.m_nWidth = 64;
        info.m_nHeight = 48;
        info.m_nPhotoTime = photoMs;
        info.m_nTransitionTime = transitionMs;
        return info;
    }
    static void WaitDone(const CSlideFrameEngine& engine) {
        for (int i = 0; i < 1000 && engine.IsRunning(); ++i) Sleep(10);
        ASSERT_FALSE(engine.IsRunning());
    }
    CString MmTmp() const { return m_temp + L"\\mm_tmp"; }

    testing_support::CTemporaryFolderAs m_temporaryFolder;
    CString m_temp, m_photos;
    std::vector<CString> m_files;
};

}  // namespace

TEST_F(SlideFrameEngineTest, TwoPhotosOneTransitionMakeTheSpecifiedTimeline) {
    CSlideFrameEngine engine(Factory());
    engine.Start(Info(2, {EFFECT_FADE_IN_OUT}));
    WaitDone(engine);
    EXPECT_EQ(168, engine.GetFrameCount());
    EXPECT_EQ(7, engine.GetDuration());
    EXPECT_EQ(m_files[0], engine.GetFramePath(0));
    EXPECT_EQ(m_files[0], engine.GetFramePath(71));
    for (int i = 0; i < 24; ++i) {
        CString expected;
        expected.Format(L"%s\\mm_tmp\\p0_%d.jpg", m_temp.GetString(), i);
        EXPECT_EQ(expected, engine.GetFramePath(72 + i));
    }
    EXPECT_EQ(m_files[1], engine.GetFramePath(96));
    EXPECT_EQ(m_files[1], engine.GetFramePath(167));
    EXPECT_EQ(CString(), engine.GetFramePath(168));
    EXPECT_EQ(CString(), engine.GetFramePath(-1));
}

TEST_F(SlideFrameEngineTest, CountsFollowTheTimesInWholeSeconds) {
    struct SCase {
        int photos;
        std::vector<int> effects;
        int photoMs, transitionMs;
        int P, T, frames;
        bool renders;
    };
    const SCase cases[] = {
        {2, {}, 3000, 1000, 72, 0, 144, false},                    // no effect: photos only
        {2, {EFFECT_FADE_IN_OUT}, 1500, 2500, 24, 48, 72 * 2 - 48, true},
        {1, {EFFECT_FADE_IN_OUT}, 3000, 1000, 72, 24, 72, false},  // one photo: nothing to render
        {3, {}, 500, 1000, 1, 0, 3, false},                        // under a second: one frame a photo
        {3, {EFFECT_MOVE_UP}, 2000, 900, 48, 0, 144, false},       // a transition under a second: none
        {0, {EFFECT_MOVE_UP}, 2000, 1000, 48, 24, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photos << " photos, " << c.photoMs << "/" << c.transitionMs << " ms");
        CSlideFrameEngine engine(Factory());
        engine.Start(Info(c.photos, c.effects, c.photoMs, c.transitionMs));
        EXPECT_EQ(c.renders, engine.IsRunning() != FALSE);
        WaitDone(engine);
        EXPECT_EQ(c.P, engine.GetPhotoFrames());
        EXPECT_EQ(c.T, engine.GetTransitionFrames());
        EXPECT_EQ(c.frames, engine.GetFrameCount());
        EXPECT_EQ(c.frames / 24, engine.GetDuration());
        for (int i = 0; i < c.frames; ++i) EXPECT_FALSE(engine.GetFramePath(i).IsEmpty()) << i;
        if (c.photos > 1 && c.T == 0) {
            EXPECT_EQ(m_files[1], engine.GetFramePath(c.P));
        }
    }
}

// Sweeps make 26 frames, the mosaic at this size 14, the fade 24: every
// transition's slots still run from its own first frame to its own last, so no
// later transition is shifted.
TEST_F(SlideFrameEngineTest, MixedTransitionsEachMapTheirOwnFrames) {
    auto log = std::make_shared<SEffectLog>();
    CSlideFrameEngine engine(Factory(log));
    g_nextEffectIndex = 0;
    engine.Start(Info(5, {EFFECT_DEASIL, EFFECT_FADE_IN_OUT, EFFECT_MASCO, EFFECT_ANTI_CLOCK_WISE}, 1000, 1000));
    WaitDone(engine);
    EXPECT_EQ((std::vector<int>{EFFECT_DEASIL, EFFECT_FADE_IN_OUT, EFFECT_MASCO, EFFECT_ANTI_CLOCK_WISE}), log->Get());
    const int P = 24, T = 24;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "transition " << k);
        CString prefix;
        prefix.Format(L"%s\\mm_tmp\\p%d_", m_temp.GetString(), k);
        int last = -1;
        for (int j = 0; j < T; ++j) {
            const CString path = engine.GetFramePath(k * (P + T) + P + j);
            ASSERT_EQ(0, wcsncmp(prefix, path, prefix.GetLength())) << path.GetString();
            const int number = _wtoi(path.GetString() + prefix.GetLength());
            if (j == 0) {
                EXPECT_EQ(0, number);
            }
            EXPECT_GE(number, last);
            last = number;
        }
        // The mosaic at 64 x 48: 12 tiles, one a frame.
        const int frames = k == 1 ? 24 : k == 2 ? 2 + 12 : 26;
        EXPECT_EQ(frames - 1, last) << "the last slot is the transition's last frame";
    }
}

TEST_F(SlideFrameEngineTest, TransitionsChosenInTurnContinueAcrossRuns) {
    auto log = std::make_shared<SEffectLog>();
    CSlideFrameEngine engine(Factory(log));
    g_nextEffectIndex = 0;
    engine.Start(Info(3, {EFFECT_MOVE_LEFT, EFFECT_FADE_IN_OUT}));
    WaitDone(engine);
    EXPECT_EQ((std::vector<int>{EFFECT_MOVE_LEFT, EFFECT_FADE_IN_OUT}), log->Get());
    EXPECT_EQ(2, g_nextEffectIndex.load());
    engine.Start(Info(2, {EFFECT_MOVE_LEFT, EFFECT_FADE_IN_OUT}));
    WaitDone(engine);
    EXPECT_EQ((std::vector<int>{EFFECT_MOVE_LEFT, EFFECT_FADE_IN_OUT, EFFECT_MOVE_LEFT}), log->Get());
}

// Seeded with the time: runs do not all open with the same choice.
TEST_F(SlideFrameEngineTest, RandomTransitionsDifferBetweenRuns) {
    auto log = std::make_shared<SEffectLog>();
    CSlideFrameEngine engine(Factory(log));
    std::vector<int> all;
    for (int i = 0; i < g_transitionEffectCount; ++i) all.push_back(i);
    std::set<int> first;
    for (int run = 0; run < 8; ++run) {
        SSlideFrameInfo info = Info(2, all);
        info.m_bRandom = TRUE;
        info.m_nWidth = info.m_nHeight = 8;
        engine.Start(info);
        WaitDone(engine);
        first.insert(log->Get().back());
    }
    EXPECT_GT(first.size(), 1u);
}

TEST_F(SlideFrameEngineTest, StopDeletesEveryFrameFileButNoPhoto) {
    CSlideFrameEngine engine;  // the real renderer and its JPEG files
    engine.Start(Info(3, {EFFECT_IN_CIRCLE, EFFECT_SHUTTER_HORI}));
    WaitDone(engine);
    EXPECT_EQ(48, CountFiles(MmTmp()));
    const CString frame = engine.GetFramePath(72 + 5);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(frame));
    engine.Stop();
    EXPECT_EQ(0, CountFiles(MmTmp()));
    EXPECT_EQ(CString(), engine.GetFramePath(72 + 5));
    EXPECT_EQ(m_files[0], engine.GetFramePath(0));
    EXPECT_EQ(6, CountFiles(m_photos));
}

// Stops at many points of a render, the interrupted transition included: no
// file stays, and Stop never waits much past 100 ms.
TEST_F(SlideFrameEngineTest, StopDuringRenderingLeavesNoFile) {
    for (DWORD delay : {0u, 5u, 20u, 60u, 150u, 400u}) {
        SCOPED_TRACE(testing::Message() << "stopped after " << delay << " ms");
        CSlideFrameEngine engine;
        SSlideFrameInfo info = Info(6, {EFFECT_MASCO, EFFECT_FADE_IN_OUT, EFFECT_DEASIL});
        info.m_nWidth = 320;
        info.m_nHeight = 240;
        engine.Start(info);
        Sleep(delay);
        const ULONGLONG before = GetTickCount64();
        engine.Stop();
        EXPECT_LE(GetTickCount64() - before, 250u);
        EXPECT_FALSE(engine.IsRunning());
        // A thread let go by Stop removes its own last files as it ends.
        for (int i = 0; i < 200 && CountFiles(MmTmp()) > 0; ++i) Sleep(10);
        EXPECT_EQ(0, CountFiles(MmTmp()));
    }
}

// A render thread that outlives Stop keeps to its own run: the next run's
// frames are neither overwritten nor deleted by it.
TEST_F(SlideFrameEngineTest, ARunLeftBehindNeverTouchesTheNextRun) {
    auto slow = std::make_unique<CSlideFrameEngine>(Factory(nullptr, true, 300));
    slow->Start(Info(2, {EFFECT_FADE_IN_OUT}));
    Sleep(50);  // inside its first save
    const ULONGLONG before = GetTickCount64();
    slow->Stop();
    EXPECT_LE(GetTickCount64() - before, 250u);

    CSlideFrameEngine engine;
    engine.Start(Info(2, {EFFECT_FADE_IN_OUT}));
    WaitDone(engine);
    std::vector<CString> frames;
    for (int j = 0; j < 24; ++j) frames.push_back(engine.GetFramePath(72 + j));
    Sleep(700);  // the old thread finishes its save and cleans up after itself
    for (const CString& path : frames) EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path)) << path.GetString();
    EXPECT_EQ(24, CountFiles(MmTmp()));
    engine.Stop();
    EXPECT_EQ(0, CountFiles(MmTmp()));
}

TEST_F(SlideFrameEngineTest, AMissingPhotoStillGivesEveryFrame) {
    CSlideFrameEngine engine;
    SSlideFrameInfo info = Info(3, {EFFECT_MOVE_RIGHT});
    info.m_photos[1] = m_photos + L"\\gone.jpg";
    engine.Start(info);
    WaitDone(engine);
    for (int i = 72; i < 96; ++i) EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(engine.GetFramePath(i))) << i;
    for (int i = 168; i < 192; ++i) EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(engine.GetFramePath(i))) << i;
    engine.Stop();
}

// A transition that cannot be made shows its two photos instead of stalling
// the preview on frames that will never exist.
TEST_F(SlideFrameEngineTest, AFailedTransitionShowsItsPhotos) {
    CSlideFrameEngine engine(Factory());
    engine.Start(Info(2, {g_transitionEffectCount}));
    WaitDone(engine);
    EXPECT_EQ(m_files[0], engine.GetFramePath(72));
    EXPECT_EQ(m_files[1], engine.GetFramePath(95));
}

// Two host processes previewing photos of the same names share mm_tmp: each
// keeps frames of its own, and one's Stop leaves the other's preview whole.
TEST_F(SlideFrameEngineTest, TwoProcessesKeepTheirOwnFrames) {
    const CString childPhotos = m_temp + L"\\child-photos";
    CreateDirectoryW(childPhotos, nullptr);
    WritePhotos(childPhotos, {Rgb(250, 250, 250), Rgb(10, 10, 10)});
    const DWORD me = GetCurrentProcessId();
    CKernelHandle rendered(CreateEventW(nullptr, TRUE, FALSE, ChildEvent(me, L"rendered")));
    CKernelHandle stopped(CreateEventW(nullptr, TRUE, FALSE, ChildEvent(me, L"stopped")));

    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    CString value;
    value.Format(L"%lu;%s", me, childPhotos.GetString());
    SetEnvironmentVariableW(kChildVariable, value);  // the child's environment, with TMP
    CString line;
    line.Format(L"\"%s\"", program);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    const BOOL made =
        CreateProcessW(program, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    SetEnvironmentVariableW(kChildVariable, nullptr);
    ASSERT_TRUE(made);
    CKernelHandle child(started.hProcess), childThread(started.hThread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(rendered.Get(), 30000)) << "the child did not render";

    CSlideFrameEngine engine;
    engine.Start(Info(2, {EFFECT_FADE_IN_OUT}));
    WaitDone(engine);
    EXPECT_EQ(48, CountFiles(MmTmp())) << "both previews' frames at once";
    for (int i = 72; i < 96; ++i)
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(engine.GetFramePath(i))) << i;
    engine.Stop();
    SetEvent(stopped.Get());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.Get(), 30000));
    DWORD missing = 0;
    GetExitCodeProcess(child.Get(), &missing);
    EXPECT_EQ(0u, missing) << "frames of the other process's preview gone";
    EXPECT_EQ(0, CountFiles(MmTmp()));
}

namespace {

// A window of the test's thread whose messages run a function of the test.
class CHandlerWindow {
public:
    std::function<void()> onMessage;
    CHandlerWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZelvioEngineTestHandler";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
    }
    ~CHandlerWindow() { DestroyWindow(m_hWnd); }
    HWND Get() const { return m_hWnd; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<CHandlerWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg == WM_APP && self && self->onMessage) {
            self->onMessage();
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND m_hWnd = nullptr;
};

// Sends one message to a window of the owner's thread from its first save, as
// a worker reporting to a window would, and renders on once it is answered.
class CSendingRenderer : public CImageSpecific {
public:
    CSendingRenderer(HWND window, std::shared_ptr<std::atomic<bool>> sent, HANDLE sending)
        : m_window(window), m_sent(std::move(sent)), m_sending(sending) {}
    void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) override {
        if (!m_sent->exchange(true)) {
            SetEvent(m_sending);
            SendMessageW(m_window, WM_APP, 0, 0);
        }
        CImageSpecific::SaveFrameFile(bitmap, folder, name, number);
    }

private:
    HWND m_window;
    std::shared_ptr<std::atomic<bool>> m_sent;
    HANDLE m_sending;
};

}  // namespace

// Stop answers messages sent to the owner's windows while it waits: a handler
// that stops or starts the engine again then works on a run of its own, and
// the outer Stop still ends and cleans up only the run it took.
TEST_F(SlideFrameEngineTest, StopOrStartReachedFromStopsWaitKeepTheirOwnRuns) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "Start from the handler" : "Stop from the handler");
        CHandlerWindow window;
        ASSERT_NE(nullptr, window.Get());
        auto sent = std::make_shared<std::atomic<bool>>(false);
        CKernelHandle sending(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const HANDLE sendingEvent = sending.Get();
        const HWND target = window.Get();
        CSlideFrameEngine engine([=] { return std::make_unique<CSendingRenderer>(target, sent, sendingEvent); });
        bool handled = false;
        window.onMessage = [&] {
            handled = true;
            if (restart)
                engine.Start(Info(2, {EFFECT_FADE_IN_OUT}));
            else
                engine.Stop();
        };
        engine.Start(Info(3, {EFFECT_MOVE_LEFT}));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sending.Get(), 10000));
        engine.Stop();  // the render thread waits inside its message meanwhile
        EXPECT_TRUE(handled);
        if (restart) {
            EXPECT_EQ(168, engine.GetFrameCount());
            WaitDone(engine);
            for (int i = 72; i < 96; ++i) {
                const CString path = engine.GetFramePath(i);
                EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path)) << i << " " << path.GetString();
            }
        } else {
            EXPECT_FALSE(engine.IsRunning());
            EXPECT_EQ(CString(), engine.GetFramePath(72));
        }
        engine.Stop();
        for (int i = 0; i < 200 && CountFiles(MmTmp()) > 0; ++i) Sleep(10);
        EXPECT_EQ(0, CountFiles(MmTmp()));
    }
}

// The preview's pictures are made ready ahead of it, each as the image loader
// gives it at the preview's size: while the preview is still at its first
// frame, the first photo, every frame of the first transition and the second
// photo; the third photo only once the preview has come within a photo and a
// transition of it.
TEST_F(SlideFrameEngineTest, PicturesAreMadeReadyAheadAsTheLoaderGivesThem) {
    CSlideFrameEngine engine;
    SSlideFrameInfo info = Info(3, {EFFECT_MOVE_LEFT});
    info.m_nWidth = 40;  // letterboxed: the photos are 64 x 48
    info.m_nHeight = 40;
    engine.Start(info);
    WaitDone(engine);
    engine.SetPreviewFrame(0);
    auto take = [&](int index, SPicture* picture) {
        const CString path = engine.GetFramePath(index);
        CBitmap bitmap;
        for (int i = 0; i < 500; ++i) {
            if (engine.TakePicture(index, path, bitmap)) {
                *picture = Read(bitmap);
                return true;
            }
            Sleep(10);
        }
        return false;
    };
    auto asLoaded = [&](int index) {
        CBitmap loaded(LoadImageBitmap(engine.GetFramePath(index), 40, 40, true, RGB(0, 0, 0), true));
        return Read(loaded);
    };
    std::vector<int> firsts = {0, 96};
    for (int i = 72; i < 96; ++i) firsts.push_back(i);
    for (int index : firsts) {
        SCOPED_TRACE(testing::Message() << "frame " << index);
        SPicture picture;
        ASSERT_TRUE(take(index, &picture));
        const SPicture loaded = asLoaded(index);
        EXPECT_EQ(40, picture.w);
        EXPECT_EQ(loaded.px, picture.px);
    }
    CBitmap third;
    Sleep(300);
    EXPECT_FALSE(engine.TakePicture(192, m_files[2], third)) << "two photos and two transitions ahead";
    engine.SetPreviewFrame(96);
    SPicture picture;
    ASSERT_TRUE(take(192, &picture));
    EXPECT_EQ(asLoaded(192).px, picture.px);
    EXPECT_FALSE(engine.TakePicture(192, m_files[2], third)) << "taken once";

    // A photo that does not load is ready as no picture, so the preview goes on.
    SSlideFrameInfo gone = Info(1, {});
    gone.m_photos[0] = m_photos + L"\\gone.bmp";
    engine.Start(gone);
    CBitmap none;
    bool ready = false;
    for (int i = 0; i < 500 && !(ready = engine.TakePicture(0, gone.m_photos[0], none)); ++i) Sleep(10);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(none.IsNull());

    // Nor does a preview without an area wait for pictures.
    SSlideFrameInfo flat = Info(2, {});
    flat.m_nWidth = 0;
    engine.Start(flat);
    EXPECT_TRUE(engine.TakePicture(0, m_files[0], none));
    EXPECT_TRUE(none.IsNull());
}
