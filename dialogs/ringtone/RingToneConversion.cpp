#include "dialogs/ringtone/RingToneConversion.h"

#include "dialogs/ringtone/RingToneText.h"
#include "framework/KernelHandle.h"
#include "framework/ModuleThread.h"
#include "media/MediaInfoLib.h"

using namespace ringtone;

namespace {

HRESULT SendMakeRingTone(ICommandExecutive* host, LPCWSTR data) {
    SCommandParam param = {};
    param.m_data = reinterpret_cast<INT_PTR>(data);
    return host->Execute(L"MakeRingTone", 0, &param);
}

bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CRingConversion::CRingConversion(UINT id, HWND notice, const SHostObjects& host, std::vector<SRingJobRow> rows,
                                 std::vector<CString> sources, const CString& folder)
    : m_nId(id),
      m_hNotice(notice),
      m_host(host),
      m_rows(std::move(rows)),
      m_sources(std::move(sources)),
      m_strFolder(folder) {}

bool CRingConversion::IdentityOf(const CString& path, SFileIdentity& identity) {
    // No access asked: the file may be open elsewhere, even for writing.
    const CKernelHandle file(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.indexHigh = info.nFileIndexHigh;
    identity.indexLow = info.nFileIndexLow;
    return true;
}

bool CRingConversion::IsASource(const CString& path) const {
    if (!FileExists(path)) return false;
    SFileIdentity identity;
    // A file that is there but cannot be told apart is left alone.
    if (!IdentityOf(path, identity)) return true;
    for (const SFileIdentity& source : m_sourceIds) {
        if (source == identity) return true;
    }
    return false;
}

void CRingConversion::Run() {
    // What a row's conversion throws (memory short, the host's converter) fails
    // that row as any failed row, and the next row goes on; what throws outside
    // a row (the sources not all known) fails every row not done. The end
    // notice always goes: the dialog waits for it.
    size_t done = 0;
    CatchFailure(
        [&] {
            // By identity, not by spelling: a short 8.3 form, another case or a
            // link names the same file.
            for (const CString& source : m_sources) {
                SFileIdentity identity;
                if (IdentityOf(source, identity)) m_sourceIds.push_back(identity);
            }
            for (const SRingJobRow& row : m_rows) {
                if (IsCancelled()) break;
                m_nCurrentRow = row.m_nId;
                bool converted = false;
                CatchFailure([&] { converted = ConvertRow(row); }, [&] { m_host.editing->RingTones().clear(); });
                PostResult(row.m_nId, converted ? 100 : -1);
                m_nCurrentRow = 0;
                ++done;
            }
        },
        [&] {
            m_nCurrentRow = 0;
            for (size_t i = done; i < m_rows.size() && !IsCancelled(); ++i) PostResult(m_rows[i].m_nId, -1);
        });
    m_bLeft = true;
    PostMessageW(m_hNotice, WM_RINGTONE_WORKER_DONE, m_nId, 0);
}

bool CRingConversion::ConvertRow(const SRingJobRow& row) {
    // An empty segment has nothing to convert.
    if (row.m_nEnd <= row.m_nStart) return false;
    // The tone keeps the title's name unless an earlier row of the run took it
    // or it would be a source; the converter's file beside it likewise.
    const auto isSource = [this](const CString& path) { return IsASource(path); };
    const CString stem = ChooseFileStem(m_strFolder, SafeFileName(row.m_strTitle), L".m4r", m_stems, isSource);
    const CString m4aStem = stem.IsEmpty() ? stem : ChooseFileStem(m_strFolder, stem, L".m4a", {}, isSource);
    // A title whose files would not fit in a path fails before anything is written.
    if (m4aStem.IsEmpty()) return false;
    // Two rows of one title each hand their own tone over.
    m_stems.push_back(stem);
    const CString m4a = m_strFolder + m4aStem + L".m4a";
    const CString m4r = m_strFolder + stem + L".m4r";
    m_host.editing->RingTones().push_back(
        BuildJob(row.m_strSource, row.m_nStart, row.m_nEnd, row.m_nFadeIn, row.m_nFadeOut));
    m_nLastReport = 0;
    DeleteFileW(m4a);
    const HRESULT converted = m_host.converter->ConvertFile(row.m_strSource, m4a, this, m_host.editing);
    // A stale ".m4r" is never handed over: it goes first, or the row fails.
    const bool moved = (!FileExists(m4r) || DeleteFileW(m4r)) && MoveFileW(m4a, m4r);
    const bool failed = FAILED(converted) || m_nLastReport.load() == -1 || IsCancelled();
    bool done = false;
    if (moved && !failed && ReadMediaDuration(m4r, CMediaInfoLib::kStreamGeneral) > 0)
        done = SendMakeRingTone(m_host.commands, m4r) == S_OK;
    DeleteFileW(m4r);
    DeleteFileW(m4a);
    // Each row's job ends with the row, whatever its result.
    m_host.editing->RingTones().clear();
    return done;
}

void STDMETHODCALLTYPE CRingConversion::OnProgress(int percent) {
    if (percent != 100 && percent != -1) return;
    m_nLastReport = percent;
    if (const int row = m_nCurrentRow.load()) PostResult(row, percent);
}

void CRingConversion::PostResult(int rowId, int percent) const {
    PostMessageW(m_hNotice, WM_RINGTONE_ROW_RESULT, static_cast<WPARAM>(rowId), static_cast<LPARAM>(percent));
}
