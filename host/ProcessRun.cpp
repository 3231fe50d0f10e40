/*
 * Joins the program and its arguments into one command line, starts it hidden and folds the
 * outcome into a single int.
 */
#include "host/ProcessRun.h"

#include "framework/CommandLine.h"
#include "framework/KernelHandle.h"

int RunProgram(const CString& program, const std::vector<CString>& args, DWORD timeoutMs) {
    CString line;
    AppendCommandLineArgument(line, program);
    for (const CString& arg : args) AppendCommandLineArgument(line, arg);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    if (!CreateProcessW(program, line.GetBuffer(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
        return -1;
    CKernelHandle process(info.hProcess), thread(info.hThread);
    // After ending the program, wait up to a second for it to be gone, so that callers can delete
    // its output.
    if (WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 1000);
        return -2;
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    return static_cast<int>(exitCode);
}
