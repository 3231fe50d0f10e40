/*
 * Keeps one borrowed hooks pointer for the process, without a lock.
 */
#include "module/ModuleUiHooks.h"

namespace {
IModuleUiHooks* g_moduleUiHooks = nullptr;
}

void SetModuleUiHooks(IModuleUiHooks* hooks) { g_moduleUiHooks = hooks; }

IModuleUiHooks* GetModuleUiHooks() { return g_moduleUiHooks; }
