// CRingConversion: one conversion run of the ring-tone maker. It holds what its
// worker needs, taken when "BtnOK" was pressed: the rows checked then, copied
// with their ids in the list's order, the temporary folder and the host's
// objects lent for the run; and it is the converter's progress sink for the run.
// Its files are written in a folder of its own that it makes under the
// temporary folder, and that folder is all it removes: no file that was there
// before the run is ever written over or deleted.
//
// The dialog and the worker thread share it (std::shared_ptr), and the worker
// reaches nothing else of the dialog: neither its list, its rows, its player
// nor its controls. It writes each row's status into the results the dialog
// shares with it and posts the row's notice, then its own end, to the dialog's
// notice window, which may be gone by then. So a worker that outlives its
// dialog (or the module object) only finishes the row it is in and ends.
//
// Made on the user-interface thread; Run on the worker thread; Cancel, the
// questions and the IEventSink methods on any thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "core/EditingRecords.h"
#include "core/HostInterfaces.h"
#include "core/ModuleInterfaces.h"
#include "framework/Lock.h"
#include "framework/String.h"

// A checked row as the worker converts it.
struct SRingJobRow {
    int m_nId = 0;  // the row's SRingItem::m_nId
    CString m_strSource;
    CString m_strTitle;
    int m_nStart = 0, m_nEnd = 0;
    int m_nFadeIn = 0, m_nFadeOut = 0;
};

// Notices posted to the dialog's notice window.
// A row's status is waiting in the results: wParam the row's id.
constexpr UINT WM_RINGTONE_ROW_RESULT = WM_APP + 2201;
// The worker has left its last row: wParam the run's id.
constexpr UINT WM_RINGTONE_WORKER_DONE = WM_APP + 2200;

// The rows' statuses on their way from the workers to the dialog, by row id.
// Shared by the dialog and its runs; any thread.
class CRingRowResults {
public:
    void Put(int rowId, const CString& status);
    // The status last put for the row, taken away; false when none waits.
    bool Take(int rowId, CString& status);

private:
    CCriticalSection m_lock;
    std::map<int, CString> m_statuses;
};

class CRingConversion : public IEventSink {
public:
    struct SHostObjects {
        ICommandExecutive* commands = nullptr;  // "MakeRingTone"
        IMediaConverter* converter = nullptr;
        SEditingInfo* editing = nullptr;  // carries each row's job to the converter
    };

    // temporary: the temporary folder with its trailing backslash; empty when
    // the system gives none (every row fails then).
    CRingConversion(UINT id, HWND notice, const SHostObjects& host, std::vector<SRingJobRow> rows,
                    const CString& temporary, std::shared_ptr<CRingRowResults> results);
    CRingConversion(const CRingConversion&) = delete;
    CRingConversion& operator=(const CRingConversion&) = delete;
    virtual ~CRingConversion() = default;

    UINT Id() const { return m_nId; }
    // The worker's body: each row once, in order, until a cancel; then the run's
    // folder goes and the end notice follows.
    void Run();
    // The row being converted is finished; no later row starts.
    void Cancel() { m_bCancel = 1; }
    bool IsCancelled() const { return m_bCancel.load() != 0; }
    // The worker has posted its end notice and touches nothing of the host's any more.
    bool HasLeft() const { return m_bLeft.load(); }

    // IEventSink: the converter's reports on the current row.
    void STDMETHODCALLTYPE OnProgress(int percent) override;
    void STDMETHODCALLTYPE Reserved1(INT_PTR) override {}
    void STDMETHODCALLTYPE Reserved2(INT_PTR, INT_PTR) override {}
    bool STDMETHODCALLTYPE IsStopped() override { return IsCancelled(); }

    // The run's folder's name under the temporary folder, for number n of its
    // tries; exposed for the tests.
    static CString RunFolderName(DWORD process, unsigned n);

private:
    // Makes the run's folder under the temporary folder, a name no file or
    // folder had; false when none can be made.
    bool MakeRunFolder();
    // The run's folder goes, with what its rows left in it.
    void RemoveRunFolder() const;
    // The row's status text: "Task Failed", "Task Successful", or that followed
    // by the name the tone got on the device when it is not the row's title's.
    CString ConvertRow(const SRingJobRow& row);
    void PostResult(int rowId, const CString& status) const;

    const UINT m_nId;
    const HWND m_hNotice;
    const SHostObjects m_host;
    const std::vector<SRingJobRow> m_rows;
    const CString m_strTemporary;
    const std::shared_ptr<CRingRowResults> m_results;
    CString m_strFolder;  // the run's own, with its backslash; the worker's
    std::atomic<int> m_bCancel{0};
    std::atomic<bool> m_bLeft{false};
    std::atomic<int> m_nCurrentRow{0};
    std::atomic<int> m_nLastReport{0};  // the converter's last word on the row: 100, -1 or 0
};
