#include "skin/lists/ThumbnailLoader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>

#include "framework/Lock.h"
#include "framework/ModuleThread.h"
#include "framework/SentMessageWait.h"
#include "media/ImageLoader.h"

namespace {

std::atomic<CThumbnailLoader::DecodeFn> g_decodeHook{nullptr};
std::atomic<CThumbnailLoader::ClockFn> g_clockHook{nullptr};
std::atomic<CThumbnailLoader::NoticeFn> g_noticeHook{nullptr};

BOOL PostNotice(HWND window) {
    const CThumbnailLoader::NoticeFn hook = g_noticeHook.load();
    return hook ? hook(window, WM_ODL_THUMBNAILS_READY) : PostMessageW(window, WM_ODL_THUMBNAILS_READY, 0, 0);
}

// Size and last-write time of a file folded into one number; 0 when absent.
ULONGLONG FileStamp(const CString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.IsEmpty() || !GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return 0;
    const ULONGLONG time = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
    const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return (time ^ (size * 0x9E3779B97F4A7C15ull)) | 1;
}

bool SameSlot(const std::weak_ptr<SThumbnailSlot>& a, const std::weak_ptr<SThumbnailSlot>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The list items' form: stretched over black, as LoadThumbnailBitmap gives it.
bool LoadItemPixels(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

bool MakeBitmap(CBitmap& bitmap, int width, int height, const std::vector<uint32_t>& pixels) {
    void* bits = nullptr;
    CBitmap made;
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        !made.CreateDIB32(width, height, &bits) || !bits)
        return false;
    memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    GdiFlush();
    bitmap = std::move(made);
    return true;
}

}  // namespace

struct CThumbnailLoader::SShared {
    struct SJob {
        std::weak_ptr<SThumbnailSlot> slot;
        CString path;
        int width = 0, height = 0;
        unsigned serial = 0;
        unsigned pass = 0;
    };
    struct SResult {
        std::weak_ptr<SThumbnailSlot> slot;
        unsigned serial = 0;
        int width = 0, height = 0;
        bool ok = false;
        std::vector<uint32_t> pixels;
    };

    CCriticalSection lock;
    std::list<SJob> jobs;  // under lock, oldest first
    std::vector<SResult> results;  // under lock
    int outstanding = 0;  // under lock: requests not yet delivered or dropped
    bool announced = false;  // under lock: a notice is on its way to the window
    HWND window = nullptr;  // written before the workers start
    CKernelHandle stopEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle workEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // set while jobs wait

    SShared() = default;
    SShared(const SShared&) = delete;
    SShared& operator=(const SShared&) = delete;
    bool Stopped() const { return WaitForSingleObject(stopEvent.Get(), 0) == WAIT_OBJECT_0; }

    // The job of the latest pass, oldest first within it; jobs whose picture
    // went are dropped on the way.
    bool Pop(SJob& out) {
        CLockGuard guard(lock);
        auto best = jobs.end();
        for (auto it = jobs.begin(); it != jobs.end();) {
            if (it->slot.expired()) {
                it = jobs.erase(it);
                --outstanding;
                continue;
            }
            if (best == jobs.end() || it->pass > best->pass) best = it;
            ++it;
        }
        if (best == jobs.end()) {
            ResetEvent(workEvent.Get());
            return false;
        }
        out = std::move(*best);
        jobs.erase(best);
        return true;
    }

    // Tells the window of the pictures waiting unless a notice is on its way.
    // A refused notice wakes the idle workers: with no picture to come, one of
    // them sends it again a little later.
    void Announce() {
        {
            CLockGuard guard(lock);
            if (announced || results.empty()) return;
            announced = true;
        }
        if (PostNotice(window)) return;
        CLockGuard guard(lock);
        announced = false;
        SetEvent(workEvent.Get());
    }

    bool NoticeOwed() {
        CLockGuard guard(lock);
        return !announced && !results.empty();
    }

    void Run() {
        while (!Stopped()) {
            SJob job;
            if (!Pop(job)) {
                HANDLE events[2] = {stopEvent.Get(), workEvent.Get()};
                const bool owed = NoticeOwed();
                if (WaitForMultipleObjects(2, events, FALSE, owed ? CThumbnailLoader::kNoticeRetryMs : INFINITE) ==
                    WAIT_TIMEOUT)
                    Announce();
                continue;
            }
            SResult result;
            result.slot = std::move(job.slot);
            result.serial = job.serial;
            result.width = job.width;
            result.height = job.height;
            const DecodeFn hook = g_decodeHook.load();
            result.ok = hook ? hook(job.path, job.width, job.height, result.pixels)
                             : LoadItemPixels(job.path, job.width, job.height, result.pixels);
            {
                CLockGuard guard(lock);
                if (Stopped()) return;
                results.push_back(std::move(result));
            }
            Announce();
        }
    }
};

void CThumbnailLoader::SetDecodeHook(DecodeFn decode) { g_decodeHook.store(decode); }
void CThumbnailLoader::SetClockHook(ClockFn clock) { g_clockHook.store(clock); }
void CThumbnailLoader::SetNoticeHook(NoticeFn notice) { g_noticeHook.store(notice); }

ULONGLONG CThumbnailLoader::Now() {
    const ClockFn hook = g_clockHook.load();
    return hook ? hook() : GetTickCount64();
}

CItemThumbnail::CItemThumbnail() : m_slot(std::make_shared<SThumbnailSlot>()) {}

void CItemThumbnail::Reset() {
    // A request still on its way finds a new serial and is dropped.
    m_slot->bitmap.DeleteObject();
    m_slot->state = EState::Empty;
    m_slot->path.Empty();
    ++m_slot->serial;
}

HBITMAP CItemThumbnail::Get(CThumbnailLoader* loader, const CString& path, int width, int height) {
    return Fetch(loader, path, width, height, true);
}

void CItemThumbnail::Prefetch(CThumbnailLoader* loader, const CString& path, int width, int height) {
    if (loader) Fetch(loader, path, width, height, false);
}

HBITMAP CItemThumbnail::Fetch(CThumbnailLoader* loader, const CString& path, int width, int height, bool onScreen) {
    SThumbnailSlot& slot = *m_slot;
    if (slot.path != path || slot.width != width || slot.height != height) {
        Reset();
        slot.path = path;
        slot.width = width;
        slot.height = height;
    }
    if (path.IsEmpty() || width < 1 || height < 1) return nullptr;
    switch (slot.state) {
    case EState::Ready:
        return slot.bitmap;
    case EState::Failed:
        // Drawn again a while after the failure, or its file changed: tried again.
        if (FileStamp(path) == slot.stamp &&
            (!onScreen || CThumbnailLoader::Now() - slot.failedAt < kRetryMs))
            return nullptr;
        break;
    case EState::Loading:
        if (loader && onScreen) loader->Touch(m_slot);  // still on screen: to the front
        return nullptr;
    case EState::Empty:
        break;
    }
    const ULONGLONG stamp = FileStamp(path);
    ++slot.serial;  // a result of an earlier request is not this picture
    if (loader && loader->Request(m_slot, !onScreen)) {
        slot.stamp = stamp;
        slot.state = EState::Loading;
        return nullptr;
    }
    if (!onScreen) return nullptr;
    slot.stamp = stamp;
    std::vector<uint32_t> pixels;
    const bool loaded = LoadItemPixels(path, width, height, pixels) && MakeBitmap(slot.bitmap, width, height, pixels);
    slot.state = loaded ? EState::Ready : EState::Failed;
    if (!loaded) slot.failedAt = CThumbnailLoader::Now();
    return loaded ? static_cast<HBITMAP>(slot.bitmap) : nullptr;
}

CThumbnailLoader::CThumbnailLoader(int threads)
    : m_nThreads(std::max(1, threads)), m_shared(std::make_shared<SShared>()) {}

CThumbnailLoader::~CThumbnailLoader() { Stop(); }

void CThumbnailLoader::SetWindow(HWND window) {
    if (window != m_hWnd) Stop();
    m_hWnd = window;
}

void CThumbnailLoader::BeginPass() { ++m_nPass; }

bool CThumbnailLoader::Request(const std::shared_ptr<SThumbnailSlot>& slot, bool ahead) {
    if (!slot || !StartWorkers()) return false;
    const std::weak_ptr<SThumbnailSlot> weak(slot);
    {
        CLockGuard guard(m_shared->lock);
        auto& jobs = m_shared->jobs;
        auto it = std::find_if(jobs.begin(), jobs.end(), [&](const SShared::SJob& j) { return SameSlot(j.slot, weak); });
        if (it == jobs.end()) {
            jobs.emplace_back();
            it = std::prev(jobs.end());
            it->slot = weak;
            it->pass = 0;
            ++m_shared->outstanding;
        }
        // A queued job of the slot takes its latest picture.
        it->path = slot->path;
        it->width = slot->width;
        it->height = slot->height;
        it->serial = slot->serial;
        if (!ahead) it->pass = m_nPass;
        SetEvent(m_shared->workEvent.Get());
    }
    return true;
}

void CThumbnailLoader::Touch(const std::shared_ptr<SThumbnailSlot>& slot) {
    if (!slot) return;
    const std::weak_ptr<SThumbnailSlot> weak(slot);
    CLockGuard guard(m_shared->lock);
    for (SShared::SJob& job : m_shared->jobs)
        if (SameSlot(job.slot, weak)) job.pass = m_nPass;
}

int CThumbnailLoader::Deliver() {
    std::vector<SShared::SResult> results;
    {
        CLockGuard guard(m_shared->lock);
        results.swap(m_shared->results);
        m_shared->announced = false;
        m_shared->outstanding -= static_cast<int>(results.size());
    }
    int changed = 0;
    for (SShared::SResult& result : results) {
        std::shared_ptr<SThumbnailSlot> slot = result.slot.lock();
        if (!slot || slot->serial != result.serial || slot->state != SThumbnailSlot::EState::Loading) continue;
        const bool made = result.ok && MakeBitmap(slot->bitmap, result.width, result.height, result.pixels);
        slot->state = made ? SThumbnailSlot::EState::Ready : SThumbnailSlot::EState::Failed;
        if (!made) slot->failedAt = Now();
        ++changed;
    }
    return changed;
}

int CThumbnailLoader::Pending() const {
    CLockGuard guard(m_shared->lock);
    return m_shared->outstanding;
}

bool CThumbnailLoader::StartWorkers() {
    if (!m_threads.empty()) return true;
    if (!m_hWnd) return false;
    m_shared->window = m_hWnd;
    for (int i = 0; i < m_nThreads; ++i) {
        // The thread holds the shared block, and the module its code is in, for
        // as long as it runs: a decode outlives the list, the loader and the
        // host's last release of the module alike.
        std::shared_ptr<SShared> shared = m_shared;
        CKernelHandle thread = StartModuleThread([shared] { shared->Run(); });
        if (!thread) break;
        m_threads.push_back(std::move(thread));
    }
    return !m_threads.empty();
}

void CThumbnailLoader::Stop() {
    {
        CLockGuard guard(m_shared->lock);
        m_shared->jobs.clear();
        m_shared->results.clear();
        m_shared->outstanding = 0;
    }
    SetEvent(m_shared->stopEvent.Get());
    const ULONGLONG end = GetTickCount64() + 100;
    for (CKernelHandle& thread : m_threads) {
        const ULONGLONG now = GetTickCount64();
        WaitServingSentMessages(thread.Get(), now >= end ? 0 : static_cast<DWORD>(end - now));
    }
    m_threads.clear();
    // A thread still decoding keeps the old block and ends on its own.
    m_shared = std::make_shared<SShared>();
}
