// Entry of every test program: no error boxes (a crash must end the run, not wait
// for a click), a fault in any thread fails the run, then GoogleTest.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/FaultReport.h"

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    InstallFaultReport();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
