// Runs a Windows program of the host's (ffmpeg) with its arguments and waits for
// it, without a console window. Any thread; no state.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

// The program's exit code; -1 when it cannot start, -2 when it outlasts timeoutMs
// (it is ended then).
int RunProgram(const CString& program, const std::vector<CString>& args, DWORD timeoutMs);
