// Building Windows command lines: each argument quoted so that the C run-time's
// splitting (and Wine's, which follows it) gives it back unchanged, whatever
// spaces, quotes or backslashes it holds. Pure functions; any thread.
#pragma once

#include "framework/String.h"

// Appends arg to line, preceded by a space when line is not empty.
void AppendCommandLineArgument(CString& line, const wchar_t* arg);
