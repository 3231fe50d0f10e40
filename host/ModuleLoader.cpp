/*
 * Load goes step by step, each failure leaving its own message in m_error, and ends with both
 * library and factory set or with neither.
 */
#include "host/ModuleLoader.h"

#include "framework/Path.h"

bool CModuleLoader::Load(const wchar_t* dllPath) {
    // The previous library is released even if the new path proves bad, so nothing created from it
    // may still be in use.
    Unload();
    m_error.Empty();
    if (!dllPath || !*dllPath) {
        m_error = L"no module path given";
        return false;
    }
    if (GetFileAttributesW(dllPath) == INVALID_FILE_ATTRIBUTES) {
        m_error.Format(L"module not found: %s", dllPath);
        return false;
    }
    m_module.Reset(LoadLibraryW(dllPath));
    if (!m_module) {
        m_error.Format(L"module could not be loaded: %s (error %lu)", dllPath, GetLastError());
        return false;
    }
    m_create = m_module.Export<CreateFn>("DllCreateObject");
    if (!m_create) {
        m_error.Format(L"module has no DllCreateObject export: %s", dllPath);
        // Unload leaves m_error alone, so the message survives.
        Unload();
        return false;
    }
    return true;
}

void CModuleLoader::Unload() {
    m_module.Free();
    m_create = nullptr;
}

CString GetExecutableFolder() { return GetModuleFilePathFolder(nullptr, true); }
