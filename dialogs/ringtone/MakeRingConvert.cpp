// The ring-tone maker's conversion: "BtnOK" asks the host for a device and
// starts the worker, which converts the checked rows one after the other through
// the host's converter and hands each finished ".m4r" to the host; "BtnCancel"
// stops after the row being converted; "BtnClose" ends the dialog once the
// worker has left.
#include "dialogs/ringtone/MakeRingDialog.h"

#include "dialogs/ringtone/RingToneText.h"
#include "framework/SentMessageWait.h"
#include "media/MediaInfoLib.h"

using namespace ringtone;

namespace {

constexpr int kStatusColumn = 1;

CString TempFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    CString path = n > 0 && n <= MAX_PATH ? CString(folder) : CString(L".\\");
    if (path[path.GetLength() - 1] != L'\\') path += L'\\';
    return path;
}

HRESULT SendMakeRingTone(ICommandExecutive* host, LPCWSTR data, int extra) {
    SCommandParam param = {};
    param.m_data = reinterpret_cast<INT_PTR>(data);
    param.m_nExtra = extra;
    return host->Execute(L"MakeRingTone", 0, &param);
}

bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

bool CMakeRing::IsConverting() const {
    return m_hWorker.IsValid() && WaitForSingleObject(m_hWorker.Get(), 0) == WAIT_TIMEOUT;
}

void CMakeRing::StartConversion() {
    // One worker at a time; a second "BtnOK" must not clear a cancel the running one obeys.
    if (IsConverting()) return;
    m_hWorker.Close();
    m_bCancel = 0;
    if (m_player.IsPlaying()) OnStop();
    if (!m_pHostCommands || !m_pConverter || !m_pEditingInfo) return;
    if (SendMakeRingTone(m_pHostCommands, L"Check Device", -1) == 1) {
        ShowMessageBox(L"Please insert a device.", MB_OK, nullptr, nullptr);
        return;
    }
    if (!m_pList || m_pList->GetItemCount() < 1) return;
    // Off before the thread runs, so that no list event slips in between.
    SetEnabledUI(L"BtnOK", FALSE);
    SetEnabledUI(L"BtnCancel", TRUE);
    m_hWorker.Reset(CreateThread(nullptr, 0, &CMakeRing::ConvertThreadProc, this, 0, nullptr));
    if (!m_hWorker.IsValid()) {
        SetEnabledUI(L"BtnOK", TRUE);
        SetEnabledUI(L"BtnCancel", FALSE);
    }
}

void CMakeRing::CancelConversion() {
    if (m_player.IsPlaying()) m_player.Stop();
    m_bCancel = 1;
    SetEnabledUI(L"BtnCancel", FALSE);
    SetEnabledUI(L"BtnOK", TRUE);
    EnableControls(TRUE);
}

void CMakeRing::CloseDialog() {
    if (m_player.IsPlaying()) m_player.Stop();
    if (IsConverting()) {
        // The end waits for the worker's report; the messages keep flowing meanwhile.
        m_bCancel = 1;
        m_bCloseRequested = true;
        return;
    }
    EndDialog(2);
}

void CMakeRing::OnWorkerDone() {
    WaitForWorker();
    if (m_bCloseRequested) {
        m_bCloseRequested = false;
        EndDialog(2);
    }
}

void CMakeRing::WaitForWorker() {
    if (!m_hWorker.IsValid()) return;
    if (WaitForSingleObject(m_hWorker.Get(), 0) == WAIT_TIMEOUT) m_bCancel = 1;
    // The worker talks to this thread's windows: serve it while waiting.
    while (!WaitServingSentMessages(m_hWorker.Get(), 1000)) {
    }
    m_hWorker.Close();
}

DWORD WINAPI CMakeRing::ConvertThreadProc(void* self) {
    static_cast<CMakeRing*>(self)->ConvertRows();
    return 0;
}

void CMakeRing::ConvertRows() {
    SetEnabledUI(L"BtnOK", FALSE);
    SetEnabledUI(L"BtnCancel", TRUE);
    EnableControls(FALSE);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row) || m_bCancel.load()) continue;
        SRingItem* item = ItemOfRow(row);
        if (!item) continue;
        m_pConvertItem = item;
        bool converted = ConvertRow(*item);
        OnProgress(converted ? 100 : -1);
        m_pConvertItem = nullptr;
    }
    SetEnabledUI(L"BtnOK", TRUE);
    SetEnabledUI(L"BtnCancel", FALSE);
    EnableControls(TRUE);
    PostMessage(WM_RINGTONE_WORKER_DONE);
}

bool CMakeRing::ConvertRow(SRingItem& item) {
    const CString base = TempFolder() + SafeFileName(item.m_strTitle);
    const CString m4r = base + L".m4r";
    // A source in the temporary folder may itself be the ".m4a" of its title:
    // the converter must never write over (or first delete) its own input.
    CString m4a = base + L".m4a";
    if (m4a.CompareNoCase(item.m_strPath) == 0) m4a = base + L" (cut).m4a";
    bool done = false;
    if (item.m_nEnd > item.m_nStart) {
        m_pEditingInfo->RingTones().push_back(
            BuildJob(item.m_strPath, item.m_nStart, item.m_nEnd, item.m_nFadeIn, item.m_nFadeOut));
        m_nLastReport = 0;
        DeleteFileW(m4a);
        HRESULT converted = m_pConverter->ConvertFile(item.m_strPath, m4a, this, m_pEditingInfo);
        // A stale ".m4r" is never handed over: it goes first, or the row fails.
        bool moved = (!FileExists(m4r) || DeleteFileW(m4r)) && MoveFileW(m4a, m4r);
        bool failed = FAILED(converted) || m_nLastReport.load() == -1 || m_bCancel.load();
        if (moved && !failed && ReadMediaDuration(m4r, CMediaInfoLib::kStreamGeneral) > 0)
            done = SendMakeRingTone(m_pHostCommands, m4r, 0) == S_OK;
    }
    DeleteFileW(m4r);
    DeleteFileW(m4a);
    // Each row's job ends with the row, whatever its result.
    m_pEditingInfo->RingTones().clear();
    return done;
}

void STDMETHODCALLTYPE CMakeRing::OnProgress(int percent) {
    if (percent != 100 && percent != -1) return;
    m_nLastReport = percent;
    SetStatus(m_pConvertItem.load(), percent == 100 ? L"Task Successful" : L"Task Failed");
}

void CMakeRing::SetStatus(SRingItem* item, LPCWSTR text) {
    if (!item || !m_pList) return;
    // By its record: the rows may have been sorted since the worker took it.
    int row = m_pList->FindItemByData(reinterpret_cast<DWORD_PTR>(item));
    if (row >= 0) m_pList->SetItemText(row, kStatusColumn, text);
}
