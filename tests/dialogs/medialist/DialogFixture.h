// The set-up the media-list dialog tests share: the module object with a host
// whose services point at the dialog test skin, a host main module that records
// the views it is handed and every "OnMergeDlgClose" (with whether the dialog
// was visible then), and a visible main window to own the dialogs.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <vector>

#include "core/EditingRecords.h"
#include "dialogs/DialogTemplates.h"
#include "dialogs/medialist/MergeDlgBase.h"
#include "module/ViewFactory.h"
#include "skin/format/SkinFormat.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewTestDoubles.h"

namespace dialogtest {

using viewtest::Pump;

struct SClose {
    BOOL created;
    int itemId;
    bool dialogVisible;
};

// The host's main module: its view control and its command executive.
class CFakeHostMain : public viewtest::CFakeHostViews, public ICommandExecutive {
public:
    std::vector<SClose> closes;
    HWND watched = nullptr;  // the dialog whose visibility a close records
    void (*onClose)(void* context) = nullptr;
    void* closeContext = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualGUID(iid, IID_ICommandExecutive)) {
            *object = static_cast<ICommandExecutive*>(this);
            return S_OK;
        }
        return viewtest::CFakeHostViews::QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR) override { return FALSE; }
    INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR, int) override { return -1; }
    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int, SCommandParam* param) override {
        if (name && param && CompareStringOrdinal(name, -1, L"OnMergeDlgClose", -1, FALSE) == CSTR_EQUAL) {
            closes.push_back({static_cast<BOOL>(param->m_value), static_cast<int>(param->m_data),
                              watched && IsWindowVisible(watched)});
            if (onClose) onClose(closeContext);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return E_NOTIMPL; }
};

inline CString DialogSkinFolder() { return testing_support::BinFolder() + L"testskins\\dialogs\\"; }

class DialogTest : public core_test::CommandTableTest {
protected:
    void SetUp() override {
        CommandTableTest::SetUp();
        RegisterModuleViewHooks();
        services.values[L"CurrentSkinPath"] = DialogSkinFolder().GetString();
        host.Add(CLSID_HostServicesModule, static_cast<IAppSettings*>(&services));
        host.Add(CLSID_HostMainModule, static_cast<viewtest::CFakeHostViews*>(&hostMain));
        module.SetHost(&host);
        ASSERT_NE(nullptr, static_cast<HWND>(mainWindow));
    }
    void TearDown() override {
        for (IVantorAppModuleView* v : std::vector<IVantorAppModuleView*>(module.Views())) module.DestroyView(v);
        Pump();
        g_skinIniPath.Empty();
        CommandTableTest::TearDown();
    }

    // A media-list dialog as the module makes it: a popup of the main window with
    // an all-zero rectangle, kept by the module (as its slideshow dialog, or its
    // merge dialog) before its window is made, its views handed to the host, the
    // module's IZelvio.
    template <class T>
    T* MakeMediaListDialog(LPCWSTR skinName = L"MediaMergeDialog") {
        RECT zero = {};
        SSkinViewArgs args;
        args.skinName = skinName;
        args.parent = mainWindow;
        args.rect = &zero;
        args.templateId = IDD_MERGE_DIALOG;
        args.attachToHost = true;
        args.createLater = true;
        T* dialog = nullptr;
        EXPECT_EQ(S_OK, CreateSkinView(module, args, &dialog));
        if (!dialog) return nullptr;
        dialog->m_pZelvio = &module;
        if (EqualNoCase(skinName, L"SlideshowDialog")) module.SetSlideshowDialog(dialog);
        else module.SetMergeDialog(dialog);
        EXPECT_TRUE(CreateSkinViewWindow(module, args, *dialog));
        hostMain.watched = dialog->m_hWnd;
        Pump();
        return dialog;
    }

    // Opens the dialog on the files as the module does, and the paths its list
    // then holds, in order.
    static void OpenFiles(CMergeDlgBase& dialog, const std::vector<CString>& files, SEditingInfo* record) {
        std::vector<LPCWSTR> paths;
        for (const CString& f : files) paths.push_back(f);
        dialog.Reset();
        dialog.SetFiles(paths.data(), static_cast<int>(paths.size()), record);
        dialog.Show(SW_SHOW);
        Pump();
    }
    static std::vector<CString> ListPaths(const CMergeDlgBase& dialog) {
        std::vector<CString> paths;
        dialog.MediaList()->GetItemPaths(paths);
        return paths;
    }

    int Value(LPCWSTR name) { return static_cast<int>(module.GetValue(name, 0)); }
    CString Text(LPCWSTR name) {
        const INT_PTR address = module.GetValue(name, CMD_VALUE_TEXT);
        return address == 0 || address == -1 ? CString() : CString(reinterpret_cast<LPCWSTR>(address));
    }

    core_test::CFakeHost host;
    viewtest::CFakeServices services;
    CFakeHostMain hostMain;
    viewtest::CSpyModule module;
    viewtest::CTopWindow mainWindow{800, 600};
};

// Pumps messages for about ms milliseconds.
inline void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        Pump();
        Sleep(5);
    }
    Pump();
}

// Pumps messages until done() holds or about timeoutMs milliseconds have gone;
// true when done() held. For what a timer or another thread brings about.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// A drop of files built as the shell builds it: a DROPFILES header followed by
// the wide paths, each ended by NUL, the list by a second NUL.
inline HDROP MakeDrop(const std::vector<CString>& paths) {
    size_t chars = 1;
    for (const CString& p : paths) chars += static_cast<size_t>(p.GetLength()) + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const CString& p : paths) {
        wmemcpy(text, p.GetString(), static_cast<size_t>(p.GetLength()));
        text += p.GetLength() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace dialogtest
