// Loads the module DLL and resolves its one export, as every host must.
// Used on the host's user-interface thread; the loader owns the library handle.
#pragma once

#include <windows.h>

#include "framework/Library.h"
#include "framework/String.h"

struct IVantorAppModule;

class CModuleLoader {
public:
    using CreateFn = IVantorAppModule* (*)();

    CModuleLoader() = default;
    ~CModuleLoader() { Unload(); }
    CModuleLoader(const CModuleLoader&) = delete;
    CModuleLoader& operator=(const CModuleLoader&) = delete;

    // Loads the DLL; on failure returns false and Error() tells why in words.
    bool Load(const wchar_t* dllPath);
    void Unload();

    CreateFn Create() const { return m_create; }
    HMODULE Handle() const { return m_module.Get(); }
    const CString& Error() const { return m_error; }

private:
    CLibrary m_module;
    CreateFn m_create = nullptr;
    CString m_error;
};

// The folder of the running executable, with a trailing backslash.
CString GetExecutableFolder();
