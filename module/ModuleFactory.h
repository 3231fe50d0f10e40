// Creation of the module object that the DLL's single export hands to the host.
// Called on the host's user-interface thread; the host owns the result.
#pragma once

struct IVantorAppModule;

// A new module object, or NULL when none could be made.
IVantorAppModule* CreateModuleObject();
