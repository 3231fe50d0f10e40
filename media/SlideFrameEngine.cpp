#include "media/SlideFrameEngine.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "framework/Lock.h"
#include "framework/ModuleThread.h"
#include "framework/Path.h"
#include "framework/SentMessageWait.h"
#include "media/ImageLoader.h"
#include "media/TransitionRenderer.h"

std::atomic<int> g_nextEffectIndex{0};

namespace {

// Ready pictures a run keeps at most, in bytes (beyond the nearest one).
constexpr size_t kReadyPictureBytes = 64u << 20;

int FrameCountOf(size_t photos, int P, int T) {
    return photos == 0 ? 0 : (P + T) * static_cast<int>(photos) - T;
}

// Full-size decodes at once, of every run in the process together: a photo of a
// camera decodes into a hundred megabytes and more, and a stopped run's decode
// cannot be cut short, so the runs of a Play and Stop given again and again
// would otherwise pile theirs up. Two serve one run's two threads.
constexpr LONG kDecodePlaces = 2;

HANDLE DecodePlaces() {
    static const CKernelHandle places(CreateSemaphoreW(nullptr, kDecodePlaces, kDecodePlaces, nullptr));
    return places.Get();
}

// One of the decode places, held while it lives: waited for until it is free
// or the run is stopped (then none is taken, and the run decodes no more).
class CDecodePlace {
public:
    explicit CDecodePlace(HANDLE stopped) {
        HANDLE places = DecodePlaces();
        if (!places) {
            m_taken = WaitForSingleObject(stopped, 0) != WAIT_OBJECT_0;
            return;
        }
        HANDLE waits[2] = {stopped, places};  // a stop comes first when both are there
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) m_places = places;
        m_taken = m_places != nullptr;
    }
    ~CDecodePlace() {
        if (m_places) ReleaseSemaphore(m_places, 1, nullptr);
    }
    CDecodePlace(const CDecodePlace&) = delete;
    CDecodePlace& operator=(const CDecodePlace&) = delete;
    bool Taken() const { return m_taken; }

private:
    HANDLE m_places = nullptr;
    bool m_taken = false;
};

}  // namespace

struct CSlideFrameEngine::SRun {
    SSlideFrameInfo info;
    int photoFrames = 1;                       // P
    int transitionFrames = 0;                  // T
    std::vector<int> effects;                  // of each transition, chosen by Start
    std::unique_ptr<CImageSpecific> renderer;  // used by the render thread only
    std::atomic<bool> cancel{false};
    CKernelHandle stopped{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // set with cancel
    std::atomic<bool> finished{false};
    CString folder;  // where the transitions' frames go: "mm_tmp\" in the temporary folder
    std::atomic<int> previewFrame{0};          // the frame the preview shows next
    bool preparing = false;                    // a picture thread runs (set by Start)
    std::atomic<bool> preparingFailed{false};  // the picture thread ended on what it threw
    CKernelHandle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // the picture thread's

    // A picture made ready for the frames from its key on that show its file.
    struct SPicture {
        CString path;
        std::vector<uint32_t> pixels;
        bool loaded = false;
        bool taken = false;
    };

    CCriticalSection lock;                          // guards the two below
    std::vector<std::vector<CString>> transitions;  // frames of each transition done
    std::map<int, SPicture> pictures;               // by the first frame that shows them

    SRun() = default;
    SRun(const SRun&) = delete;
    SRun& operator=(const SRun&) = delete;

    // Frame index of the show: the photo, the rendered file, or "" while that
    // frame is not rendered yet. Any thread; takes the lock for the rendered
    // frames.
    CString FramePath(int index) {
        const int P = photoFrames, T = transitionFrames;
        if (index < 0 || index >= FrameCountOf(info.m_photos.size(), P, T)) return CString();
        const int k = index / (P + T), r = index % (P + T);
        if (r < P) return info.m_photos[static_cast<size_t>(k)];
        // Slot j of transition k, mapped into that transition's own frames: the
        // sweeps and the mosaic make a few more or fewer than T.
        const int j = r - P;
        CLockGuard guard(lock);
        if (static_cast<size_t>(k) < transitions.size()) {
            const std::vector<CString>& frames = transitions[static_cast<size_t>(k)];
            const int count = static_cast<int>(frames.size());
            if (count > 0) return frames[static_cast<size_t>(T > 1 ? j * (count - 1) / (T - 1) : 0)];
        } else if (!finished) {
            return CString();  // not rendered yet
        }
        // A transition that failed shows its two photos, so the preview goes on.
        return info.m_photos[static_cast<size_t>(j < T / 2 ? k : k + 1)];
    }

    // On the render thread: everything it uses is in this block. What the
    // rendering throws (a picture's memory) ends the run there, as a failed
    // transition does: the transitions not made show their two photos, and the
    // files of the one being made go.
    void Render(unsigned seed) {
        CatchFailure([&] { RenderTransitions(seed); }, [&] { DeleteUnlistedFrames(); });
        finished = true;
        SetEvent(wake.Get());
    }

    // The renderer's files of the transition it was making, unless listed.
    void DeleteUnlistedFrames() {
        for (const CString& path : renderer->GetFrames()) {
            bool listed = false;
            {
                CLockGuard guard(lock);
                for (const std::vector<CString>& frames : transitions)
                    listed = listed || std::find(frames.begin(), frames.end(), path) != frames.end();
            }
            if (!listed) DeleteFileW(path);
        }
    }

    void RenderTransitions(unsigned seed) {
        renderer->SeedRandom(seed);
        CreateDirectoryW(folder, nullptr);
        renderer->SetOutputFolder(folder);
        renderer->SetCancelFlag(&cancel);
        const int seconds = info.m_nTransitionTime / 1000;
        for (size_t i = 0; i + 1 < info.m_photos.size() && !cancel; ++i) {
            std::vector<CString> frames;
            const std::vector<CString> pair = {info.m_photos[i], info.m_photos[i + 1]};
            {
                // The pair's photos are decoded one after the other in here.
                CDecodePlace place(stopped.Get());
                if (!place.Taken()) break;
                renderer->MakeSlideshow(frames, pair, effects[i], info.m_nWidth, info.m_nHeight, seconds, TRUE);
            }
            bool listed = false;
            {
                CLockGuard guard(lock);
                if (!cancel) {
                    transitions.push_back(std::move(frames));
                    listed = true;
                }
            }
            if (listed) {
                SetEvent(wake.Get());
                continue;
            }
            // Stopped while this transition was made: nobody else knows its files.
            for (const CString& path : frames) DeleteFileW(path);
        }
    }

    // On the picture thread: decodes, nearest first, the picture of every frame
    // within one photo and one transition of the preview's frame where a new
    // file begins, and lets go of those the preview has passed. A decode that
    // throws gives that picture as one that did not load; whatever else throws
    // ends the thread, and the preview then loads its pictures itself.
    void Prepare() {
        CatchFailure([&] { PrepareAhead(); }, [&] { preparingFailed = true; });
    }

    void PrepareAhead() {
        const int P = photoFrames, T = transitionFrames;
        const int frames = FrameCountOf(info.m_photos.size(), P, T);
        const size_t bytes = static_cast<size_t>(info.m_nWidth) * static_cast<size_t>(info.m_nHeight) * 4u;
        const size_t most = std::max<size_t>(2, kReadyPictureBytes / std::max<size_t>(bytes, 1));
        while (!cancel) {
            const int from = previewFrame.load();
            int next = -1;
            CString path;
            {
                CLockGuard guard(lock);
                pictures.erase(pictures.begin(), pictures.lower_bound(from));
                size_t waiting = 0;
                for (const auto& entry : pictures) waiting += entry.second.taken ? 0 : 1;
                CString before = FramePath(from - 1);
                for (int i = from; i < frames && i <= from + P + T && waiting < most; ++i) {
                    const CString here = FramePath(i);
                    const bool begins = !here.IsEmpty() && here != before;
                    before = here;
                    if (begins && pictures.find(i) == pictures.end()) {
                        next = i;
                        path = here;
                        break;
                    }
                }
            }
            if (next < 0) {
                WaitForSingleObject(wake.Get(), 100);
                continue;
            }
            SPicture picture;
            picture.path = path;
            {
                CDecodePlace place(stopped.Get());
                if (!place.Taken()) break;
                CatchFailure(
                    [&] {
                        picture.loaded = LoadImagePixels(path, info.m_nWidth, info.m_nHeight, true, RGB(0, 0, 0),
                                                         true, picture.pixels);
                    },
                    [&] {
                        picture.loaded = false;
                        std::vector<uint32_t>().swap(picture.pixels);
                    });
            }
            if (cancel) break;  // stopped meanwhile: nobody takes it
            CLockGuard guard(lock);
            pictures[next] = std::move(picture);
        }
    }

    bool Take(int index, const CString& path, SPicture& out) {
        CLockGuard guard(lock);
        auto matches = [&](const SPicture& p) { return !p.taken && p.path.CompareNoCase(path) == 0; };
        auto it = pictures.find(index);
        // Made ready for another frame of the same file (a transition that
        // failed lengthens its photos' stay).
        if (it == pictures.end() || !matches(it->second))
            it = std::find_if(pictures.begin(), pictures.end(), [&](const auto& e) { return matches(e.second); });
        if (it == pictures.end()) return false;
        out.loaded = it->second.loaded;
        out.pixels.swap(it->second.pixels);
        it->second.taken = true;
        return true;
    }
};

CSlideFrameEngine::CSlideFrameEngine()
    : CSlideFrameEngine([] { return std::make_unique<CImageSpecific>(); }) {}

CSlideFrameEngine::CSlideFrameEngine(RendererFactory factory)
    : m_factory(std::move(factory)),
      m_random(GetTickCount() ^ static_cast<unsigned>(reinterpret_cast<UINT_PTR>(this)) ^ (GetCurrentProcessId() << 16)) {}

int CSlideFrameEngine::NextEffect() {
    const unsigned n = static_cast<unsigned>(m_info.m_effects.size());
    if (n == 0) return -1;
    if (m_info.m_bRandom) {
        // The C run-time's generator, kept per engine and seeded once with the time.
        m_random = m_random * 214013u + 2531011u;
        return m_info.m_effects[((m_random >> 16) & 0x7FFF) % n];
    }
    return m_info.m_effects[static_cast<unsigned>(g_nextEffectIndex.fetch_add(1)) % n];
}

CSlideFrameEngine::~CSlideFrameEngine() { Stop(); }

void CSlideFrameEngine::Start(const SSlideFrameInfo& info) {
    // The run there is, and any other that a message served by Stop's wait started.
    while (m_run) Stop();
    m_info = info;
    const int fps = CImageSpecific::GetFrameRate();
    // A photo shows for at least one frame, so the frame mapping never divides
    // by zero; a transition under a second has no room for an effect.
    m_nPhotoFrames = std::max(1, fps * (info.m_nPhotoTime / 1000));
    m_nTransitionFrames = info.m_effects.empty() ? 0 : fps * (info.m_nTransitionTime / 1000);
    if (m_nTransitionFrames < 2) m_nTransitionFrames = 0;
    // Frames are written into the temporary folder's frame folder only: where
    // the system gives no temporary folder, the photos show without transitions
    // (a folder made from nothing would be the current one, which moves).
    const CString temp = TemporaryFolder();
    if (temp.IsEmpty()) m_nTransitionFrames = 0;

    auto run = std::make_shared<SRun>();
    run->info = info;
    run->folder = temp + L"mm_tmp\\";
    run->photoFrames = m_nPhotoFrames;
    run->transitionFrames = m_nTransitionFrames;
    m_run = run;
    if (info.m_photos.empty() || info.m_nWidth < 1 || info.m_nHeight < 1) {
        run->finished = true;
        return;
    }
    if (run->wake) m_hPictureThread = StartModuleThread([run] { run->Prepare(); });
    run->preparing = m_hPictureThread.IsValid();
    if (m_nTransitionFrames == 0 || info.m_photos.size() < 2 || !(run->renderer = m_factory())) {
        run->finished = true;
        SetEvent(run->wake.Get());
        return;
    }
    // The transitions are chosen here, so the thread touches nothing of the
    // process's own: it may outlive this engine and the module's other objects.
    for (size_t i = 0; i + 1 < info.m_photos.size(); ++i) run->effects.push_back(NextEffect());
    m_random = m_random * 214013u + 2531011u;
    const unsigned seed = m_random;
    m_hThread = StartModuleThread([run, seed] { run->Render(seed); }, &m_dwThreadId);
    if (!m_hThread) {
        m_dwThreadId = 0;
        run->finished = true;
    }
}

void CSlideFrameEngine::Stop() {
    // This call's own run and threads: a message served while it waits may
    // start or stop the engine again.
    std::shared_ptr<SRun> run = std::move(m_run);
    CKernelHandle render = std::move(m_hThread), pictures = std::move(m_hPictureThread);
    m_dwThreadId = 0;
    if (!run) return;
    run->cancel = true;
    SetEvent(run->stopped.Get());
    SetEvent(run->wake.Get());
    const ULONGLONG start = GetTickCount64();
    if (render) WaitServingSentMessages(render.Get(), 100);
    const ULONGLONG spent = GetTickCount64() - start;
    if (pictures) WaitServingSentMessages(pictures.Get(), spent < 100 ? static_cast<DWORD>(100 - spent) : 0);
    std::vector<std::vector<CString>> transitions;
    std::map<int, SRun::SPicture> ready;
    {
        CLockGuard guard(run->lock);
        transitions.swap(run->transitions);
        ready.swap(run->pictures);
    }
    for (const auto& frames : transitions)
        for (const CString& path : frames) DeleteFileW(path);
}

BOOL CSlideFrameEngine::IsRunning() const {
    return m_hThread && WaitForSingleObject(m_hThread.Get(), 0) == WAIT_TIMEOUT;
}

int CSlideFrameEngine::GetFrameCount() const {
    return FrameCountOf(m_info.m_photos.size(), m_nPhotoFrames, m_nTransitionFrames);
}

int CSlideFrameEngine::GetDuration() const { return GetFrameCount() / CImageSpecific::GetFrameRate(); }

CString CSlideFrameEngine::GetFramePath(int index) const {
    if (m_run) return m_run->FramePath(index);
    // Stopped: the photos still answer, the transitions' files are gone.
    const int P = m_nPhotoFrames, T = m_nTransitionFrames;
    if (index < 0 || index >= GetFrameCount() || index % (P + T) >= P) return CString();
    return m_info.m_photos[static_cast<size_t>(index / (P + T))];
}

void CSlideFrameEngine::SetPreviewFrame(int index) {
    if (!m_run || m_run->previewFrame.exchange(index) == index) return;
    SetEvent(m_run->wake.Get());
}

bool CSlideFrameEngine::TakePicture(int index, const CString& path, CBitmap& picture) {
    picture.DeleteObject();
    if (!m_run) return false;
    const int w = m_info.m_nWidth, h = m_info.m_nHeight;
    if (!m_run->preparing || m_run->preparingFailed.load()) {
        // No picture thread (no preview area, no thread to be had, or it
        // failed): the picture is loaded here, or there is none.
        if (w > 0 && h > 0) picture.Attach(LoadImageBitmap(path, w, h, true, RGB(0, 0, 0), true));
        return true;
    }
    SRun::SPicture ready;
    if (!m_run->Take(index, path, ready)) return false;
    void* bits = nullptr;
    if (ready.loaded && ready.pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) &&
        picture.CreateDIB32(w, h, &bits)) {
        // Both are rows top-down of 0x00RRGGBB.
        memcpy(bits, ready.pixels.data(), ready.pixels.size() * sizeof(uint32_t));
        GdiFlush();
    }
    return true;
}
