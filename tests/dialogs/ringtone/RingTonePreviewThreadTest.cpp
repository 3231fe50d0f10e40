// The ring-tone maker's preview with the real player: what the player's
// positions and end lead to (the module's "MakeRingPlayProgress" refreshing the
// slider, the time text, the controls back to stopped) runs on the dialog's own
// thread, never on the player's reader thread. The module object makes a maker
// that notes the thread of every refresh it is asked for.
#include "tests/dialogs/ringtone/RingToneDialogFixture.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/Guids.h"
#include "module/ViewFactory.h"

using namespace ringtone_test;

namespace {

struct SRefresh {
    std::string names;
    DWORD thread;
};

// CMakeRing noting each refresh: by the module (RefreshFromTable) or its own (UpdateUI).
class CNotingRing : public CMakeRing {
public:
    void RefreshFromTable(LPCWSTR names) override {
        Note(L"table:", names);
        CMakeRing::RefreshFromTable(names);
    }
    void STDMETHODCALLTYPE UpdateUI(LPCWSTR names) override {
        Note(L"", names);
        CMakeRing::UpdateUI(names);
    }
    std::vector<SRefresh> Refreshes() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_refreshes;
    }

private:
    void Note(LPCWSTR kind, LPCWSTR names) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_refreshes.push_back({Narrow(CString(kind) + (names ? names : L"")), GetCurrentThreadId()});
    }
    static std::string Narrow(const CString& text) {
        CStringA bytes = CStringToCodePage(text, CP_UTF8);
        return std::string(bytes.GetString());
    }
    std::mutex m_lock;
    std::vector<SRefresh> m_refreshes;
};

// The module's own hooks, but the maker it makes is a noting one.
class CNotingHooks : public IModuleUiHooks {
public:
    void LoadItemSkin(IAppSettings* settings) override { ModuleViewHooks().LoadItemSkin(settings); }
    void FreeItemSkin() override { ModuleViewHooks().FreeItemSkin(); }
    void FreeSharedSkin() override { ModuleViewHooks().FreeSharedSkin(); }
    HRESULT BuildView(CAppModuleZelvio& module, LPCWSTR name, HWND parent, const RECT& rect, LPCWSTR params,
                      IVantorAppModuleView** view) override {
        return ModuleViewHooks().BuildView(module, name, parent, rect, params, view);
    }
    // Set up as the module sets up its own maker.
    HRESULT CreateRingToneDialog(CAppModuleZelvio& module, IRingToneDialog** dialog) override {
        auto* made = new CNotingRing;
        made->SetSettings(module.HostService<IAppSettings>(CLSID_HostServicesModule, IID_IAppSettings));
        made->SetLanguage(module.HostService<IAppLanguage>(CLSID_HostServicesModule, IID_IAppLanguage));
        made->SetCommandExecutive(module.CommandExecutive());
        made->SetUICtrl(module.ViewControl());
        *dialog = made;
        return S_OK;
    }
};

class RingTonePreviewThread : public RingToneDialogTest {
protected:
    void SetUp() override {
        RingToneDialogTest::SetUp();
        SetModuleUiHooks(&hooks);
    }
    void TearDown() override {
        SetModuleUiHooks(&ModuleViewHooks());
        RingToneDialogTest::TearDown();
    }
    CNotingRing* Noting() { return dynamic_cast<CNotingRing*>(Ring()); }
    CNotingHooks hooks;
};

TEST_F(RingTonePreviewThread, ThePlayersReportsLeadToRefreshesOnTheDialogsThreadOnly) {
    size_t refreshesBefore = 0;
    CString shownBefore;
    CDialogScript script;
    OpenWithFiles(script, {Media(L"tone40.mp3")})
        .Do("a segment of the first 3 s", [&] { DragEndTo(3); })
        .WaitUntil("set", [&] { return Ring()->ItemOfRow(0)->m_nEnd == 3; })
        .Do("", [&] {
            ASSERT_NE(nullptr, Noting()) << "the module made the noting maker";
            refreshesBefore = Noting()->Refreshes().size();
            shownBefore = Text(L"MakeRingDiaDuration");
        })
        .Click("play the segment", [&] { return Control(clipPlayRect); })
        .WaitUntil("the player reports its position", [&] {
            return Text(L"MakeRingDiaDuration") != shownBefore && Text(L"MakeRingDiaDuration").Left(8) != L"00:00:00";
        }, 20000)
        .WaitUntil("the preview ends by itself", [&] { return module.IsEnabled(L"MakeRingStop") == FALSE; }, 20000)
        .Click("close", [&] { return CloseButton(); });
    EXPECT_EQ(E_ABORT, Run(script, 60000));
    EXPECT_TRUE(script.Finished()) << script.Report();
    ASSERT_NE(nullptr, Noting());
    const std::vector<SRefresh> refreshes = Noting()->Refreshes();
    int positions = 0, slider = 0, ends = 0, elsewhere = 0;
    std::string firstElsewhere;
    for (size_t i = refreshesBefore; i < refreshes.size(); ++i) {
        const SRefresh& r = refreshes[i];
        if (r.thread != GetCurrentThreadId() && elsewhere++ == 0) firstElsewhere = r.names;
        positions += r.names == "MakeRingDiaDuration";
        slider += r.names == "table:MakeRingPlayProgress";
        ends += r.names == "MakeRingPlayProgress,MakeRingDiaDuration, MakeRingStop";
    }
    EXPECT_EQ(0, elsewhere) << "of " << refreshes.size() - refreshesBefore << " refreshes ran on another thread, the first \""
                            << firstElsewhere << "\"";
    EXPECT_GT(positions, 0) << "the time text after a position";
    EXPECT_GT(slider, 0) << "the slider, by the module, after a position";
    EXPECT_GT(ends, 0) << "the controls back to stopped after the end";
}

}  // namespace
