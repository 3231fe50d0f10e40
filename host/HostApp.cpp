/*
 * Builds the application object around a small registry that maps a GUID to an uncounted module
 * pointer. The constructor fills it with the host's own modules, others join through
 * RegisterModule, and GetModule searches the same list. The main window stays outside the registry
 * and is made when first asked for.
 */
#include "host/HostApp.h"

#include "host/ModuleLoader.h"

CHostApp::CHostApp(const CString& settingsPath) : m_services(settingsPath) {
    // An empty stored name counts as missing, so it is replaced too.
    if (m_services.Settings().Get(L"AppName").IsEmpty()) m_services.Settings().Set(L"AppName", kHostAppName);
    m_main.SetSettings(&m_services.Settings());
    RegisterModule(CLSID_HostMainModule, m_main.AsUnknown());
    RegisterModule(CLSID_HostServicesModule, m_services.AsUnknown());
    RegisterModule(CLSID_EditingItemsReceiverModule, m_receiver.AsUnknown());
    RegisterModule(CLSID_ReservedHostModule, m_reserved.AsUnknown());
    RegisterModule(CLSID_SnapshotModule, m_snapshots.AsUnknown());
}

CString CHostApp::DefaultSettingsPath() { return GetExecutableFolder() + L"ZelvioHost.settings"; }

CString CHostApp::DefaultLanguagePath() { return GetExecutableFolder() + L"languages\\English.txt"; }

void CHostApp::RegisterModule(REFGUID moduleId, IUnknown* module) {
    for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
        if (IsEqualGUID(it->id, moduleId)) {
            // Erasing invalidates the iterator, so the loop must stop here. One removal is enough
            // because each id has at most one entry.
            m_modules.erase(it);
            break;
        }
    }
    if (module) m_modules.push_back({moduleId, module});
}

bool CHostApp::IsRegistered(REFGUID moduleId) const {
    for (const SRegistration& registration : m_modules) {
        if (IsEqualGUID(registration.id, moduleId)) return true;
    }
    return false;
}

HWND CHostApp::MainWindow() { return MainWindowObject().Handle(); }

CHostWindow& CHostApp::MainWindowObject() {
    // Later calls return this same object, even when its window handle is NULL.
    if (!m_window) m_window = std::make_unique<CHostWindow>(kHostAppName);
    return *m_window;
}

HRESULT STDMETHODCALLTYPE CHostApp::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown)) {
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CHostApp::GetModule(REFGUID moduleId, IUnknown** module) {
    if (!module) return E_POINTER;
    for (const SRegistration& registration : m_modules) {
        if (IsEqualGUID(registration.id, moduleId)) {
            *module = registration.module;
            return S_OK;
        }
    }
    *module = nullptr;
    return E_NOINTERFACE;
}
