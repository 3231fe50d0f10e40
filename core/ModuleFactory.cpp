#include "core/ModuleFactory.h"

IVantorAppModule* CreateModuleObject() {
    return nullptr;
}
