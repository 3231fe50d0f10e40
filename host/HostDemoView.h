// The demo's skinned view: a module object of its own builds a view
// ("SubtitleDialog" unless asked for another) of the current skin inside the host's main window through the
// view call, the window is resized once so the view follows it, and after a
// while the view and the module go again. Each step is written to the report.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "host/HostApp.h"
#include "host/ModuleLoader.h"

struct SDemoViewResult {
    bool shown = false;          // the view was built and has the skin's controls
    std::vector<CString> report;  // one line a step
};

// Shows the view named view for showMs milliseconds (until the main window is
// closed, when untilClosed is set).
SDemoViewResult ShowDemoView(CHostApp& host, CModuleLoader::CreateFn create, DWORD showMs, bool untilClosed,
                             LPCWSTR view = L"SubtitleDialog");
