// The editing-UI object of the built module DLL with the real host: all services
// present, and each required one missing in turn.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/EditingRecords.h"
#include "host/HostLifeCycle.h"
#include "tests/support/TestPaths.h"

namespace {

// Builds the chain a test needs: the DLL, a host, the editing module registered with it, and a UI
// object created by that module. The UI object gets its host but is not initialised, so each test
// can choose when that happens and with which services.
class EditingUi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loader.Load(testing_support::BinFolder() + L"Zelvio.dll"));
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        settingsPath.Format(L"%szelvio-editing-ui-%lu.settings", folder, GetCurrentProcessId());
        host = new CHostApp(settingsPath);
        module = loader.Create()();
        ASSERT_NE(nullptr, module);
        module->SetHost(host);
        module->SetModuleID(CLSID_ZelvioModule);
        // The module has its host and id and is registered before Initialize runs; the UI object
        // later needs to find it through the host.
        host->RegisterModule(CLSID_ZelvioModule, module);
        module->Initialize();
        module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&zelvio));
        IAppModuleAdaptor* adaptor = nullptr;
        module->QueryInterface(IID_IAppModuleAdaptor, reinterpret_cast<void**>(&adaptor));
        ASSERT_EQ(S_OK, adaptor->CreateModule(CLSID_ZelvioUIModule, &ui));
        ASSERT_EQ(S_OK, ui->QueryInterface(IID_IZelvioUI, reinterpret_cast<void**>(&zelvioUi)));
        ui->SetHost(host);
    }
    // The pointers are checked because gtest calls TearDown even after an ASSERT failed in SetUp.
    // The UI object goes before the module that created it, and the host goes last because both
    // were given it.
    void TearDown() override {
        if (ui) {
            ui->Uninitialize();
            ui->Release();
        }
        if (module) {
            module->Uninitialize();
            module->Release();
        }
        delete host;
        DeleteFileW(settingsPath);
    }

    // Declared first and so destroyed last, which keeps the loader alive until the objects from
    // its DLL are released.
    CModuleLoader loader;
    CString settingsPath;
    CHostApp* host = nullptr;
    IVantorAppModule* module = nullptr;
    IZelvio* zelvio = nullptr;
    IVantorAppModule* ui = nullptr;
    IZelvioUI* zelvioUi = nullptr;
};

TEST_F(EditingUi, SharesOneRecordWithTheHostsParts) {
    EXPECT_EQ(nullptr, zelvioUi->GetEditingInfo());
    ASSERT_EQ(S_OK, ui->Initialize());
    SEditingInfo* record = zelvioUi->GetEditingInfo();
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(record->Clips().empty() && record->m_items.empty() && record->Subtitles().empty());

    // Filled through IZelvio, seen through IZelvioUI and by the receiver.
    LPCWSTR files[] = {L"a.avi"};
    // Adding the same file twice makes two separate items, told apart by consecutive ids.
    ASSERT_EQ(S_OK, zelvio->AddMergeItem(files, 1, record, nullptr));
    ASSERT_EQ(S_OK, zelvio->AddMergeItem(files, 1, record, nullptr));
    const int ids[] = {record->m_items[0].m_nId, record->m_items[1].m_nId};
    EXPECT_EQ(ids[0] + 1, ids[1]);
    EXPECT_EQ(S_OK, zelvioUi->SubmitItems(ids, 2));
    // An empty list is still delivered: the receiver gets null ids and a count of 0.
    EXPECT_EQ(S_OK, zelvioUi->SubmitItemList({}));
    const std::vector<SReceivedItems>& received = host->Receiver().Received();
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(record, received[0].editing);
    EXPECT_EQ((std::vector<int>{ids[0], ids[1]}), received[0].ids);
    EXPECT_TRUE(received[1].idsWereNull);
    EXPECT_EQ(0, received[1].count);

    EXPECT_EQ(S_OK, zelvioUi->RemoveItem(ids[0]));
    EXPECT_EQ(1u, record->m_items.size());
    SSubtitleEntry subtitle;
    subtitle.m_strFile = L"a.avi";
    record->Subtitles().push_back(subtitle);
    // Clearing affects the items alone; the subtitle added above must survive.
    EXPECT_EQ(S_OK, zelvioUi->ClearItems());
    EXPECT_TRUE(record->m_items.empty());
    EXPECT_EQ(1u, record->Subtitles().size());

    // A second Initialize keeps the shared record.
    EXPECT_EQ(S_OK, ui->Initialize());
    EXPECT_EQ(record, zelvioUi->GetEditingInfo());
    // Initialize fails without this service, yet nothing has called it up to this point.
    EXPECT_EQ(0, host->ReservedModule().calls);

    // Uninitialize lets go of the record, so calls that need it now return E_POINTER. The two
    // reserved calls give their fixed codes without it.
    EXPECT_EQ(S_OK, ui->Uninitialize());
    EXPECT_EQ(nullptr, zelvioUi->GetEditingInfo());
    EXPECT_EQ(E_POINTER, zelvioUi->RemoveItem(1));
    EXPECT_EQ(E_POINTER, zelvioUi->SubmitItems(ids, 2));
    EXPECT_EQ(E_NOTIMPL, zelvioUi->Reserved1(0, 0, 0));
    EXPECT_EQ(E_INVALIDARG, zelvioUi->Reserved2(0));
}

TEST_F(EditingUi, EachMissingServiceFailsInitialize) {
    struct SCase {
        const GUID* missing;
        const char* what;
        // Tells how far Initialize got before it failed: the first two services are needed to make
        // the record, while the other two are missed only after it exists.
        bool recordMade;
    };
    const SCase cases[] = {
        {&CLSID_HostServicesModule, "variables", false},
        {&CLSID_ZelvioModule, "editing module", false},
        {&CLSID_ReservedHostModule, "reserved service", true},
        {&CLSID_EditingItemsReceiverModule, "item receiver", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CHostApp partial(settingsPath);
        partial.RegisterModule(CLSID_ZelvioModule, module);
        // Comes after the registration above, since in the editing module's row it has to remove
        // that very entry.
        partial.UnregisterModule(*c.missing);
        IVantorAppModule* object = nullptr;
        IAppModuleAdaptor* adaptor = nullptr;
        module->QueryInterface(IID_IAppModuleAdaptor, reinterpret_cast<void**>(&adaptor));
        ASSERT_EQ(S_OK, adaptor->CreateModule(CLSID_ZelvioUIModule, &object));
        IZelvioUI* part = nullptr;
        object->QueryInterface(IID_IZelvioUI, reinterpret_cast<void**>(&part));
        object->SetHost(&partial);
        EXPECT_EQ(E_POINTER, object->Initialize());
        EXPECT_EQ(c.recordMade, part->GetEditingInfo() != nullptr);
        if (c.recordMade) {
            // The record still works through IZelvio; only the receiver is out of reach.
            EXPECT_EQ(S_OK, part->ClearItems());
            // With a record present an unknown id is a bad argument, unlike the E_POINTER returned
            // when there is no record.
            EXPECT_EQ(E_INVALIDARG, part->RemoveItem(12345));
            EXPECT_EQ(E_POINTER, part->SubmitItems(nullptr, 0));
        }
        // Uninitialize must succeed after a failed Initialize as well, and must drop a record that
        // was already made.
        EXPECT_EQ(S_OK, object->Uninitialize());
        EXPECT_EQ(nullptr, part->GetEditingInfo());
        // Released within the loop body, before the host it was given goes out of scope.
        object->Release();
    }
}

TEST_F(EditingUi, InitializeWithoutAHostMakesNoRecord) {
    // Replaces the host given in SetUp, so Initialize has nowhere to look for services.
    ui->SetHost(nullptr);
    EXPECT_EQ(E_POINTER, ui->Initialize());
    EXPECT_EQ(nullptr, zelvioUi->GetEditingInfo());
    void* part = nullptr;
    // Even IUnknown is refused, so callers must ask for an interface the object does offer.
    for (const GUID* iid : {&IID_IUnknown, &IID_IZelvio, &IID_ICommandExecutive, &IID_IVantorAppModuleUICtrl})
        EXPECT_EQ(E_NOINTERFACE, ui->QueryInterface(*iid, &part));
    EXPECT_EQ(E_POINTER, ui->QueryInterface(IID_IZelvioUI, nullptr));
}

}  // namespace
