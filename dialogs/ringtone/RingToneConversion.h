// CRingConversion: one conversion run of the ring-tone maker. It holds what its
// worker needs, taken when "BtnOK" was pressed: the rows checked then, copied
// with their ids in the list's order, the paths of every row's source, the
// temporary folder and the host's objects lent for the run; and it is the
// converter's progress sink for the run.
//
// The dialog and the worker thread share it (std::shared_ptr), and the worker
// reaches nothing else of the dialog: neither its list, its rows, its player
// nor its controls. It posts each row's result and its own end to the dialog's
// notice window, which may be gone by then. So a worker that outlives its
// dialog (or the module object) only finishes the row it is in and ends.
//
// Made on the user-interface thread; Run on the worker thread; Cancel, the
// questions and the IEventSink methods on any thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "core/EditingRecords.h"
#include "core/HostInterfaces.h"
#include "core/ModuleInterfaces.h"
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
// A row's result: wParam the row's id, lParam 100 ("Task Successful") or -1 ("Task Failed").
constexpr UINT WM_RINGTONE_ROW_RESULT = WM_APP + 2201;
// The worker has left its last row: wParam the run's id.
constexpr UINT WM_RINGTONE_WORKER_DONE = WM_APP + 2200;

class CRingConversion : public IEventSink {
public:
    struct SHostObjects {
        ICommandExecutive* commands = nullptr;  // "MakeRingTone"
        IMediaConverter* converter = nullptr;
        SEditingInfo* editing = nullptr;  // carries each row's job to the converter
    };

    // folder: the temporary folder with its trailing backslash.
    CRingConversion(UINT id, HWND notice, const SHostObjects& host, std::vector<SRingJobRow> rows,
                    std::vector<CString> sources, const CString& folder);
    CRingConversion(const CRingConversion&) = delete;
    CRingConversion& operator=(const CRingConversion&) = delete;
    virtual ~CRingConversion() = default;

    UINT Id() const { return m_nId; }
    // The worker's body: each row once, in order, until a cancel; then the end notice.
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

private:
    struct SFileIdentity {
        DWORD volume = 0, indexHigh = 0, indexLow = 0;
        bool operator==(const SFileIdentity& other) const {
            return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
        }
    };
    // false when the path names no file that can be asked.
    static bool IdentityOf(const CString& path, SFileIdentity& identity);
    // Whether path is (or may be, when it exists but cannot be asked) a row's source.
    bool IsASource(const CString& path) const;
    bool ConvertRow(const SRingJobRow& row);
    void PostResult(int rowId, int percent) const;

    const UINT m_nId;
    const HWND m_hNotice;
    const SHostObjects m_host;
    const std::vector<SRingJobRow> m_rows;
    const std::vector<CString> m_sources;
    const CString m_strFolder;
    std::vector<SFileIdentity> m_sourceIds;  // the worker's own
    std::vector<CString> m_stems;            // handed out in this run, the worker's own
    std::atomic<int> m_bCancel{0};
    std::atomic<bool> m_bLeft{false};
    std::atomic<int> m_nCurrentRow{0};
    std::atomic<int> m_nLastReport{0};  // the converter's last word on the row: 100, -1 or 0
};
