/*
 * Creates COM objects from DLLs named in a private profile file and keeps one library handle for
 * each successful creation. Init derives the file's path and makes the single loader.
 * CreateInstance turns the class id into a key, looks up the DLL and lets LoadServer create the
 * object, then stores the handle. Those handles are what FreeUnusedServers later walks, asking
 * each server whether it may go, and Uninit runs that sweep before it deletes the loader.
 */
#include "core/ComServerLoader.h"

#include <objbase.h>

#include <new>

#include "framework/Library.h"
#include "framework/NoThrow.h"

CComServerLoader* g_pComServerLoader = nullptr;

namespace {

const char kSection[] = "VantorCOMSevers";
constexpr DWORD kPathChars = 260;

// The module file's full path; empty when it cannot be read whole.
CStringA ModulePath(HMODULE module) {
    CStringA path;
    // A path that is cut short returns the full buffer size, so only n < size proves it whole. The
    // buffer doubles from 260 to 520 and so on; 33280 is the last size tried.
    for (DWORD size = MAX_PATH;; size *= 2) {
        DWORD n = GetModuleFileNameA(module, path.GetBuffer(static_cast<int>(size)), size);
        if (n == 0) return CStringA();
        if (n < size) {
            path.ReleaseBuffer(static_cast<int>(n));
            return path;
        }
        if (size >= 32768) return CStringA();
    }
}

template <class Fn>
Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();

}  // namespace

HRESULT CComServerLoader::BuildConfigPath(const CStringA& modulePath, CStringA& configPath) {
    if (modulePath.IsEmpty()) return E_INVALIDARG;
    CStringA path = modulePath + ".cfg";
    // MAX_PATH counts the terminator: 259 characters fit, 260 do not.
    if (path.GetLength() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    configPath = path;
    return S_OK;
}

HRESULT CComServerLoader::Init(HMODULE module) {
    if (g_pComServerLoader) return S_FALSE;
    CStringA modulePath = ModulePath(module);
    if (modulePath.IsEmpty()) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    CStringA configPath;
    HRESULT hr = BuildConfigPath(modulePath, configPath);
    if (FAILED(hr)) return hr;
    g_pComServerLoader = new (std::nothrow) CComServerLoader(configPath);
    return g_pComServerLoader ? S_OK : E_OUTOFMEMORY;
}

void CComServerLoader::Uninit() {
    if (!g_pComServerLoader) return;
    // Must precede the delete: the vector holds plain handles, and destroying it frees no library.
    g_pComServerLoader->FreeUnusedServers();
    delete g_pComServerLoader;
    g_pComServerLoader = nullptr;
}

HRESULT CComServerLoader::CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                         void** object) {
    return CallNoThrow([&] { return CreateListedInstance(clsid, outer, context, iid, object); });
}

HRESULT CComServerLoader::CreateListedInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                               void** object) {
    LPOLESTR text = nullptr;
    HRESULT hr = StringFromCLSID(clsid, &text);
    if (FAILED(hr)) return hr;
    CStringA key = CStringToCodePage(text, CP_ACP);
    CoTaskMemFree(text);

    char dllPath[kPathChars] = {};
    GetPrivateProfileStringA(kSection, key, "", dllPath, kPathChars, m_configPath);
    if (!dllPath[0]) return REGDB_E_CLASSNOTREG;

    // Room for the handle first: a server loaded and then lost could never be freed.
    m_modules.reserve(m_modules.size() + 1);
    HMODULE module = nullptr;
    hr = LoadServer(dllPath, &module, clsid, outer, context, iid, object);
    // LoadServer sets module only on success, so a failed creation adds no slot.
    if (module) m_modules.push_back(module);
    return hr;
}

HRESULT CComServerLoader::LoadServer(LPCSTR dllPath, HMODULE* module, REFCLSID clsid, IUnknown* outer, DWORD,
                                     REFIID iid, void** object) {
    if (!dllPath || !*dllPath || !object) return E_INVALIDARG;
    if (!module) return E_FAIL;
    CLibrary library(LoadLibraryA(dllPath));
    if (!library) return E_INVALIDARG;

    HRESULT hr = E_UNEXPECTED;
    IClassFactory* factory = nullptr;
    if (auto getClassObject = library.Export<GetClassObjectFn>("DllGetClassObject")) {
        hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        // A server may report success yet hand back no factory; this turns that into a failure
        // before the pointer is used.
        if (SUCCEEDED(hr) && !factory) hr = E_UNEXPECTED;
        if (SUCCEEDED(hr)) hr = factory->CreateInstance(outer, iid, object);
    }
    // The factory's code lives in the DLL, so it is released while the library is still loaded.
    if (factory) factory->Release();
    if (FAILED(hr)) return hr;  // the library goes with its holder
    *module = library.Detach();
    return hr;
}

void CComServerLoader::FreeUnusedServers() {
    for (size_t slot = 0; slot < m_modules.size(); ++slot) TryUnloadServer(slot);
}

bool CComServerLoader::TryUnloadServer(size_t slot) {
    if (slot >= m_modules.size() || !m_modules[slot]) return false;
    auto canUnloadNow = Export<CanUnloadNowFn>(m_modules[slot], "DllCanUnloadNow");
    // Only S_OK permits unloading. S_FALSE means still in use but also passes SUCCEEDED, so the
    // comparison is exact.
    if (!canUnloadNow || canUnloadNow() != S_OK) return false;
    CLibrary unloaded(m_modules[slot]);  // freed as it goes
    // The slot is cleared, not erased, so other slot numbers hold during the sweep and a later one
    // skips it.
    m_modules[slot] = nullptr;
    return true;
}
