/*
 * Builds one view inside the host's main window, keeps messages flowing while it shows, and takes
 * it down again, noting the steps as text. ShowDemoView starts a module object, lets it create the
 * view, hands that view to the window and calls Serve twice with a size report between. Teardown
 * runs in reverse: the window forgets the view, the module destroys it, then StopViewModule ends
 * the module.
 */
#include "host/HostDemoView.h"

#include "host/HostLifeCycle.h"

namespace {

BOOL CALLBACK CountChild(HWND child, LPARAM data) {
    if (GetParent(child) == GetAncestor(child, GA_PARENT)) ++*reinterpret_cast<int*>(data);
    return TRUE;
}

int CountDirectChildren(HWND window) {
    int count = 0;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
    return count;
}

// "WxH at X,Y": the window's size and its place on the screen (the screenshot
// script cuts the view out of a capture of the display by it).
CString SizeText(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    CString text;
    text.Format(L"%ldx%ld at %ld,%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
    return text;
}

void Serve(CHostWindow& window, DWORD ms, bool untilClosed) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right when GetTickCount wraps: from 0xFFFFFFF0
    // to 0x10 it gives 32 ms. With untilClosed, ms is ignored and only the window's end stops the
    // loop.
    while (IsWindow(window.Handle()) && (untilClosed || GetTickCount() - start < ms)) {
        PumpPendingMessages(&window);
        // Sleeps until input arrives or 20 ms pass, so the loop does not spin and still checks the
        // time often.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

}  // namespace

IVantorAppModule* StartViewModule(CHostApp& host, CModuleLoader::CreateFn create, IVantorAppModuleUICtrl** views) {
    *views = nullptr;
    IVantorAppModule* module = create ? create() : nullptr;
    if (!module) return nullptr;
    module->SetHost(&host);
    module->SetModuleID(CLSID_ZelvioModule);
    // Takes the GUID over from an earlier module, which StopViewModule does not put back; one
    // module at a time can hold it.
    host.RegisterModule(CLSID_ZelvioModule, module);
    module->Initialize();
    module->QueryInterface(IID_IVantorAppModuleUICtrl, reinterpret_cast<void**>(views));
    return module;
}

void StopViewModule(CHostApp& host, IVantorAppModule* module) {
    module->Uninitialize();
    // The host's list holds a plain pointer, so the entry goes before Release can delete the
    // object.
    host.UnregisterModule(CLSID_ZelvioModule);
    module->Release();
}

SDemoViewResult ShowDemoView(CHostApp& host, CModuleLoader::CreateFn create, const SDemoViewOptions& options) {
    const DWORD showMs = options.showMs;
    const bool untilClosed = options.untilClosed;
    const wchar_t* viewName = options.view;
    SDemoViewResult result;
    CHostWindow& window = host.MainWindowObject();
    if (!create || !window.Handle()) {
        result.report.push_back(L"view: no module or no main window");
        return result;
    }
    IVantorAppModuleUICtrl* views = nullptr;
    IVantorAppModule* module = StartViewModule(host, create, &views);
    if (!module) {
        result.report.push_back(L"view: no module object");
        return result;
    }
    IVantorAppModuleView* view = nullptr;
    RECT client = {};
    GetClientRect(window.Handle(), &client);
    const bool ownSize = options.size.cx > 0 && options.size.cy > 0;
    // Leaves a 12-pixel margin: an 800x600 client area gives {12, 12, 788, 588}, a view of
    // 776x576.
    RECT rect = {12, 12, client.right - 12, client.bottom - 12};
    if (ownSize) rect = {12, 12, 12 + options.size.cx, 12 + options.size.cy};
    HRESULT hr = views ? views->CreateView(viewName, window.Handle(), &rect, L"", &view) : E_NOINTERFACE;
    result.report.push_back(L"view: CreateView " + CString(viewName) + L": " + HResultName(hr));
    if (SUCCEEDED(hr) && view) {
        window.AddView(view);
        HWND hwnd = view->GetHwnd();
        wchar_t name[128] = {};
        view->GetName(name, 128);
        CString line;
        line.Format(L"view: \"%s\" %s with %d skinned controls", name, SizeText(hwnd).GetString(),
                    CountDirectChildren(hwnd));
        result.report.push_back(line);
        result.shown = CountDirectChildren(hwnd) > 0;
        Serve(window, showMs / 2, false);
        if (ownSize) {
            result.report.push_back(L"view: host window kept, view now " + SizeText(hwnd));
        } else {
            RECT outer = {};
            GetWindowRect(window.Handle(), &outer);
            // SWP_NOMOVE makes the two zeros irrelevant; only the size changes, by 80 and 40
            // pixels.
            SetWindowPos(window.Handle(), nullptr, 0, 0, outer.right - outer.left + 80,
                         outer.bottom - outer.top + 40, SWP_NOMOVE | SWP_NOZORDER);
            result.report.push_back(L"view: host window resized, view now " + SizeText(hwnd));
        }
        Serve(window, showMs / 2, untilClosed);
        window.RemoveView(view);
        hr = views->DestroyView(view);
        result.report.push_back(L"view: DestroyView: " + HResultName(hr));
    }
    // Also reached when CreateView failed, since the module was started either way.
    StopViewModule(host, module);
    return result;
}
