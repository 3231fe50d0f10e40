// The module's UI hooks: the named views the module object builds through its
// view call (the generic child panels of the skin), and the media-list items'
// shared look. Registered once per process with RegisterModuleViewHooks (the
// DLL does it when it loads; in-process tests call it themselves).
//
// The hooks object is process-wide and stateless. User-interface thread only.
#pragma once

#include "module/ModuleUiHooks.h"
#include "module/ViewBuilders.h"

// Registers the hooks with the module core; repeated calls are harmless.
void RegisterModuleViewHooks();
IModuleUiHooks& ModuleViewHooks();

// The builder of a view name (letter case ignored); NULL for a name the module
// does not know.
ViewBuilder FindViewBuilder(LPCWSTR name);
