// CComServerLoader creates COM objects from in-process servers listed in a private
// configuration file instead of the registry, and unloads those servers again
// when they allow it. The file is named after a module file with ".cfg" appended
// (the host executable's by default): an INI file whose section "VantorCOMSevers"
// maps class ids in registry form ("{XXXXXXXX-XXXX-...}", upper case) to server
// DLL paths. All its text is 8-bit (ANSI code page).
//
// One process-wide instance, g_pComServerLoader, made by Init and removed by
// Uninit. User-interface thread only; the global pointer has no lock.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

class CComServerLoader;
extern CComServerLoader* g_pComServerLoader;

class CComServerLoader {
public:
    // S_FALSE when the loader exists already; E_OUTOFMEMORY; a failure when the
    // module's path cannot be read or the configuration path would be too long
    // for the 8-bit profile functions (no loader is made then); S_OK.
    static HRESULT Init(HMODULE module);
    // Sweeps the unused servers and deletes the loader; servers still in use stay loaded.
    static void Uninit();

    // The configuration path for a module path: modulePath + ".cfg". Fails with
    // HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) when it does not fit MAX_PATH.
    static HRESULT BuildConfigPath(const CStringA& modulePath, CStringA& configPath);

    explicit CComServerLoader(const CStringA& configPath) : m_configPath(configPath) {}
    virtual ~CComServerLoader() = default;
    CComServerLoader(const CComServerLoader&) = delete;
    CComServerLoader& operator=(const CComServerLoader&) = delete;

    // REGDB_E_CLASSNOTREG when the class is not listed; otherwise LoadServer's
    // result. The context flags are not used.
    virtual HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

    // Loads dllPath and makes the object through its class factory; on success
    // *module holds the library, on failure the library is freed again.
    static HRESULT LoadServer(LPCSTR dllPath, HMODULE* module, REFCLSID clsid, IUnknown* outer, DWORD context,
                              REFIID iid, void** object);

    void FreeUnusedServers();
    // Frees the slot's library when its DllCanUnloadNow answers S_OK.
    bool TryUnloadServer(size_t slot);

    const CStringA& ConfigPath() const { return m_configPath; }
    // One handle a successful creation (a server may stand several times); freed slots are NULL.
    const std::vector<HMODULE>& Modules() const { return m_modules; }

private:
    HRESULT CreateListedInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

    std::vector<HMODULE> m_modules;
    CStringA m_configPath;
};
