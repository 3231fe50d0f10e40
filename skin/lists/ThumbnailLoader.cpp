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
std::atomic<CThumbnailLoader::StampFn> g_stampHook{nullptr};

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
    // The low bit is forced on so that an existing file cannot give 0, the value kept for an
    // absent one.
    return (time ^ (size * 0x9E3779B97F4A7C15ull)) | 1;
}

ULONGLONG ReadStamp(const CString& path) {
    const CThumbnailLoader::StampFn hook = g_stampHook.load();
    return hook ? hook(path) : FileStamp(path);
}

// A load of the slot's file as stamped failed again.
void NoteFailure(SThumbnailSlot& slot, ULONGLONG stamp) {
    if (stamp != slot.stamp) slot.failures = 0;  // another file: its own count
    slot.stamp = stamp;
    ++slot.failures;
    slot.retryAt = CThumbnailLoader::Now() + CItemThumbnail::RetryWait(slot.failures);
}

bool RetryDue(const SThumbnailSlot& slot) {
    return slot.failures <= CItemThumbnail::kMaxRetries && CThumbnailLoader::Now() >= slot.retryAt;
}

bool SameSlot(const std::weak_ptr<SThumbnailSlot>& a, const std::weak_ptr<SThumbnailSlot>& b) {
    // Compares the owners rather than the pointers, which works without locking and even after the
    // slot has gone.
    return !a.owner_before(b) && !b.owner_before(a);
}

// The list items' form: stretched over black, as LoadThumbnailBitmap gives it.
bool LoadItemPixels(const CString& path, int width, int height, std::vector<uint32_t>& pixels) {
    return LoadImagePixels(path, width, height, false, RGB(0, 0, 0), true, pixels);
}

bool MakeBitmap(CBitmap& bitmap, int width, int height, const std::vector<uint32_t>& pixels) {
    void* bits = nullptr;
    CBitmap made;
    // The size test comes first because memcpy below trusts pixels to fill the bitmap exactly. On
    // failure the caller's bitmap is left as it was.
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
    // A request, and once a worker has served it, its result: one node that
    // moves from the queue to a worker and on to the results, so that handing
    // a result over allocates nothing (a failure for want of memory is handed
    // over like any other).
    struct SWork {
        std::weak_ptr<SThumbnailSlot> slot;
        CString path;
        int width = 0, height = 0;
        unsigned serial = 0;
        unsigned pass = 0;
        bool check = false;  // decode only when the stamp is no longer knownStamp
        ULONGLONG knownStamp = 0;
        // The result.
        ULONGLONG stamp = 0;
        bool unchanged = false;  // a check that found the file as it was
        bool ok = false;
        std::vector<uint32_t> pixels;
    };

    CCriticalSection lock;
    std::list<SWork> jobs;  // under lock, oldest first
    std::list<SWork> results;  // under lock
    // A job being decoded is in neither list but still counts here.
    int outstanding = 0;  // under lock: requests not yet delivered or dropped
    bool announced = false;  // under lock: a notice is on its way to the window
    HWND window = nullptr;  // written before the workers start
    CKernelHandle stopEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Manual reset, so one signal wakes all idle workers and stays until Pop finds the list empty.
    CKernelHandle workEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};  // set while jobs wait

    SShared() = default;
    SShared(const SShared&) = delete;
    SShared& operator=(const SShared&) = delete;
    bool Stopped() const { return WaitForSingleObject(stopEvent.Get(), 0) == WAIT_OBJECT_0; }

    // Moves the job of the latest pass, oldest first within it, into out; jobs
    // whose picture went are dropped on the way.
    bool Pop(std::list<SWork>& out) {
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
        out.splice(out.end(), jobs, best);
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

    // Reads the file's stamp and, unless a check finds it as it was, decodes
    // it. Whatever the decoding throws (a large picture's pixels where memory
    // is short) fails this picture alone.
    static void Serve(SWork& work) {
        bool decoding = false;
        CatchFailure(
            [&] {
                work.stamp = ReadStamp(work.path);
                if (work.check && work.stamp == work.knownStamp) {
                    work.unchanged = true;
                    return;
                }
                decoding = true;
                const DecodeFn hook = g_decodeHook.load();
                work.ok = hook ? hook(work.path, work.width, work.height, work.pixels)
                               : LoadItemPixels(work.path, work.width, work.height, work.pixels);
            },
            [&] {
                work.unchanged = work.check && !decoding;  // nothing learnt of the file
                work.ok = false;
                std::vector<uint32_t>().swap(work.pixels);
            });
    }

    void Run() {
        while (!Stopped()) {
            std::list<SWork> mine;
            if (!Pop(mine)) {
                HANDLE events[2] = {stopEvent.Get(), workEvent.Get()};
                const bool owed = NoticeOwed();
                if (WaitForMultipleObjects(2, events, FALSE, owed ? CThumbnailLoader::kNoticeRetryMs : INFINITE) ==
                    WAIT_TIMEOUT)
                    Announce();
                continue;
            }
            Serve(mine.front());
            {
                CLockGuard guard(lock);
                if (Stopped()) return;
                results.splice(results.end(), mine);
            }
            Announce();
        }
    }
};

void CThumbnailLoader::SetDecodeHook(DecodeFn decode) { g_decodeHook.store(decode); }
void CThumbnailLoader::SetClockHook(ClockFn clock) { g_clockHook.store(clock); }
void CThumbnailLoader::SetNoticeHook(NoticeFn notice) { g_noticeHook.store(notice); }
void CThumbnailLoader::SetStampHook(StampFn stamp) { g_stampHook.store(stamp); }

ULONGLONG CThumbnailLoader::Now() {
    const ClockFn hook = g_clockHook.load();
    return hook ? hook() : GetTickCount64();
}

ULONGLONG CItemThumbnail::RetryWait(int failures) {
    return kRetryMs << std::min(std::max(failures, 1) - 1, kMaxRetries);
}

CItemThumbnail::CItemThumbnail() : m_slot(std::make_shared<SThumbnailSlot>()) {}

void CItemThumbnail::Reset() {
    // A request still on its way finds a new serial and is dropped.
    m_slot->bitmap.DeleteObject();
    m_slot->state = EState::Empty;
    m_slot->path.Empty();
    m_slot->stamp = 0;
    m_slot->failures = 0;
    m_slot->checking = false;
    m_slot->lookedAgain = SThumbnailSlot::ELook::None;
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
        if (!onScreen) return nullptr;
        if (loader && loader->LookAtFailure(m_slot, !loader->OwnRepaint())) return nullptr;
        if (!RetryDue(slot)) return nullptr;
        break;  // no worker: loaded again on the spot
    case EState::Loading:
        if (loader && onScreen) loader->Touch(m_slot);  // still on screen: to the front
        return nullptr;
    case EState::Empty:
        break;
    }
    ++slot.serial;  // a result of an earlier request is not this picture
    if (loader && loader->Request(m_slot, !onScreen)) {
        slot.state = EState::Loading;
        slot.checking = false;
        return nullptr;
    }
    if (!onScreen) return nullptr;
    // No worker: loaded here, its stamp read with it.
    const ULONGLONG stamp = ReadStamp(path);
    std::vector<uint32_t> pixels;
    const bool loaded = LoadItemPixels(path, width, height, pixels) && MakeBitmap(slot.bitmap, width, height, pixels);
    if (loaded) {
        slot.state = EState::Ready;
        slot.stamp = stamp;
        slot.failures = 0;
        return slot.bitmap;
    }
    slot.state = EState::Failed;
    NoteFailure(slot, stamp);
    return nullptr;
}

CThumbnailLoader::CThumbnailLoader(int threads)
    : m_nThreads(std::max(1, threads)), m_shared(std::make_shared<SShared>()) {}

CThumbnailLoader::~CThumbnailLoader() { Stop(); }

void CThumbnailLoader::SetWindow(HWND window) {
    // Workers read the window without the lock, so a new window needs new workers and a new block.
    if (window != m_hWnd) Stop();
    m_hWnd = window;
}

void CThumbnailLoader::BeginPass() {
    ++m_nPass;
    m_bOwnPass = m_bDelivered;
    m_bDelivered = false;
}

bool CThumbnailLoader::Request(const std::shared_ptr<SThumbnailSlot>& slot, bool ahead) {
    return Queue(slot, ahead, false);
}

bool CThumbnailLoader::Check(const std::shared_ptr<SThumbnailSlot>& slot) { return Queue(slot, false, true); }

bool CThumbnailLoader::LookAtFailure(const std::shared_ptr<SThumbnailSlot>& slot, bool person) {
    if (!slot) return true;
    SThumbnailSlot& s = *slot;
    using ELook = SThumbnailSlot::ELook;
    if (s.checking) {
        if (person) s.lookedAgain = ELook::Person;
        else if (s.lookedAgain == ELook::None) s.lookedAgain = ELook::OwnRepaint;
        return true;
    }
    ++s.serial;  // a look of before is not this one
    if (person && RetryDue(s)) {
        if (!Request(slot)) return false;
        s.state = SThumbnailSlot::EState::Loading;
        return true;
    }
    if (!Check(slot)) return false;
    s.checking = true;
    return true;
}

bool CThumbnailLoader::Queue(const std::shared_ptr<SThumbnailSlot>& slot, bool ahead, bool check) {
    if (!slot || !StartWorkers()) return false;
    const std::weak_ptr<SThumbnailSlot> weak(slot);
    {
        CLockGuard guard(m_shared->lock);
        auto& jobs = m_shared->jobs;
        auto it = std::find_if(jobs.begin(), jobs.end(), [&](const SShared::SWork& j) { return SameSlot(j.slot, weak); });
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
        it->check = check;
        it->knownStamp = slot->stamp;
        if (!ahead) it->pass = m_nPass;
        SetEvent(m_shared->workEvent.Get());
    }
    return true;
}

void CThumbnailLoader::Touch(const std::shared_ptr<SThumbnailSlot>& slot) {
    if (!slot) return;
    const std::weak_ptr<SThumbnailSlot> weak(slot);
    CLockGuard guard(m_shared->lock);
    for (SShared::SWork& job : m_shared->jobs)
        if (SameSlot(job.slot, weak)) job.pass = m_nPass;
}

int CThumbnailLoader::Deliver() {
    std::list<SShared::SWork> results;
    {
        CLockGuard guard(m_shared->lock);
        results.swap(m_shared->results);
        m_shared->announced = false;
        m_shared->outstanding -= static_cast<int>(results.size());
    }
    int changed = 0;
    for (SShared::SWork& result : results) {
        std::shared_ptr<SThumbnailSlot> slot = result.slot.lock();
        if (!slot || slot->serial != result.serial) continue;
        if (result.check) {
            if (slot->state != SThumbnailSlot::EState::Failed || !slot->checking) continue;
            slot->checking = false;
            const SThumbnailSlot::ELook look = slot->lookedAgain;
            slot->lookedAgain = SThumbnailSlot::ELook::None;
            if (result.unchanged) {
                // Drawn while the file was being looked at: it may have changed since.
                if (look != SThumbnailSlot::ELook::None) LookAtFailure(slot, look == SThumbnailSlot::ELook::Person);
                continue;
            }
        } else if (slot->state != SThumbnailSlot::EState::Loading) {
            continue;
        }
        if (result.ok && MakeBitmap(slot->bitmap, result.width, result.height, result.pixels)) {
            slot->state = SThumbnailSlot::EState::Ready;
            slot->stamp = result.stamp;
            slot->failures = 0;
            ++changed;
        } else {
            slot->state = SThumbnailSlot::EState::Failed;
            NoteFailure(*slot, result.stamp);
        }
    }
    // The repaint these pictures bring is the loader's own.
    if (changed > 0) m_bDelivered = true;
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
    // One limit for all threads together: if the first takes 70 ms to end, the second gets the
    // remaining 30.
    const ULONGLONG end = GetTickCount64() + 100;
    for (CKernelHandle& thread : m_threads) {
        const ULONGLONG now = GetTickCount64();
        WaitServingSentMessages(thread.Get(), now >= end ? 0 : static_cast<DWORD>(end - now));
    }
    m_threads.clear();
    // A thread still decoding keeps the old block and ends on its own.
    m_shared = std::make_shared<SShared>();
}
