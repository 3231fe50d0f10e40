/*
 * Allocates the module object with non-throwing new, so a failed allocation gives a null pointer,
 * not an exception.
 */
#include "module/ModuleFactory.h"

#include <new>

#include "module/AppModuleZelvio.h"

IVantorAppModule* CreateModuleObject() {
    return new (std::nothrow) CAppModuleZelvio();
}
