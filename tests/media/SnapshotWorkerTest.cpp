#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Lock.h"
#include "media/SnapshotWorker.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ReadyWindow.h"

namespace {

// A snapshot service that writes a small file (or fails as told) and can be held
// inside the call until the test lets it go.
class CFakeSnapshots : public ISnapshotService {
public:
    enum EMode { kWrite, kFail, kSucceedWithoutFile };
    std::atomic<EMode> mode{kWrite};
    std::atomic<int> calls{0};
    HANDLE release = nullptr;  // when set, each call waits for it
    HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr);

    ~CFakeSnapshots() { CloseHandle(entered); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR, LPCWSTR jpeg, float, int) override {
        ++calls;
        SetEvent(entered);
        if (release) WaitForSingleObject(release, 10000);
        if (mode == kFail) return E_FAIL;
        if (mode == kWrite) image_files::WriteAll(jpeg, "jpeg");
        return S_OK;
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
    service.mode = CFakeSnapshots::kWrite;
    worker.AddJob(3, L"m.avi", image_files::TempPath(L"works.jpg"), 1.0f);
    window.PumpUntil(1, 2000);
    ASSERT_EQ(1u, window.reports.size());
    EXPECT_EQ(3, window.reports[0].id);
    EXPECT_EQ(3, service.calls.load());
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
