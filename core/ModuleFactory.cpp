/*
 * Allocates the module object, answering NULL instead of throwing when memory runs out.
 */
#include "core/ModuleFactory.h"

#include <new>

#include "core/AppModuleZelvio.h"

IVantorAppModule* CreateModuleObject() {
    return new (std::nothrow) CAppModuleZelvio();
}
