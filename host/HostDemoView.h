// The demo's skinned view: a module object of its own builds a view of the
// current skin inside the host's main window through the view call, the window
// is resized once so the view follows it (unless the view has a size of its
// own), and after a while the view and the module go again. Each step is written to the report.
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

struct SDemoViewOptions {
    CString view = L"SubtitleDialog";  // the view's name
    DWORD showMs = 2000;               // how long it shows
    bool untilClosed = false;          // shows until the main window is closed instead
    SIZE size = {0, 0};                // the view's size; none: the main window's client area,
                                       // then the window grows half-way through
};

// A module object of its own for views: host and id set, registered with the
// host and initialised; views receives its view control (the object's own,
// not counted). NULL when create makes none. StopViewModule undoes it.
IVantorAppModule* StartViewModule(CHostApp& host, CModuleLoader::CreateFn create, IVantorAppModuleUICtrl** views);
void StopViewModule(CHostApp& host, IVantorAppModule* module);

SDemoViewResult ShowDemoView(CHostApp& host, CModuleLoader::CreateFn create, const SDemoViewOptions& options);
