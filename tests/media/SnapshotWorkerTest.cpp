// The snapshot worker: its queue's rules, pictures sent in order and paced,
// failures (a service that fails, writes nothing or throws) sending nothing,
// Stop dropping the queue, and the host's service called by one thread at a
// time however workers are started and stopped around a call.
#include <atomic>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include <shlwapi.h>

#include "framework/KernelHandle.h"
#include "framework/Lock.h"
#include "media/SnapshotWorker.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ReadyWindow.h"

namespace {

// A snapshot service that writes a small file (or fails as told) and can be held
// inside the call until the test lets it go.
class CFakeSnapshots : public ISnapshotService {
public:
    enum EMode { kWrite, kFail, kSucceedWithoutFile, kThrow };
    std::atomic<EMode> mode{kWrite};
    std::atomic<int> calls{0};
    std::atomic<int> inside{0}, mostInside{0};  // calls under way at once
    std::atomic<HANDLE> release{nullptr};  // when set, each call waits for it
    HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);

    ~CFakeSnapshots() { CloseHandle(entered); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR, LPCWSTR jpeg, float, int) override {
        const HANDLE hold = release;
        ++calls;
        const int now = ++inside;
        for (int most = mostInside.load(); now > most && !mostInside.compare_exchange_weak(most, now);) {
        }
        SetEvent(entered);
        if (hold) WaitForSingleObject(hold, 10000);
        HRESULT result = S_OK;
        if (mode == kFail) result = E_FAIL;
        if (mode == kWrite) image_files::WriteAll(jpeg, "jpeg");
        --inside;
        if (mode == kThrow) throw std::bad_alloc();
        return result;
    }
};

TEST(SnapshotQueue, JobsWithAnIdAreUpdatedInPlace) {
    CSnapshotWorker worker;
    worker.AddJob(7, L"a.avi", L"first.jpg", 3.0f);
    worker.AddJob(7, L"b.avi", L"second.jpg", 5.0f);
    worker.AddJob(8, L"a.avi", L"third.jpg", 1.0f);
    ASSERT_EQ(2, worker.QueuedJobs());
    auto job = worker.PopJob();
    EXPECT_EQ(7, job->m_nId);
    EXPECT_FLOAT_EQ(5.0f, job->m_fSeconds);
    EXPECT_STREQ(L"second.jpg", job->m_strOutput.GetString());
    EXPECT_STREQ(L"a.avi", job->m_strMediaFile.GetString());  // the file stays
    EXPECT_EQ(8, worker.PopJob()->m_nId);
    EXPECT_EQ(nullptr, worker.PopJob());
}

TEST(SnapshotQueue, AnonymousDuplicatesAreDropped) {
    struct Case { const wchar_t* output2; float t2; int expected; };
    const Case cases[] = {
        {L"x.jpg", 1.00005f, 1},
        {L"x.jpg", 1.001f, 2},
        {L"y.jpg", 1.0f, 2},
        {L"X.JPG", 1.0f, 2},  // paths compare with case
    };
    for (const auto& c : cases) {
        CSnapshotWorker worker;
        worker.AddJob(0, L"clip.avi", L"x.jpg", 1.0f);
        worker.AddJob(0, L"clip.avi", c.output2, c.t2);
        EXPECT_EQ(c.expected, worker.QueuedJobs()) << c.output2 << " " << c.t2;
    }
}

TEST(SnapshotWorker, ServesJobsInOrderToTheRightWindowPaced) {
    CFakeSnapshots service;
    CReadyWindow first, second;
    CSnapshotWorker a, b;
    a.SetService(&service);
    b.SetService(&service);
    for (int id = 1; id <= 3; ++id) {
        CString path;
        path.Format(L"job%d.jpg", id);
        a.AddJob(id, L"movie.avi", image_files::TempPath(path), static_cast<float>(id));
    }
    b.AddJob(42, L"other.avi", image_files::TempPath(L"other.jpg"), 0.5f);
    ASSERT_TRUE(a.Start(first.Handle()));
    ASSERT_TRUE(b.Start(second.Handle()));
    first.PumpUntil(3, 5000);
    second.PumpUntil(1, 2000);
    ASSERT_EQ(3u, first.reports.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i + 1, first.reports[static_cast<size_t>(i)].id);
        EXPECT_NE(-1, first.reports[static_cast<size_t>(i)].path.Find(L"job"));
    }
    // One picture at most every 200 ms (ticks are coarse: allow their granularity).
    EXPECT_GE(first.reports[1].tick - first.reports[0].tick, 180u);
    EXPECT_GE(first.reports[2].tick - first.reports[1].tick, 180u);
    ASSERT_EQ(1u, second.reports.size());
    EXPECT_EQ(42, second.reports[0].id);
    a.Stop();
    b.Stop();
}

TEST(SnapshotWorker, FailedSnapshotsSendNothing) {
    CFakeSnapshots service;
    CReadyWindow window;
    CSnapshotWorker worker;
    worker.SetService(&service);
    service.mode = CFakeSnapshots::kFail;
    worker.AddJob(1, L"m.avi", image_files::TempPath(L"fail1.jpg"), 1.0f);
    DeleteFileW(image_files::TempPath(L"nofile.jpg"));
    ASSERT_TRUE(worker.Start(window.Handle()));
    window.PumpUntil(1, 600);
    EXPECT_TRUE(window.reports.empty());
    service.mode = CFakeSnapshots::kSucceedWithoutFile;
    worker.AddJob(2, L"m.avi", image_files::TempPath(L"nofile.jpg"), 1.0f);
    window.PumpUntil(1, 600);
    EXPECT_TRUE(window.reports.empty());
    // A service that throws (short of memory, say) fails its job alone.
    service.mode = CFakeSnapshots::kThrow;
    worker.AddJob(3, L"m.avi", image_files::TempPath(L"throws.jpg"), 1.0f);
    window.PumpUntil(1, 600);
    EXPECT_TRUE(window.reports.empty());
    service.mode = CFakeSnapshots::kWrite;
    worker.AddJob(4, L"m.avi", image_files::TempPath(L"works.jpg"), 1.0f);
    window.PumpUntil(1, 2000);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_EQ(4, window.reports[0].id);
    EXPECT_EQ(4, service.calls.load());
}

TEST(SnapshotWorker, StopDropsQueuedJobsWithoutMakingThem) {
    CFakeSnapshots service;
    CReadyWindow window;
    CSnapshotWorker worker;
    worker.SetService(&service);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    service.release = release;
    for (int id = 1; id <= 5; ++id) worker.AddJob(id, L"m.avi", image_files::TempPath(L"q.jpg"), float(id));
    ASSERT_TRUE(worker.Start(window.Handle()));
    // The first job is inside the service; Stop gives up after its short wait and
    // the busy call is not cut short.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(service.entered, 5000));
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(0, worker.QueuedJobs());
    SetEvent(release);
    window.PumpUntil(1, 600);
    EXPECT_TRUE(window.reports.empty());
    EXPECT_EQ(1, service.calls.load());
    CloseHandle(release);
    service.release = nullptr;

    // The worker can be started again after Stop and serves new jobs.
    worker.AddJob(9, L"m.avi", image_files::TempPath(L"again.jpg"), 1.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    window.PumpUntil(1, 2000);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_EQ(9, window.reports[0].id);
}

// A dialog hidden while its thumbnail is being made, then shown again: Stop
// gave up after its short wait and the worker started again has a job, as has
// another dialog's worker. Neither calls the service while the first call is
// under way; the picture that call brings, which nobody wants now, is deleted
// before the next call, and the others are made in turn.
TEST(SnapshotWorker, TheServiceIsCalledByOneThreadAtATime) {
    CFakeSnapshots service;
    CReadyWindow window, other;
    CSnapshotWorker worker, second;
    worker.SetService(&service);
    second.SetService(&service);
    CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    service.release = release.Get();
    const CString stale = image_files::TempPath(L"one_caller_stale.jpg");
    const CString again = image_files::TempPath(L"one_caller_again.jpg");
    const CString another = image_files::TempPath(L"one_caller_other.jpg");
    for (const CString& path : {stale, again, another}) DeleteFileW(path);
    worker.AddJob(1, L"m.avi", stale, 1.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(service.entered, 5000));
    worker.Stop();  // gives up: the call goes on

    worker.AddJob(2, L"m.avi", again, 2.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    second.AddJob(3, L"n.avi", another, 3.0f);
    ASSERT_TRUE(second.Start(other.Handle()));
    // Both wait for their turn, or (wrongly) call the service meanwhile.
    const ULONGLONG end = GetTickCount64() + 5000;
    while (CSnapshotWorker::WaitingForService() < 2 && service.calls.load() < 3 && GetTickCount64() < end) Sleep(1);
    EXPECT_EQ(2, CSnapshotWorker::WaitingForService());
    EXPECT_EQ(1, service.calls.load());

    service.release = nullptr;
    SetEvent(release.Get());
    window.PumpUntil(1, 5000);
    other.PumpUntil(1, 5000);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_EQ(2, window.reports[0].id);
    ASSERT_EQ(1u, other.reports.size());
    EXPECT_EQ(3, other.reports[0].id);
    EXPECT_EQ(3, service.calls.load());
    EXPECT_EQ(1, service.mostInside.load());
    EXPECT_FALSE(PathFileExistsW(stale));  // written after its worker was stopped
    EXPECT_TRUE(PathFileExistsW(again));
    EXPECT_TRUE(PathFileExistsW(another));
    for (const CString& path : {again, another}) DeleteFileW(path);
}

// A file that stood at the output before a stopped worker's call is the
// owner's: the picture written over it stays.
TEST(SnapshotWorker, AStoppedWorkersPictureOverAFileOfBeforeStays) {
    CFakeSnapshots service;
    CReadyWindow window;
    CSnapshotWorker worker;
    worker.SetService(&service);
    CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    service.release = release.Get();
    const CString kept = image_files::TempPath(L"stopped_over_kept.jpg");
    ASSERT_TRUE(image_files::WriteAll(kept, "an earlier picture"));
    worker.AddJob(1, L"m.avi", kept, 1.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(service.entered, 5000));
    worker.Stop();
    // The next worker's call comes once the stopped one has left.
    CSnapshotWorker next;
    next.SetService(&service);
    const CString probe = image_files::TempPath(L"stopped_over_next.jpg");
    next.AddJob(2, L"m.avi", probe, 1.0f);
    service.release = nullptr;
    SetEvent(release.Get());
    ASSERT_TRUE(next.Start(window.Handle()));
    window.PumpUntil(1, 5000);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_TRUE(PathFileExistsW(kept));
    DeleteFileW(kept);
    DeleteFileW(probe);
}

TEST(SnapshotWorker, WithoutAServiceNothingIsMade) {
    CReadyWindow window;
    CSnapshotWorker worker;
    worker.AddJob(1, L"m.avi", image_files::TempPath(L"none.jpg"), 1.0f);
    ASSERT_TRUE(worker.Start(window.Handle()));
    window.PumpUntil(1, 400);
    EXPECT_TRUE(window.reports.empty());
    worker.Stop();
}

}  // namespace
