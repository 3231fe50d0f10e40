// The host's services module (CLSID_HostServicesModule): named settings kept in a
// file beside the host, run-time variables and the language service.
//
// Owned by the host application object; lives as long as every module it serves.
// Used on the host's user-interface thread.
#pragma once

#include <windows.h>

#include <vector>

#include "core/HostInterfaces.h"
#include "host/LanguageDictionary.h"
#include "host/SettingsStore.h"

class CHostServicesModule : public IAppSettings, public IAppLanguage, public IAppVariables {
public:
    explicit CHostServicesModule(const CString& settingsPath);
    CHostServicesModule(const CHostServicesModule&) = delete;
    CHostServicesModule& operator=(const CHostServicesModule&) = delete;
    virtual ~CHostServicesModule() = default;

    // The module as the host registry hands it out.
    IUnknown* AsUnknown() { return static_cast<IAppSettings*>(this); }
    bool LoadDictionary(const CString& path) { return m_dictionary.Load(path); }
    CSettingsStore& Settings() { return m_settings; }
    const std::vector<HWND>& RegisteredWindows() const { return m_windows; }

    // IUnknown: the three services; not counted (the host owns the object).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IAppSettings
    HRESULT STDMETHODCALLTYPE GetString(LPCWSTR name, LPWSTR buffer, int size, int flags) override;
    HRESULT STDMETHODCALLTYPE SetString(LPCWSTR name, LPCWSTR value, int flags) override;

    // IAppLanguage: every buffer is written with at most kLanguageBufferChars - 1
    // characters and a terminator.
    HRESULT STDMETHODCALLTYPE RegisterWindow(HWND window, LPCWSTR section) override;
    HRESULT STDMETHODCALLTYPE TranslateMenu(HMENU menu, LPCWSTR section) override;
    HRESULT STDMETHODCALLTYPE TranslateBuffer(LPWSTR buffer, LPCWSTR section) override;
    HRESULT STDMETHODCALLTYPE TranslateText(LPWSTR buffer, LPCWSTR text, LPCWSTR key) override;

    // IAppVariables
    HRESULT STDMETHODCALLTYPE GetVariable(LPCWSTR name, LPWSTR buffer, int size) override;
    HRESULT STDMETHODCALLTYPE SetVariable(LPCWSTR name, LPCWSTR value) override;

private:
    struct SChildContext {
        CHostServicesModule* self;
        LPCWSTR section;
    };
    static BOOL CALLBACK TranslateChild(HWND child, LPARAM data);
    void TranslateWindowText(HWND window, LPCWSTR section);

    struct SVariable {
        CString name;
        CString value;
    };
    CSettingsStore m_settings;
    CLanguageDictionary m_dictionary;
    std::vector<SVariable> m_variables;
    std::vector<HWND> m_windows;
};

// Copies text into buffer of size characters, cut to size - 1 and terminated.
void CopyToBuffer(const CString& text, LPWSTR buffer, int size);
