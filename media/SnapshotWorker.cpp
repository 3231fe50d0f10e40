#include "media/SnapshotWorker.h"

#include <shlwapi.h>

#include <atomic>
#include <cmath>
#include <list>

#include "framework/KernelHandle.h"
#include "framework/Lock.h"
#include "framework/ModuleThread.h"
#include "framework/SentMessageWait.h"

namespace {

// The one turn at the host's service that the workers of the process take in
// order to call it. Each worker's block holds it, so it lives as long as the
// last worker thread.
struct SServiceTurn {
    CKernelHandle free{CreateSemaphoreW(nullptr, 1, 1, nullptr)};
    std::atomic<int> waiting{0};
};

std::shared_ptr<SServiceTurn> ServiceTurn() {
    static const std::shared_ptr<SServiceTurn> turn = std::make_shared<SServiceTurn>();
    return turn;
}

}  // namespace

struct CSnapshotWorker::SShared {
    CCriticalSection lock;
    std::list<std::unique_ptr<SSnapshotJob>> jobs;  // oldest first, under lock
    CKernelHandle stopEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    CKernelHandle jobEvent{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    ISnapshotService* service = nullptr;  // written before Start, read after
    HWND notifyWindow = nullptr;
    const std::shared_ptr<SServiceTurn> turn = ServiceTurn();

    SShared() = default;
    SShared(const SShared&) = delete;
    SShared& operator=(const SShared&) = delete;
    bool Stopped() const { return WaitForSingleObject(stopEvent.Get(), 0) == WAIT_OBJECT_0; }

    std::unique_ptr<SSnapshotJob> Pop() {
        CLockGuard guard(lock);
        if (jobs.empty()) return nullptr;
        std::unique_ptr<SSnapshotJob> job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }

    void Run() {
        if (!service) return;
        while (!Stopped()) {
            std::unique_ptr<SSnapshotJob> job = Pop();
            if (!job) {
                HANDLE events[2] = {stopEvent.Get(), jobEvent.Get()};
                WaitForMultipleObjects(2, events, FALSE, INFINITE);
                continue;
            }
            Make(*job);
            job.reset();
            WaitForSingleObject(stopEvent.Get(), 200);
        }
    }

    // Has the service write the job's picture once this worker has the turn,
    // and tells the window; nothing when stopped first.
    void Make(const SSnapshotJob& job) {
        if (!TakeTurn()) return;
        const bool wasThere = PathFileExistsW(job.m_strOutput) != FALSE;
        bool made = false;
        CatchFailure([&] { made = job.Execute(service) != FALSE; }, [] {});
        // Stopped while the service worked: nobody wants the picture now. It
        // goes before the next worker's call can come.
        const bool wanted = made && !Stopped();
        if (made && !wanted && !wasThere) DeleteFileW(job.m_strOutput);
        ReleaseSemaphore(turn->free.Get(), 1, nullptr);
        if (!wanted) return;
        SendMessageW(notifyWindow, WM_SNAPSHOT_READY, static_cast<WPARAM>(job.m_nId),
                     reinterpret_cast<LPARAM>(job.m_strOutput.GetString()));
    }

    // Waits for the turn at the service or this worker's stop; true with the turn.
    bool TakeTurn() {
        ++turn->waiting;
        HANDLE events[2] = {stopEvent.Get(), turn->free.Get()};
        const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        --turn->waiting;
        return woken == WAIT_OBJECT_0 + 1;
    }
};

BOOL SSnapshotJob::Execute(ISnapshotService* service) const {
    if (!service) return FALSE;
    HRESULT hr = service->TakeSnapshot(m_strMediaFile, m_strOutput, m_fSeconds, 0);
    return SUCCEEDED(hr) && PathFileExistsW(m_strOutput);
}

CSnapshotWorker::CSnapshotWorker() : m_shared(std::make_shared<SShared>()) {}

CSnapshotWorker::~CSnapshotWorker() { Stop(); }

void CSnapshotWorker::SetService(ISnapshotService* service) { m_shared->service = service; }

bool CSnapshotWorker::Start(HWND notifyWindow) {
    if (m_hThread) return true;
    m_shared->notifyWindow = notifyWindow;
    // The thread keeps the shared block, and the module's code, for as long as it runs.
    std::shared_ptr<SShared> shared = m_shared;
    m_hThread = StartModuleThread([shared] { shared->Run(); }, &m_dwThreadId);
    return m_hThread.IsValid();
}

void CSnapshotWorker::Stop() {
    {
        CLockGuard guard(m_shared->lock);
        m_shared->jobs.clear();
    }
    if (!m_hThread) return;
    SetEvent(m_shared->stopEvent.Get());
    // The worker may be inside SendMessageW to the owner's window.
    WaitServingSentMessages(m_hThread.Get(), 100);
    m_hThread.Close();
    m_dwThreadId = 0;
    // A thread still inside the service keeps the old block; the next Start
    // gets a fresh one with the same service.
    auto fresh = std::make_shared<SShared>();
    fresh->service = m_shared->service;
    m_shared = std::move(fresh);
}

void CSnapshotWorker::AddJob(int id, LPCWSTR mediaFile, LPCWSTR outputJpg, float seconds) {
    if (!mediaFile || !outputJpg) return;
    {
        CLockGuard guard(m_shared->lock);
        for (auto& job : m_shared->jobs) {
            // An update keeps the job's place in the queue and needs no event, as the job was
            // announced when it was added. A job already popped is not found here, so the same id
            // is then queued anew.
            if (id != 0 && job->m_nId == id) {
                job->m_fSeconds = seconds;
                job->m_strOutput = outputJpg;
                return;
            }
            if (id == 0 && job->m_strMediaFile == mediaFile && job->m_strOutput == outputJpg &&
                std::fabs(job->m_fSeconds - seconds) < 0.0001f)
                return;
        }
        auto job = std::make_unique<SSnapshotJob>();
        job->m_nId = id;
        job->m_fSeconds = seconds;
        job->m_strMediaFile = mediaFile;
        job->m_strOutput = outputJpg;
        m_shared->jobs.push_back(std::move(job));
    }
    SetEvent(m_shared->jobEvent.Get());
}

std::unique_ptr<SSnapshotJob> CSnapshotWorker::PopJob() { return m_shared->Pop(); }

int CSnapshotWorker::WaitingForService() { return ServiceTurn()->waiting.load(); }

int CSnapshotWorker::QueuedJobs() const {
    CLockGuard guard(m_shared->lock);
    return static_cast<int>(m_shared->jobs.size());
}
