// The module object's interface map, adaptor, view list and its calls into the host.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/AppModuleZelvio.h"
#include "module/AppModuleZelvioUI.h"
#include "tests/support/CoreTestDoubles.h"

namespace {

using core_test::CFakeHost;
using core_test::CFakeModule;
using core_test::CFakeView;

// Hands out the views a test queues and records the item-skin calls.
class CTestHooks : public IModuleUiHooks {
public:
    // Views wait here in the order a test queues them, and BuildView takes one from the front for
    // each successful call. The pointers are borrowed: the hooks never delete a view, so tests can
    // queue views that live on their stack.
    std::vector<IVantorAppModuleView*> nextViews;
    IAppSettings* loadedWith = nullptr;
    int loads = 0;
    int frees = 0;
    void LoadItemSkin(IAppSettings* settings) override {
        ++loads;
        loadedWith = settings;
    }
    void FreeItemSkin() override { ++frees; }
    // The name, parent and rectangle are ignored, so any view name works as long as a view is
    // queued. With an empty queue the call fails with E_POINTER and leaves *view alone, which is
    // how a test plays a view that could not be built.
    HRESULT BuildView(CAppModuleZelvio&, LPCWSTR, HWND, const RECT&, LPCWSTR, IVantorAppModuleView** view) override {
        if (nextViews.empty()) return E_POINTER;
        *view = nextViews.front();
        nextViews.erase(nextViews.begin());
        return S_OK;
    }
};

// Stands in for the host's command executive and keeps each command name in call order. AddRef and
// Release answer a constant 1 and never delete, so an instance can live on a test's stack.
class CRecordingExecutive : public ICommandExecutive {
public:
    std::vector<std::wstring> names;
    SCommandParam last = {};
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR) override { return FALSE; }
    INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR, int) override { return -1; }
    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int, SCommandParam* param) override {
        names.push_back(name);
        // The parameter block is copied by value, since the caller's block may be gone by the time
        // the test looks at it. A call with a null param leaves the block of the previous call in
        // place.
        if (param) last = *param;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return E_NOTIMPL; }
};

class ModuleObject : public testing::Test {
protected:
    // The hooks are registered as a plain pointer to a fixture member, so TearDown has to clear it
    // before the fixture is destroyed. The module is released later, by the fixture's destructor,
    // and by then no test hooks are registered.
    void SetUp() override { SetModuleUiHooks(&hooks); }
    void TearDown() override { SetModuleUiHooks(nullptr); }

    // Fetches the interface the way a host would, through QueryInterface instead of a cast. The
    // pointer is not released here; the module's one Release comes from the release member below.
    IVantorAppModuleUICtrl* UiCtrl() {
        void* part = nullptr;
        EXPECT_EQ(S_OK, module->QueryInterface(IID_IVantorAppModuleUICtrl, &part));
        return static_cast<IVantorAppModuleUICtrl*>(part);
    }
    // Queues the view and creates it at once, so the hook hands out exactly this one if the queue
    // was empty before. The desktop window serves as a parent that is never null. The out pointer
    // is dropped because callers check Views() instead.
    HRESULT AddView(IVantorAppModuleView* view) {
        hooks.nextViews.push_back(view);
        IVantorAppModuleView* out = nullptr;
        RECT rect = {0, 0, 10, 10};
        return UiCtrl()->CreateView(L"AnyView", GetDesktopWindow(), &rect, nullptr, &out);
    }

    CTestHooks hooks;
    CAppModuleZelvio* module = new CAppModuleZelvio();
    // Releases the module once when the fixture goes. It is declared last, so it is destroyed
    // first, while the module pointer it refers to and the hooks still exist.
    struct SRelease {
        CAppModuleZelvio*& m;
        ~SRelease() { m->Release(); }
    } release{module};
};

TEST_F(ModuleObject, AnswersItsFourInterfacesAndNothingElse) {
    struct SCase {
        const GUID* iid;
        void* part;
    };
    // Each base interface has its own address inside the object, so the expected pointers come
    // from static_cast. Comparing them as void* catches a map entry that returns the address of
    // the wrong base.
    const SCase parts[] = {
        {&IID_IVantorAppModuleUICtrl, static_cast<IVantorAppModuleUICtrl*>(module)},
        {&IID_ICommandExecutive, static_cast<ICommandExecutive*>(module)},
        {&IID_IAppModuleAdaptor, static_cast<IAppModuleAdaptor*>(module)},
        {&IID_IZelvio, static_cast<IZelvio*>(module)},
    };
    for (const SCase& c : parts) {
        void* part = nullptr;
        EXPECT_EQ(S_OK, module->QueryInterface(*c.iid, &part));
        EXPECT_EQ(c.part, part);
        // Every part answers through the same map, the executive part included.
        void* again = nullptr;
        EXPECT_EQ(S_OK, static_cast<ICommandExecutive*>(module)->QueryInterface(*c.iid, &again));
        EXPECT_EQ(c.part, again);
        EXPECT_EQ(E_POINTER, module->QueryInterface(*c.iid, nullptr));
    }
    // IID_IUnknown is refused like the foreign ids, so callers can't use it to compare object
    // identity. The loop also shows that the null check comes first: an unsupported id with a null
    // out pointer gives E_POINTER, not E_NOINTERFACE.
    for (const GUID* iid : {&IID_IUnknown, &IID_IZelvioUI, &IID_IAppSettings, &CLSID_ZelvioModule}) {
        // The out pointer starts as a known non-null address, so the check below can tell "left
        // alone" from "set to null".
        void* untouched = module;
        EXPECT_EQ(E_NOINTERFACE, module->QueryInterface(*iid, &untouched));
        EXPECT_EQ(static_cast<void*>(module), untouched);
        EXPECT_EQ(E_POINTER, module->QueryInterface(*iid, nullptr));
    }
    EXPECT_EQ(0u, module->AddRef());
    EXPECT_EQ(0, module->Reserved7(5));
    EXPECT_EQ(S_OK, module->Reserved9(1, 2, 3, 4));
}

TEST_F(ModuleObject, AdaptorMakesIndependentEditingUiObjects) {
    IAppModuleAdaptor* adaptor = module;
    GUID ids[5] = {};
    // count carries the array's capacity in and the number of ids out. A capacity of 1 is refused
    // and stays 1, even though only one id is ever returned; a capacity of 5 is accepted and comes
    // back as 1.
    int count = 1;
    EXPECT_EQ(E_INVALIDARG, adaptor->GetModuleIDs(ids, &count));
    EXPECT_EQ(1, count);
    count = 5;
    EXPECT_EQ(S_OK, adaptor->GetModuleIDs(ids, &count));
    EXPECT_EQ(1, count);
    EXPECT_TRUE(IsEqualGUID(CLSID_ZelvioUIModule, ids[0]));
    EXPECT_EQ(E_INVALIDARG, adaptor->GetModuleIDs(nullptr, &count));
    EXPECT_EQ(E_INVALIDARG, adaptor->GetModuleIDs(ids, nullptr));

    // A marker address that is only compared, never called through. It proves that a refused class
    // id leaves the caller's pointer as it was.
    IVantorAppModule* untouched = reinterpret_cast<IVantorAppModule*>(module);
    EXPECT_EQ(E_INVALIDARG, adaptor->CreateModule(CLSID_ZelvioModule, &untouched));
    EXPECT_EQ(reinterpret_cast<IVantorAppModule*>(module), untouched);
    EXPECT_EQ(E_POINTER, adaptor->CreateModule(CLSID_ZelvioUIModule, nullptr));

    IVantorAppModule* first = nullptr;
    IVantorAppModule* second = nullptr;
    ASSERT_EQ(S_OK, adaptor->CreateModule(CLSID_ZelvioUIModule, &first));
    ASSERT_EQ(S_OK, adaptor->CreateModule(CLSID_ZelvioUIModule, &second));
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    void* ui = nullptr;
    // The created object answers IID_IZelvioUI but not IID_IZelvio, so it is an object of its own
    // and not another face of the module that made it.
    EXPECT_EQ(S_OK, first->QueryInterface(IID_IZelvioUI, &ui));
    EXPECT_EQ(E_NOINTERFACE, first->QueryInterface(IID_IZelvio, &ui));
    EXPECT_EQ(E_NOTIMPL, adaptor->Reserved(1, 2, 3, 4));
    first->Release();
    second->Release();
}

TEST_F(ModuleObject, InitializeLoadsTheItemSkinOnlyWithTheHostSettings) {
    // Initialize succeeds in all three stages, with no host, with a host lacking the services
    // module, and with settings available. Only the last one calls the hook, so a missing skin
    // source must not be turned into a failed start.
    EXPECT_EQ(S_OK, module->Initialize());
    EXPECT_EQ(0, hooks.loads);

    CFakeHost host;
    module->SetHost(&host);
    EXPECT_EQ(S_OK, module->Initialize());  // the host lacks the services module
    EXPECT_EQ(0, hooks.loads);

    IAppSettings* settings = reinterpret_cast<IAppSettings*>(&host);  // only compared, never called
    CFakeModule services(IID_IAppSettings, settings);
    host.Add(CLSID_HostServicesModule, &services);
    EXPECT_EQ(S_OK, module->Initialize());
    EXPECT_EQ(1, hooks.loads);
    EXPECT_EQ(settings, hooks.loadedWith);

    EXPECT_EQ(S_OK, module->Uninitialize());
    EXPECT_EQ(1, hooks.frees);
}

TEST_F(ModuleObject, ViewListKeepsOrderAndRemovesTheFirstOccurrence) {
    std::vector<std::string> log;
    CFakeView a(&log, "a"), b(&log, "b");
    ASSERT_EQ(S_OK, AddView(&a));
    ASSERT_EQ(S_OK, AddView(&b));
    ASSERT_EQ(S_OK, AddView(&a));
    EXPECT_EQ((std::vector<IVantorAppModuleView*>{&a, &b, &a}), module->Views());

    // The first argument names the sender, which is skipped. With the list a, b, a and b as
    // sender, a is reached once per entry, so the log holds "a" twice and no "b".
    EXPECT_EQ(S_OK, UiCtrl()->BroadcastUpdate(&b, 0));
    EXPECT_EQ((std::vector<std::string>{"a", "a"}), log);

    // Only the first entry goes: a, b, a becomes b, a. The view is destroyed once even though it
    // is still listed a second time.
    EXPECT_EQ(S_OK, UiCtrl()->DestroyView(&a));
    EXPECT_EQ(1, a.destroyed);
    EXPECT_EQ((std::vector<IVantorAppModuleView*>{&b, &a}), module->Views());
    CFakeView stranger;
    EXPECT_EQ(E_INVALIDARG, UiCtrl()->DestroyView(&stranger));
    EXPECT_EQ(E_INVALIDARG, UiCtrl()->DestroyView(nullptr));
    EXPECT_EQ(0, stranger.destroyed);
}

TEST_F(ModuleObject, CreateViewRefusesMissingArgumentsAndUnbuiltViews) {
    RECT rect = {0, 0, 10, 10};
    IVantorAppModuleView* out = nullptr;
    IVantorAppModuleUICtrl* ui = UiCtrl();
    EXPECT_EQ(E_INVALIDARG, ui->CreateView(nullptr, GetDesktopWindow(), &rect, nullptr, &out));
    EXPECT_EQ(E_INVALIDARG, ui->CreateView(L"ClipDialog", nullptr, &rect, nullptr, &out));
    EXPECT_EQ(E_INVALIDARG, ui->CreateView(L"ClipDialog", GetDesktopWindow(), nullptr, nullptr, &out));
    // The arguments are all valid here, but no view is queued, so the E_POINTER comes from the
    // builder hook and is passed on.
    EXPECT_EQ(E_POINTER, ui->CreateView(L"MakeRingDialog", GetDesktopWindow(), &rect, nullptr, &out));
    CFakeView view;
    hooks.nextViews.push_back(&view);
    EXPECT_EQ(E_POINTER, ui->CreateView(L"ClipDialog", GetDesktopWindow(), &rect, nullptr, nullptr));
    EXPECT_TRUE(module->Views().empty());
    EXPECT_EQ(1u, hooks.nextViews.size());  // no view built that nobody would own
    EXPECT_EQ(E_NOTIMPL, ui->AttachView(&view));
}

TEST_F(ModuleObject, DetachViewGoesToTheHostMainModuleUnlessItIsThisModule) {
    CFakeView view;
    EXPECT_EQ(E_POINTER, UiCtrl()->DetachView(&view));  // no host
    CFakeHost host;
    module->SetHost(&host);
    EXPECT_EQ(E_POINTER, UiCtrl()->DetachView(&view));  // no main module

    // The host's main module is set to this very module. DetachView has to notice that and answer
    // S_OK itself, because forwarding the call would bring it straight back here without end.
    CFakeModule self(IID_IVantorAppModuleUICtrl, UiCtrl());
    host.Add(CLSID_HostMainModule, &self);
    EXPECT_EQ(S_OK, UiCtrl()->DetachView(&view));

    CAppModuleZelvio other;
    CFakeHost otherHost;
    CFakeModule forward(IID_IVantorAppModuleUICtrl, static_cast<IVantorAppModuleUICtrl*>(module));
    otherHost.Add(CLSID_HostMainModule, &forward);
    other.SetHost(&otherHost);
    // Forwarded to this module, which has its own host's main module = itself.
    EXPECT_EQ(S_OK, static_cast<IVantorAppModuleUICtrl&>(other).DetachView(&view));
}

TEST_F(ModuleObject, HostLookupsPassFailuresOn) {
    void* object = nullptr;
    EXPECT_EQ(E_POINTER, module->QueryHostInterface(CLSID_HostMainModule, IID_ICommandExecutive, &object));
    CFakeHost host;
    module->SetHost(&host);
    // Three failures are told apart: the host's own error code comes back unchanged, a host that
    // reports success but gives a null module becomes E_POINTER, and a module lacking the
    // interface gives E_NOINTERFACE.
    host.failWith = E_ACCESSDENIED;
    EXPECT_EQ(E_ACCESSDENIED, module->QueryHostInterface(CLSID_HostMainModule, IID_ICommandExecutive, &object));
    host.failWith = S_OK;
    host.answerNullModule = true;
    EXPECT_EQ(E_POINTER, module->QueryHostInterface(CLSID_HostMainModule, IID_ICommandExecutive, &object));
    host.answerNullModule = false;
    CFakeModule main(IID_IVantorAppModuleUICtrl, &host);
    host.Add(CLSID_HostMainModule, &main);
    EXPECT_EQ(E_NOINTERFACE, module->QueryHostInterface(CLSID_HostMainModule, IID_ICommandExecutive, &object));
    EXPECT_EQ(E_POINTER, module->QueryHostInterface(CLSID_HostMainModule, IID_IVantorAppModuleUICtrl, nullptr));
}

TEST_F(ModuleObject, MergeDialogCloseIsSentToTheHostMainModule) {
    module->NotifyMergeDlgClose(TRUE, 42);  // no host: nothing happens
    CRecordingExecutive executive;
    CFakeModule main(IID_ICommandExecutive, static_cast<ICommandExecutive*>(&executive));
    CFakeHost host;
    host.Add(CLSID_HostMainModule, &main);
    module->SetHost(&host);
    module->NotifyMergeDlgClose(TRUE, 42);
    // The earlier call without a host must leave no trace, so exactly one command is expected.
    // ASSERT stops the test here before names[0] is read from an empty list.
    ASSERT_EQ(1u, executive.names.size());
    EXPECT_EQ(L"OnMergeDlgClose", executive.names[0]);
    EXPECT_EQ(TRUE, executive.last.m_value);
    EXPECT_EQ(42, executive.last.m_data);
    EXPECT_EQ(nullptr, executive.last.m_hSender);
    EXPECT_EQ(0, executive.last.m_nX + executive.last.m_nY + executive.last.m_nExtra);
}

}  // namespace
