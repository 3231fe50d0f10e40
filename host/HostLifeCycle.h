// Drives a loaded module through its whole life as the media application does:
// DllCreateObject, SetHost, SetModuleID, Initialize, every interface by GUID, the
// second module object, the named commands, Uninitialize and Release. Each step
// is written to the report in words, so the demo can print it and the tests can
// read it. User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ModuleInterfaces.h"
#include "host/HostApp.h"
#include "host/ModuleLoader.h"

// The command names that the host knows from the module's skin, in the module's
// table order (the two names that stand twice are listed once).
const std::vector<const wchar_t*>& KnownCommandNames();

// "S_OK", "E_NOINTERFACE", ... or the number in hexadecimal.
CString HResultName(HRESULT hr);

// "{XXXXXXXX-...}" of a GUID.
CString GuidText(REFGUID guid);

struct SLifeCycleResult {
    bool completed = false;         // every step ran and answered as a module must
    std::vector<CString> report;    // one line a step
    std::vector<CString> failures;  // what did not answer as expected
};

// Runs the life cycle on a module from create; the host registers it as
// CLSID_ZelvioModule while it lives.
SLifeCycleResult RunModuleLifeCycle(CHostApp& host, CModuleLoader::CreateFn create);
