// The host's main module (CLSID_HostMainModule): the command executive that the
// module's dialogs report to ("OnMergeDlgClose"; "MakeRingTone", which the
// ringtone maker sends to ask whether a device is present and to hand over each
// finished ring tone) and the view control that takes the views the module attaches.
// It records every command it receives so that the host, its demo and its tests
// can show and check them, and for a ring tone the name it got on the device.
// A ring tone never replaces a file of the device folder: a name that is taken
// is numbered ("bell (2).m4r").
//
// Owned by the host application object. Commands may arrive on any thread (the
// record is locked); views are handled on the user-interface thread.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ModuleInterfaces.h"
#include "framework/Lock.h"
#include "framework/String.h"

class CSettingsStore;

// The host setting naming the folder that stands for the phone: "MakeRingTone"
// copies ring tones there; no device is present while it names no folder.
constexpr wchar_t kRingtoneDeviceSetting[] = L"RingtoneDeviceFolder";

struct SReceivedCommand {
    CString name;
    int code = 0;
    bool hasParam = false;
    SCommandParam param = {};
    // "MakeRingTone" that handed a tone over: the name it got in the device folder.
    CString deliveredAs;
};

class CHostMainModule : public ICommandExecutive, public IVantorAppModuleUICtrl {
public:
    CHostMainModule() = default;
    CHostMainModule(const CHostMainModule&) = delete;
    CHostMainModule& operator=(const CHostMainModule&) = delete;
    ~CHostMainModule() override = default;

    IUnknown* AsUnknown() { return static_cast<ICommandExecutive*>(this); }
    // Where the device folder setting is read (borrowed; NULL: no device).
    void SetSettings(CSettingsStore* settings) { m_pSettings = settings; }
    // The device folder with a trailing backslash, or empty while none is present.
    CString DeviceFolder() const;
    std::vector<SReceivedCommand> ReceivedCommands() const;
    const std::vector<IVantorAppModuleView*>& AttachedViews() const { return m_views; }

    // IUnknown: the two interfaces; not counted (the host owns the object).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // ICommandExecutive: the host keeps no control state of its own.
    BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR) override { return FALSE; }
    INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR, int) override { return -1; }
    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int code, SCommandParam* param) override;
    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return E_NOTIMPL; }

    // IVantorAppModuleUICtrl: the host builds no views itself.
    HRESULT STDMETHODCALLTYPE CreateView(LPCWSTR, HWND, const RECT*, LPCWSTR, IVantorAppModuleView**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DestroyView(IVantorAppModuleView* view) override;
    HRESULT STDMETHODCALLTYPE BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) override;
    HRESULT STDMETHODCALLTYPE AttachView(IVantorAppModuleView* view) override;
    HRESULT STDMETHODCALLTYPE DetachView(IVantorAppModuleView* view) override;

private:
    // "MakeRingTone": 1 (no device) or 0 for the probe; S_OK once the ".m4r" file
    // is copied into the device folder under a name no file there had (delivered,
    // and the module's buffer when it gave one, get that name), E_INVALIDARG for
    // anything else.
    HRESULT MakeRingTone(SCommandParam* param, CString& delivered) const;

    CSettingsStore* m_pSettings = nullptr;
    mutable CCriticalSection m_lock;  // guards m_commands
    std::vector<SReceivedCommand> m_commands;
    std::vector<IVantorAppModuleView*> m_views;  // attached, not owned
};
