// CSnapshotWorker: video thumbnails made in the background. The owner queues
// jobs (media file, time, JPEG path); one worker thread has the host's snapshot
// service write each picture, at most one every 200 ms in queue order, and sends
// WM_SNAPSHOT_READY to the owner's window when the file is there.
//
// The owner (a dialog on the user-interface thread) holds the worker by value and
// calls every operation on that thread. The queue and the stop request live in a
// block shared with the thread, so a thread that is still inside the service
// when Stop gives up waiting ends later on its own, touching only that block;
// it is a module thread (framework/ModuleThread.h), so the module's code stays
// loaded until it has ended, even when the host frees the DLL at once.
//
// The service is called by one thread at a time, whichever worker it belongs
// to: a worker started while another (one Stop gave up on, or another dialog's)
// is inside the service waits for it, and leaves the wait when it is stopped
// itself. A picture that a stopped worker's call brings, where no file stood
// before, is deleted: nobody asks for it any more. A call that throws fails its
// job like a call that fails: the job is dropped and nothing is sent.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/KernelHandle.h"
#include "framework/String.h"
#include "media/SnapshotInterface.h"

// wParam: the job's id; lParam: its output path (wide, valid only while the
// message is handled). Sent, not posted, from the worker thread.
constexpr UINT WM_SNAPSHOT_READY = WM_USER + 9527;

struct SSnapshotJob {
    int m_nId = 0;  // the owner's id; 0 = anonymous
    float m_fSeconds = 0.0f;
    CString m_strMediaFile;
    CString m_strOutput;

    // True when the service reports success and the file exists afterwards.
    BOOL Execute(ISnapshotService* service) const;
};

class CSnapshotWorker {
public:
    CSnapshotWorker();
    ~CSnapshotWorker();
    CSnapshotWorker(const CSnapshotWorker&) = delete;
    CSnapshotWorker& operator=(const CSnapshotWorker&) = delete;

    // The host's service; set before Start. Without one the thread ends at once.
    void SetService(ISnapshotService* service);

    // Starts the worker thread for notifyWindow. Call once, or again after Stop.
    bool Start(HWND notifyWindow);
    // Drops the queue and ends the thread: waits at most 100 ms (serving sent
    // messages meanwhile); a thread still busy then ends on its own later.
    void Stop();
    bool IsRunning() const { return m_hThread.IsValid(); }

    // id != 0: updates the queued job of that id (time and output) or appends one.
    // id == 0: appends unless the same file and output at the same time is queued.
    void AddJob(int id, LPCWSTR mediaFile, LPCWSTR outputJpg, float seconds);
    // The oldest queued job, now owned by the caller; NULL when none.
    std::unique_ptr<SSnapshotJob> PopJob();
    int QueuedJobs() const;
    // Workers of the process waiting for their turn at the service.
    static int WaitingForService();

    struct SShared;

private:
    std::shared_ptr<SShared> m_shared;
    CKernelHandle m_hThread;
    DWORD m_dwThreadId = 0;
};
