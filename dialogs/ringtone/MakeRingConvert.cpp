// The ring-tone maker's conversion, on the dialog's side: "BtnOK" asks the host
// for a device, takes the checked rows and starts the worker (a CRingConversion
// on a module thread) with the controls already switched for converting and
// renames refused while it runs;
// "BtnCancel" stops after the row being converted; "BtnClose" ends the dialog
// once the worker has left. The worker's notices come back here, each row's
// result to the row with its id, wherever a sort has put it.
#include "dialogs/ringtone/MakeRingDialog.h"

#include "framework/ModuleThread.h"
#include "framework/Path.h"
#include "framework/SentMessageWait.h"

namespace {

constexpr int kStatusColumn = 1;

}  // namespace

bool CMakeRing::CNoticeWnd::Create() {
    return m_hWnd || CreateEx(0, nullptr, L"", 0, CRect(), HWND_MESSAGE, 0);
}

LRESULT CMakeRing::CNoticeWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_RINGTONE_ROW_RESULT:
        m_owner.OnRowResult(static_cast<int>(wp));
        return 0;
    case WM_RINGTONE_WORKER_DONE:
        m_owner.OnWorkerDone(static_cast<UINT>(wp));
        return 0;
    default:
        return CWnd::WindowProc(msg, wp, lp);
    }
}

void CMakeRing::StartConversion() {
    if (m_bCloseRequested) return;
    // One worker at a time; a second "BtnOK" must not clear a cancel the running one obeys.
    if (m_run && !m_run->HasLeft()) return;
    // A worker that has left but whose end notice is still on its way is taken
    // in now; that notice then ends nothing.
    if (m_run) FinishRun();
    if (m_player.IsPlaying()) OnStop();
    if (m_player.IsPlaying()) m_player.Stop();
    if (!m_pHostCommands || !m_pConverter || !m_pEditingInfo) return;
    SCommandParam probe = {};
    probe.m_data = reinterpret_cast<INT_PTR>(L"Check Device");
    probe.m_nExtra = -1;
    if (m_pHostCommands->Execute(L"MakeRingTone", 0, &probe) == 1) {
        ShowMessageBox(L"Please insert a device.", MB_OK, nullptr, nullptr);
        return;
    }
    if (!m_pList || m_pList->GetItemCount() < 1 || !m_notice.Create()) return;
    // A rename still being typed is the person's last word on the row's name.
    CommitRename();
    // The rows checked now, in the list's order now, copied: what the list's
    // order or the rows do meanwhile changes nothing the worker does.
    std::vector<SRingJobRow> rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const SRingItem* item = ItemOfRow(row);
        if (!item || !m_pList->GetCheck(row)) continue;
        SRingJobRow job;
        job.m_nId = item->m_nId;
        job.m_strSource = item->m_strPath;
        job.m_strTitle = item->m_strTitle;
        job.m_nStart = item->m_nStart;
        job.m_nEnd = item->m_nEnd;
        job.m_nFadeIn = item->m_nFadeIn;
        job.m_nFadeOut = item->m_nFadeOut;
        rows.push_back(job);
    }
    CRingConversion::SHostObjects hostObjects;
    hostObjects.commands = m_pHostCommands;
    hostObjects.converter = m_pConverter;
    hostObjects.editing = m_pEditingInfo;
    auto run = std::make_shared<CRingConversion>(++m_nLastRunId, m_notice.m_hWnd, hostObjects, std::move(rows),
                                                 TemporaryFolder(), m_results);
    // The controls switch here, on the dialog's thread, before the worker runs:
    // nothing can start a preview in between, and the worker touches neither
    // the player nor the controls. The fade boxes come back as they are now.
    m_fadesBeforeRun = TakeFadeBoxes();
    SetEnabledUI(L"BtnOK", FALSE);
    SetEnabledUI(L"BtnCancel", TRUE);
    EnableControls(FALSE);
    // A row's name stays the one its tone is made under: no rename opens while
    // the run is on.
    m_pList->ModifyStyle(LVS_EDITLABELS, 0);
    m_run = run;
    m_hWorker = StartModuleThread([run] { run->Run(); });
    if (!m_hWorker) FinishRun();
}

void CMakeRing::CancelConversion() {
    if (m_player.IsPlaying()) m_player.Stop();
    if (m_run) m_run->Cancel();
    SetEnabledUI(L"BtnCancel", FALSE);
    SetEnabledUI(L"BtnOK", TRUE);
    ControlsBackAfterRun();
}

void CMakeRing::CloseDialog() {
    if (m_player.IsPlaying()) m_player.Stop();
    if (m_run) {
        // The end waits for the worker's notice; the messages keep flowing meanwhile.
        m_run->Cancel();
        m_bCloseRequested = true;
        return;
    }
    EndDialog(2);
}

void CMakeRing::OnRowResult(int rowId) {
    CString status;
    if (!m_results->Take(rowId, status) || !m_pList || !m_pList->m_hWnd) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const SRingItem* item = ItemOfRow(row);
        if (item && item->m_nId == rowId) {
            m_pList->SetItemText(row, kStatusColumn, status);
            return;
        }
    }
}

void CMakeRing::OnWorkerDone(UINT runId) {
    // Only the run that sent it: an earlier worker's late notice ends no later one.
    if (!m_run || m_run->Id() != runId) return;
    FinishRun();
    if (m_bCloseRequested) {
        m_bCloseRequested = false;
        EndDialog(2);
    }
}

void CMakeRing::FinishRun() {
    m_run.reset();
    // The thread may still be on its way out; it touches nothing of the dialog.
    m_hWorker.Close();
    SetEnabledUI(L"BtnOK", TRUE);
    SetEnabledUI(L"BtnCancel", FALSE);
    ControlsBackAfterRun();
    // Renames wait for the worker to have left, a cancelled one too.
    if (m_pList && m_pList->m_hWnd) m_pList->ModifyStyle(0, LVS_EDITLABELS);
}

void CMakeRing::ControlsBackAfterRun() {
    EnableControls(TRUE);
    // Once only: after a cancel the person may change them while the worker
    // finishes its row.
    if (m_fadesBeforeRun.taken) PutFadeBoxesBack(m_fadesBeforeRun);
    m_fadesBeforeRun = SFadeBoxes();
}

CMakeRing::SFadeBoxes CMakeRing::TakeFadeBoxes() {
    SFadeBoxes boxes;
    boxes.taken = true;
    boxes.fadeIn = ValueOf(L"Fadein");
    boxes.fadeOut = ValueOf(L"Fadeout");
    boxes.comboIn = ValueOf(L"ComboFadein");
    boxes.comboOut = ValueOf(L"ComboFadeout");
    boxes.comboInEnabled = IsEnabledEntry(L"ComboFadein");
    boxes.comboOutEnabled = IsEnabledEntry(L"ComboFadeout");
    return boxes;
}

void CMakeRing::PutFadeBoxesBack(const SFadeBoxes& boxes) {
    SetValueUI(L"Fadein", boxes.fadeIn);
    SetValueUI(L"Fadeout", boxes.fadeOut);
    SetValueUI(L"ComboFadein", boxes.comboIn);
    SetValueUI(L"ComboFadeout", boxes.comboOut);
    SetEnabledUI(L"ComboFadein", boxes.comboInEnabled);
    SetEnabledUI(L"ComboFadeout", boxes.comboOutEnabled);
}

void CMakeRing::StopWorker(DWORD waitMs) {
    if (!m_run) return;
    m_run->Cancel();
    if (m_hWorker) {
        if (waitMs == INFINITE) {
            while (!WaitServingSentMessages(m_hWorker.Get(), 1000)) {
            }
        } else {
            WaitServingSentMessages(m_hWorker.Get(), waitMs);
        }
    }
    m_run.reset();
    m_hWorker.Close();
    m_bCloseRequested = false;
    m_fadesBeforeRun = SFadeBoxes();
}
