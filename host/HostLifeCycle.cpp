/*
 * Walks one module object through creation, setup, queries, use and teardown, checking its answers
 * against fixed expectations. Run sets the order: QueryEveryInterface fills the interface pointers
 * that UseSecondModule and ShowCommands then use, so it has to come first, and both skip their
 * work when the pointer they need is NULL. Expect writes to the report and, on a mismatch, to the
 * failures as well; a mismatch does not by itself stop the run. The functions after the class turn
 * results and GUIDs into text and supply the command names.
 */
#include "host/HostLifeCycle.h"

#include <objbase.h>

#include "core/EditingRecords.h"

namespace {

class CLifeCycle {
public:
    CLifeCycle(CHostApp& host, SLifeCycleResult& result) : m_host(host), m_result(result) {}

    void Line(const CString& text) { m_result.report.push_back(text); }

    // Reports the step and notes a failure when the answer is not the expected one.
    bool Expect(const wchar_t* step, HRESULT hr, HRESULT expected) {
        CString line;
        line.Format(L"%s: %s", step, HResultName(hr).GetString());
        // The match is exact: S_FALSE where S_OK is expected counts as a failure, although
        // SUCCEEDED would accept it. A mismatch then stands in both lists.
        if (hr != expected) {
            CString failure;
            failure.Format(L"%s answered %s, expected %s", step, HResultName(hr).GetString(),
                           HResultName(expected).GetString());
            m_result.failures.push_back(failure);
            line += L"  <-- expected " + HResultName(expected);
        }
        Line(line);
        return hr == expected;
    }

    // The early returns leave completed at false, its initial value; the last line sets it true
    // only when no step added a failure.
    void Run(CModuleLoader::CreateFn create) {
        if (!create) {
            m_result.failures.push_back(L"no DllCreateObject");
            return;
        }
        IVantorAppModule* module = create();
        if (!module) {
            m_result.failures.push_back(L"DllCreateObject returned no module object");
            Line(L"DllCreateObject: no module object");
            return;
        }
        Line(L"DllCreateObject: module object");
        Expect(L"SetHost", module->SetHost(&m_host), S_OK);
        Expect(L"SetModuleID " + GuidText(CLSID_ZelvioModule), module->SetModuleID(CLSID_ZelvioModule), S_OK);
        // Registered before Initialize, so the host can already answer GetModule for this id
        // during that call.
        m_host.RegisterModule(CLSID_ZelvioModule, module);
        Expect(L"Initialize", module->Initialize(), S_OK);

        QueryEveryInterface(module);
        UseSecondModule(module);
        ShowCommands(module);

        Expect(L"Uninitialize", module->Uninitialize(), S_OK);
        m_host.UnregisterModule(CLSID_ZelvioModule);
        module->Release();
        Line(L"Release: module object deleted");
        m_result.completed = m_result.failures.empty();
    }

private:
    template <class I>
    I* Query(IVantorAppModule* module, const wchar_t* name, REFIID iid, HRESULT expected) {
        void* object = nullptr;
        HRESULT hr = module->QueryInterface(iid, &object);
        Expect((CString(L"QueryInterface ") + name).GetString(), hr, expected);
        return SUCCEEDED(hr) ? static_cast<I*>(object) : nullptr;
    }

    void QueryEveryInterface(IVantorAppModule* module) {
        m_uiCtrl = Query<IVantorAppModuleUICtrl>(module, L"IVantorAppModuleUICtrl", IID_IVantorAppModuleUICtrl, S_OK);
        m_commands = Query<ICommandExecutive>(module, L"ICommandExecutive", IID_ICommandExecutive, S_OK);
        m_adaptor = Query<IAppModuleAdaptor>(module, L"IAppModuleAdaptor", IID_IAppModuleAdaptor, S_OK);
        m_zelvio = Query<IZelvio>(module, L"IZelvio", IID_IZelvio, S_OK);
        // The module is expected to refuse even IID_IUnknown, unlike CHostApp, and also IZelvioUI,
        // which is asked of the editing-UI object in UseSecondModule.
        Query<IUnknown>(module, L"IUnknown", IID_IUnknown, E_NOINTERFACE);
        Query<IUnknown>(module, L"IZelvioUI", IID_IZelvioUI, E_NOINTERFACE);
        Expect(L"QueryInterface with no out-pointer", module->QueryInterface(IID_IZelvio, nullptr), E_POINTER);
        if (m_commands) {
            // Asking through the command interface must lead back to the same IZelvio pointer,
            // which shows that both are parts of one object.
            void* again = nullptr;
            m_commands->QueryInterface(IID_IZelvio, &again);
            if (again != m_zelvio) m_result.failures.push_back(L"the executive part answers another object");
        }
    }

    void UseSecondModule(IVantorAppModule*) {
        if (!m_adaptor) return;
        GUID ids[4] = {};
        int count = 4;
        if (Expect(L"GetModuleIDs", m_adaptor->GetModuleIDs(ids, &count), S_OK)) {
            CString line;
            line.Format(L"  module ids: %d, first %s", count, GuidText(ids[0]).GetString());
            Line(line);
        }
        IVantorAppModule* ui = nullptr;
        // A host module's GUID serves as the unknown one: it is a real id, but not one this module
        // is expected to create.
        Expect(L"CreateModule with an unknown GUID", m_adaptor->CreateModule(CLSID_HostMainModule, &ui),
               E_INVALIDARG);
        // The NULL test catches S_OK without an object. A wrong HRESULT is noted twice, by Expect
        // and again here.
        if (!Expect(L"CreateModule " + GuidText(CLSID_ZelvioUIModule), m_adaptor->CreateModule(CLSID_ZelvioUIModule, &ui),
                    S_OK) ||
            !ui) {
            m_result.failures.push_back(L"no editing-UI object");
            return;
        }
        // Same order of calls as in Run, but this object is not registered with the host. It is
        // released here, before Run uninitialises the module that created it.
        Expect(L"  UI SetHost", ui->SetHost(&m_host), S_OK);
        Expect(L"  UI SetModuleID", ui->SetModuleID(CLSID_ZelvioUIModule), S_OK);
        Expect(L"  UI Initialize", ui->Initialize(), S_OK);
        void* part = nullptr;
        Expect(L"  UI QueryInterface IZelvio", ui->QueryInterface(IID_IZelvio, &part), E_NOINTERFACE);
        if (Expect(L"  UI QueryInterface IZelvioUI", ui->QueryInterface(IID_IZelvioUI, &part), S_OK))
            UseSharedRecord(static_cast<IZelvioUI*>(part));
        Expect(L"  UI Uninitialize", ui->Uninitialize(), S_OK);
        ui->Release();
        Line(L"  UI Release: object deleted");
    }

    // The shared record, seen from the host's side through both interfaces.
    void UseSharedRecord(IZelvioUI* zelvioUi) {
        SEditingInfo* record = zelvioUi->GetEditingInfo();
        Line(CString(L"  UI editing record: ") + (record ? L"present" : L"none"));
        if (!record || !m_zelvio) {
            m_result.failures.push_back(L"the editing-UI object holds no record");
            return;
        }
        LPCWSTR files[] = {L"C:\\media\\one.avi", L"C:\\media\\two.avi"};
        Expect(L"  IZelvio AddMergeItem on the shared record",
               m_zelvio->AddMergeItem(files, 2, static_cast<SMergeInfo*>(record), nullptr), S_OK);
        // Counted before the call, because the receiver keeps its entries from earlier calls;
        // exactly one more must appear, say 3 becoming 4.
        size_t before = m_host.Receiver().Received().size();
        std::vector<int> ids;
        for (const SMergeItem& item : record->m_items) ids.push_back(item.m_nId);
        Expect(L"  UI SubmitItemList", zelvioUi->SubmitItemList(ids), S_OK);
        const std::vector<SReceivedItems>& received = m_host.Receiver().Received();
        // The size test comes first so that back() is not called on an empty vector. Comparing
        // editing by address shows that the receiver was handed the record itself, not a copy.
        if (received.size() != before + 1 || received.back().editing != record || received.back().ids != ids)
            m_result.failures.push_back(L"the receiver did not get the shared record and its item ids");
        else
            Line(L"  receiver got the shared record with its item ids");
        if (!ids.empty()) Expect(L"  UI RemoveItem", zelvioUi->RemoveItem(ids.front()), S_OK);
        Expect(L"  UI ClearItems", zelvioUi->ClearItems(), S_OK);
        if (!record->m_items.empty()) m_result.failures.push_back(L"ClearItems left merge items");
    }

    void ShowCommands(IVantorAppModule*) {
        if (!m_commands) return;
        Line(L"Command table as the host sees it (name, enabled, value, text):");
        for (const wchar_t* name : KnownCommandNames()) {
            // CMD_VALUE_TEXT yields the address of a string carried in an INT_PTR, with -1 for no
            // text, shown as "?". The test must come before the cast, or -1 would be read as an
            // address.
            INT_PTR textAddress = m_commands->GetValue(name, CMD_VALUE_TEXT);
            CString text = textAddress == -1 ? CString(L"?") : CString(reinterpret_cast<const wchar_t*>(textAddress));
            CString line;
            // The cast gives %5d the int it expects, as an INT_PTR is 64 bits wide on 64-bit
            // Windows.
            line.Format(L"  %-22s %d %5d \"%s\"", name, m_commands->IsEnabled(name),
                        static_cast<int>(m_commands->GetValue(name, 0)), text.GetString());
            Line(line);
        }
        Expect(L"Execute Mute", m_commands->Execute(L"Mute", 0, nullptr), S_OK);
        // Close stands in KnownCommandNames and still has to answer E_NOTIMPL; being listed does
        // not mean that Execute supports a name.
        Expect(L"Execute Close", m_commands->Execute(L"Close", 0, nullptr), E_NOTIMPL);
        Expect(L"Execute ProcessWindowShowHide", m_commands->Execute(L"ProcessWindowShowHide", 0, nullptr), E_NOTIMPL);
        if (m_commands->GetValue(L"NoSuchCommand", CMD_VALUE_TEXT) != -1)
            m_result.failures.push_back(L"an unknown command answered a text");
        if (m_uiCtrl) {
            Expect(L"AttachView", m_uiCtrl->AttachView(nullptr), E_NOTIMPL);
            RECT rect = {0, 0, 100, 100};
            IVantorAppModuleView* view = nullptr;
            // This call and the two after it have to be refused, so no view needs destroying. The
            // fourth argument is NULL, which must give E_POINTER; with the name missing as well,
            // E_INVALIDARG is expected, so the name is judged first. MainWindow() creates the
            // window if it does not exist yet.
            Expect(L"CreateView MakeRingDialog", m_uiCtrl->CreateView(L"MakeRingDialog", m_host.MainWindow(), &rect,
                                                                        nullptr, &view),
                   E_POINTER);
            Expect(L"CreateView with no name", m_uiCtrl->CreateView(nullptr, m_host.MainWindow(), &rect, nullptr, &view),
                   E_INVALIDARG);
            Expect(L"DestroyView of an unknown view", m_uiCtrl->DestroyView(nullptr), E_INVALIDARG);
        }
    }

    CHostApp& m_host;
    SLifeCycleResult& m_result;
    // These four are borrowed from the module: set by QueryEveryInterface, NULL where the query
    // failed, and invalid once Run has released the object.
    IVantorAppModuleUICtrl* m_uiCtrl = nullptr;
    ICommandExecutive* m_commands = nullptr;
    IAppModuleAdaptor* m_adaptor = nullptr;
    IZelvio* m_zelvio = nullptr;
};

}  // namespace

const std::vector<const wchar_t*>& KnownCommandNames() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const std::vector<const wchar_t*> names = {
        L"Close", L"Cancel", L"Play", L"Stop", L"Mute", L"Crop", L"Watermark", L"BtnSubtitle", L"PlayProgress",
        L"BtnOK", L"BtnCancel", L"BtnEnableSubtitle", L"LabEnableSubtitle", L"EdtSubtitle", L"BtnSubtitleBrowse",
        L"VertPosProgress", L"SubtitleVertPos", L"LabVPos", L"AddTextLab", L"HorzPosLab", L"VertPosLab",
        L"OperateTip", L"HorzPos", L"VertPos", L"SubTitle", L"Title", L"Duration", L"VSLable", L"VideoSize",
        L"CropAreaSize", L"PosOfCropArea", L"LeftMargin", L"TopMargin", L"Frequently", L"CropWidth", L"CropHeight",
        L"CropLeft", L"CropTop", L"CmbGeneralsSize", L"CropSize", L"CropPos", L"WatermarkPos", L"EnableCtrl",
        L"Restore", L"KeepAspect", L"BeginClip", L"EndClip", L"NewClip", L"EnableClip", L"CloseMD", L"CancelMD",
        L"CreateMovie", L"MergeListView", L"BtnAddMedias", L"IncludeTitle", L"IncludeCredits", L"VantorCredit",
        L"MovieTitle", L"MovieCredits", L"BtnMoveUp", L"BtnMoveDown", L"BtnClear", L"PlayProgressMM", L"PlayPause",
        L"StopPlay", L"MediaTime", L"ChkRandom", L"ChkAddMusic", L"BtnAddMusic", L"EdtBkMusic", L"LabRandom",
        L"PlayPhotos", L"StopPhotos", L"PlayProgressSS", L"MakeRingPlay", L"ClipPlay", L"MakeRingStop",
        L"PlayTitle", L"MakeRingDiaDuration", L"Fadein", L"Fadeout", L"ComboFadein", L"ComboFadeout",
        L"MakeRingPlayProgress", L"StartPoint", L"EndPoint"};
    return names;
}

CString HResultName(HRESULT hr) {
    struct SName {
        HRESULT hr;
        const wchar_t* name;
    };
    static const SName names[] = {{S_OK, L"S_OK"},
                                  {S_FALSE, L"S_FALSE"},
                                  {E_ABORT, L"E_ABORT"},
                                  {E_INVALIDARG, L"E_INVALIDARG"},
                                  {E_POINTER, L"E_POINTER"},
                                  {E_NOTIMPL, L"E_NOTIMPL"},
                                  {E_NOINTERFACE, L"E_NOINTERFACE"},
                                  {E_OUTOFMEMORY, L"E_OUTOFMEMORY"},
                                  {E_FAIL, L"E_FAIL"},
                                  {E_UNEXPECTED, L"E_UNEXPECTED"},
                                  {REGDB_E_CLASSNOTREG, L"REGDB_E_CLASSNOTREG"}};
    for (const SName& entry : names) {
        if (entry.hr == hr) return entry.name;
    }
    CString text;
    // A code outside the table is printed as eight hex digits, for instance "0x80070005".
    text.Format(L"0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

CString GuidText(REFGUID guid) {
    // The braced form takes 38 characters plus the terminator, 39 in all, so 40 is enough.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

SLifeCycleResult RunModuleLifeCycle(CHostApp& host, CModuleLoader::CreateFn create) {
    SLifeCycleResult result;
    CLifeCycle(host, result).Run(create);
    return result;
}
