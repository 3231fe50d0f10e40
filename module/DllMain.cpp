// The DLL's entry: keeps the module's instance handle for resources and windows,
// and exports the one function through which the host obtains the module object.
#include <windows.h>

#include "module/ModuleFactory.h"
#include "framework/App.h"
#include "module/ViewFactory.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        AfxSetInstanceHandle(instance);
        RegisterModuleViewHooks();
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Takes no arguments, so the caller's convention does not matter; exported by
// its plain name through the .def file.
extern "C" IVantorAppModule* DllCreateObject() {
    return CreateModuleObject();
}
