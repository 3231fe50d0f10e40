// The host application object handed to every module with SetHost: the registry
// of host modules by GUID that IVantorAppHost::GetModule answers from, the host's
// own main, services, item-receiver and reserved modules, and its visible main
// window.
//
// Lives for the whole run and outlives every module object it serves; modules
// keep its pointer without counting. Used on the host's user-interface thread.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/HostInterfaces.h"
#include "host/HostEditingModules.h"
#include "host/HostMainModule.h"
#include "host/HostServices.h"
#include "host/HostWindow.h"
#include "host/MediaConverter.h"
#include "host/SnapshotService.h"

// The application's name: its main window's title and the "AppName" setting,
// the caption of the module's message boxes.
constexpr wchar_t kHostAppName[] = L"Zelvio Host";

class CHostApp : public IVantorAppHost {
public:
    // settingsPath: the settings file (see DefaultSettingsPath).
    explicit CHostApp(const CString& settingsPath);
    CHostApp(const CHostApp&) = delete;
    CHostApp& operator=(const CHostApp&) = delete;
    virtual ~CHostApp() = default;

    // The settings file beside the host executable.
    static CString DefaultSettingsPath();
    // The English texts the host ships beside its executable (languages\English.txt).
    static CString DefaultLanguagePath();

    // Makes module answer GetModule(moduleId), replacing an earlier registration;
    // NULL removes it. The module stays owned by the caller.
    void RegisterModule(REFGUID moduleId, IUnknown* module);
    void UnregisterModule(REFGUID moduleId) { RegisterModule(moduleId, nullptr); }
    bool IsRegistered(REFGUID moduleId) const;

    CHostMainModule& MainModule() { return m_main; }
    CHostServicesModule& Services() { return m_services; }
    CHostItemsReceiver& Receiver() { return m_receiver; }
    CHostReservedModule& ReservedModule() { return m_reserved; }
    CSnapshotService& Snapshots() { return m_snapshots; }
    // The converter the host hands to the ringtone maker.
    CHostMediaConverter& Converter() { return m_converter; }
    // Creates the visible main window on first use; NULL when it cannot be made.
    HWND MainWindow();
    // The main window's object (made on first use), which relays to its views.
    CHostWindow& MainWindowObject();

    // IUnknown: the host object itself; not counted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IVantorAppHost: E_POINTER for a NULL out-pointer; E_NOINTERFACE (and NULL)
    // for a module that is not registered.
    HRESULT STDMETHODCALLTYPE GetModule(REFGUID moduleId, IUnknown** module) override;

private:
    struct SRegistration {
        GUID id;
        IUnknown* module;
    };
    CHostMainModule m_main;
    CHostServicesModule m_services;
    CHostItemsReceiver m_receiver;
    CHostReservedModule m_reserved;
    CSnapshotService m_snapshots;
    CHostMediaConverter m_converter;
    std::vector<SRegistration> m_modules;
    std::unique_ptr<CHostWindow> m_window;
};
