#include "dialogs/ringtone/RingToneConversion.h"

#include "dialogs/ringtone/RingToneText.h"
#include "framework/FindFile.h"
#include "framework/ModuleThread.h"
#include "media/MediaInfoLib.h"

using namespace ringtone;

namespace {

// The hand-over of a finished tone; toneName gets the name the host gave it on
// the device, or stays empty when the host does not say.
HRESULT HandOver(ICommandExecutive* host, const CString& tone, CString& toneName) {
    wchar_t name[kRingToneNameChars] = {};
    SCommandParam param = {};
    param.m_data = reinterpret_cast<INT_PTR>(tone.GetString());
    param.m_value = reinterpret_cast<INT_PTR>(name);
    const HRESULT result = host->Execute(L"MakeRingTone", 0, &param);
    name[kRingToneNameChars - 1] = L'\0';
    toneName = name;
    return result;
}

bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Deletes a file of the run's. A converter stopped a moment ago may still hold
// its output open while its process ends: the delete is tried again a few
// times, each after a longer wait, before the file is left.
void DeleteRunFile(const CString& path) {
    for (DWORD waitMs = 50;; waitMs *= 2) {
        if (DeleteFileW(path) || !FileExists(path) || waitMs > 1600) return;
        Sleep(waitMs);
    }
}

// Runs of every maker of the process: their folders never share a name.
std::atomic<unsigned> g_runFolderCount{0};

}  // namespace

void CRingRowResults::Put(int rowId, const CString& status) {
    CLockGuard guard(m_lock);
    m_statuses[rowId] = status;
}

bool CRingRowResults::Take(int rowId, CString& status) {
    CLockGuard guard(m_lock);
    auto found = m_statuses.find(rowId);
    if (found == m_statuses.end()) return false;
    status = found->second;
    m_statuses.erase(found);
    return true;
}

CRingConversion::CRingConversion(UINT id, HWND notice, const SHostObjects& host, std::vector<SRingJobRow> rows,
                                 const CString& temporary, std::shared_ptr<CRingRowResults> results)
    : m_nId(id),
      m_hNotice(notice),
      m_host(host),
      m_rows(std::move(rows)),
      m_strTemporary(temporary),
      m_results(std::move(results)) {}

CString CRingConversion::RunFolderName(DWORD process, unsigned n) {
    CString name;
    name.Format(L"zelvio-ringtone-%lu-%u", static_cast<unsigned long>(process), n);
    return name;
}

bool CRingConversion::MakeRunFolder() {
    if (m_strTemporary.IsEmpty()) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const CString folder = m_strTemporary + RunFolderName(GetCurrentProcessId(), ++g_runFolderCount) + L"\\";
        if (folder.GetLength() >= MAX_PATH) return false;
        // A name that something already has is left to it.
        if (CreateDirectoryW(folder, nullptr)) {
            m_strFolder = folder;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

void CRingConversion::RemoveRunFolder() const {
    // The folder is the run's own: whatever a row left in it (one that failed
    // half-way) goes with it.
    for (CFindFile find(m_strFolder + L"*"); find.Found(); find.Next())
        if (!find.IsFolder()) DeleteRunFile(m_strFolder + find.Data().cFileName);
    RemoveDirectoryW(m_strFolder);
}

void CRingConversion::Run() {
    // What a row's conversion throws (memory short, the host's converter) fails
    // that row as any failed row, and the next row goes on; what throws outside
    // a row fails every row not done. The end notice always goes: the dialog
    // waits for it.
    size_t done = 0;
    bool haveFolder = false;
    CatchFailure(
        [&] {
            haveFolder = !m_rows.empty() && MakeRunFolder();
            for (const SRingJobRow& row : m_rows) {
                if (IsCancelled()) break;
                m_nCurrentRow = row.m_nId;
                CString status = ResultStatus(false, row.m_strTitle, CString());
                if (haveFolder) {
                    CatchFailure([&] { status = ConvertRow(row); }, [&] { m_host.editing->RingTones().clear(); });
                }
                PostResult(row.m_nId, status);
                m_nCurrentRow = 0;
                ++done;
            }
        },
        [&] {
            m_nCurrentRow = 0;
            for (size_t i = done; i < m_rows.size() && !IsCancelled(); ++i)
                PostResult(m_rows[i].m_nId, ResultStatus(false, m_rows[i].m_strTitle, CString()));
        });
    if (haveFolder) RemoveRunFolder();
    m_bLeft = true;
    PostMessageW(m_hNotice, WM_RINGTONE_WORKER_DONE, m_nId, 0);
}

CString CRingConversion::ConvertRow(const SRingJobRow& row) {
    const CString failed = ResultStatus(false, row.m_strTitle, CString());
    // An empty segment has nothing to convert.
    if (row.m_nEnd <= row.m_nStart) return failed;
    // The tone is handed over under the title's name, which the host numbers
    // when the device has it. Each row's files go with the row; a name that a
    // file in the run's folder has all the same (a row that failed half-way
    // left it) is numbered here.
    const auto isTaken = [](const CString& path) { return FileExists(path); };
    const CString stem = ChooseFileStem(m_strFolder, SafeFileName(row.m_strTitle), L".m4r", {}, isTaken);
    const CString m4aStem = stem.IsEmpty() ? stem : ChooseFileStem(m_strFolder, stem, L".m4a", {}, isTaken);
    // A title whose files would not fit in a path fails before anything is written.
    if (m4aStem.IsEmpty()) return failed;
    const CString m4a = m_strFolder + m4aStem + L".m4a";
    const CString m4r = m_strFolder + stem + L".m4r";
    m_host.editing->RingTones().push_back(
        BuildJob(row.m_strSource, row.m_nStart, row.m_nEnd, row.m_nFadeIn, row.m_nFadeOut));
    m_nLastReport = 0;
    const HRESULT converted = m_host.converter->ConvertFile(row.m_strSource, m4a, this, m_host.editing);
    // The move replaces nothing: a ".m4r" that appeared meanwhile fails the row.
    const bool moved = MoveFileW(m4a, m4r) != FALSE;
    const bool stopped = FAILED(converted) || m_nLastReport.load() == -1 || IsCancelled();
    bool done = false;
    CString toneName;
    if (moved && !stopped && ReadMediaDuration(m4r, CMediaInfoLib::kStreamGeneral) > 0)
        done = HandOver(m_host.commands, m4r, toneName) == S_OK;
    // Only the file this row wrote goes.
    DeleteRunFile(moved ? m4r : m4a);
    // Each row's job ends with the row, whatever its result.
    m_host.editing->RingTones().clear();
    return ResultStatus(done, row.m_strTitle, toneName);
}

void STDMETHODCALLTYPE CRingConversion::OnProgress(int percent) {
    if (percent != 100 && percent != -1) return;
    m_nLastReport = percent;
    if (const int row = m_nCurrentRow.load()) PostResult(row, ResultStatus(percent == 100, CString(), CString()));
}

void CRingConversion::PostResult(int rowId, const CString& status) const {
    m_results->Put(rowId, status);
    PostMessageW(m_hNotice, WM_RINGTONE_ROW_RESULT, static_cast<WPARAM>(rowId), 0);
}
