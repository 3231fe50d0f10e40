#include "media/SlideFrameEngine.h"

#include <algorithm>

#include "framework/Lock.h"
#include "framework/ModuleThread.h"
#include "framework/SentMessageWait.h"
#include "media/TransitionRenderer.h"

std::atomic<int> g_nextEffectIndex{0};

struct CSlideFrameEngine::SRun {
    SSlideFrameInfo info;
    std::vector<int> effects;                  // of each transition, chosen by Start
    std::unique_ptr<CImageSpecific> renderer;  // used by the render thread only
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    CCriticalSection lock;
    std::vector<std::vector<CString>> transitions;  // frames of each transition done, under lock

    SRun() = default;
    SRun(const SRun&) = delete;
    SRun& operator=(const SRun&) = delete;

    // On the render thread: everything it uses is in this block.
    void Render(unsigned seed) {
        renderer->SeedRandom(seed);
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        CString folder(temp);
        folder += L"mm_tmp\\";
        CreateDirectoryW(folder, nullptr);
        renderer->SetOutputFolder(folder);
        renderer->SetCancelFlag(&cancel);
        const int seconds = info.m_nTransitionTime / 1000;
        for (size_t i = 0; i + 1 < info.m_photos.size() && !cancel; ++i) {
            std::vector<CString> frames;
            const std::vector<CString> pair = {info.m_photos[i], info.m_photos[i + 1]};
            renderer->MakeSlideshow(frames, pair, effects[i], info.m_nWidth, info.m_nHeight, seconds, TRUE);
            {
                CLockGuard guard(lock);
                if (!cancel) {
                    transitions.push_back(std::move(frames));
                    continue;
                }
            }
            // Stopped while this transition was made: nobody else knows its files.
            for (const CString& path : frames) DeleteFileW(path);
        }
        finished = true;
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
    Stop();
    m_info = info;
    const int fps = CImageSpecific::GetFrameRate();
    // A photo shows for at least one frame, so the frame mapping never divides
    // by zero; a transition under a second has no room for an effect.
    m_nPhotoFrames = std::max(1, fps * (info.m_nPhotoTime / 1000));
    m_nTransitionFrames = info.m_effects.empty() ? 0 : fps * (info.m_nTransitionTime / 1000);
    if (m_nTransitionFrames < 2) m_nTransitionFrames = 0;

    m_run = std::make_shared<SRun>();
    m_run->info = info;
    if (m_nTransitionFrames == 0 || info.m_photos.size() < 2 || info.m_nWidth < 1 || info.m_nHeight < 1) {
        m_run->finished = true;
        return;
    }
    m_run->renderer = m_factory();
    if (!m_run->renderer) {
        m_run->finished = true;
        return;
    }
    // The transitions are chosen here, so the thread touches nothing of the
    // process's own: it may outlive this engine and the module's other objects.
    for (size_t i = 0; i + 1 < info.m_photos.size(); ++i) m_run->effects.push_back(NextEffect());
    m_random = m_random * 214013u + 2531011u;
    const unsigned seed = m_random;
    std::shared_ptr<SRun> run = m_run;
    m_hThread = StartModuleThread([run, seed] { run->Render(seed); }, &m_dwThreadId);
    if (!m_hThread) {
        m_dwThreadId = 0;
        m_run->finished = true;
    }
}

void CSlideFrameEngine::Stop() {
    if (!m_run) return;
    m_run->cancel = true;
    if (m_hThread) WaitServingSentMessages(m_hThread.Get(), 100);
    m_hThread.Close();
    m_dwThreadId = 0;
    std::vector<std::vector<CString>> transitions;
    {
        CLockGuard guard(m_run->lock);
        transitions.swap(m_run->transitions);
    }
    for (const auto& frames : transitions)
        for (const CString& path : frames) DeleteFileW(path);
    m_run.reset();
}

BOOL CSlideFrameEngine::IsRunning() const {
    return m_hThread && WaitForSingleObject(m_hThread.Get(), 0) == WAIT_TIMEOUT;
}

int CSlideFrameEngine::GetFrameCount() const {
    const int photos = static_cast<int>(m_info.m_photos.size());
    if (photos == 0) return 0;
    return (m_nPhotoFrames + m_nTransitionFrames) * photos - m_nTransitionFrames;
}

int CSlideFrameEngine::GetDuration() const { return GetFrameCount() / CImageSpecific::GetFrameRate(); }

CString CSlideFrameEngine::GetFramePath(int index) const {
    const int photos = static_cast<int>(m_info.m_photos.size());
    if (index < 0 || index >= GetFrameCount()) return CString();
    const int P = m_nPhotoFrames, T = m_nTransitionFrames;
    const int k = index / (P + T), r = index % (P + T);
    if (r < P && k < photos) return m_info.m_photos[static_cast<size_t>(k)];
    if (!m_run) return CString();
    // Slot j of transition k, mapped into that transition's own frames: the
    // sweeps and the mosaic make a few more or fewer than T.
    const int j = r - P;
    CLockGuard guard(m_run->lock);
    if (static_cast<size_t>(k) < m_run->transitions.size()) {
        const std::vector<CString>& frames = m_run->transitions[static_cast<size_t>(k)];
        const int count = static_cast<int>(frames.size());
        if (count > 0) return frames[static_cast<size_t>(T > 1 ? j * (count - 1) / (T - 1) : 0)];
    } else if (!m_run->finished) {
        return CString();  // not rendered yet
    }
    // A transition that failed shows its two photos, so the preview goes on.
    return m_info.m_photos[static_cast<size_t>(j < T / 2 ? k : k + 1)];
}
