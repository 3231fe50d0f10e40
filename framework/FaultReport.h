// The programs of the project (the host and every test program) end with a
// failure code when any of their threads faults. Under Wine a fault that no
// handler takes ends only the thread that raised it, once the debugger has
// printed its report, and the process can still end with exit code 0; a test
// whose worker crashed would pass. The filter names the fault and where it
// happened (module and offset) on standard error, then ends the process with
// exit code 3.
//
// Programs only: the module never installs it (the process's filter is its
// host's). Install once, early, on the main thread.
#pragma once

#include <windows.h>

LONG WINAPI ReportFaultAndExit(EXCEPTION_POINTERS* info);

// Makes ReportFaultAndExit the process's unhandled-exception filter.
void InstallFaultReport();
