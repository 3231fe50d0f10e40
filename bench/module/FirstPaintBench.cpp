// Time from CreateView (or a dialog's start) to its first complete paint in the
// default skin, through the built DLL as the host drives it, beside a plain
// Win32 dialog with as many standard controls of the same classes made in the
// same run. Each figure is the median of kOpens opens.
//
// A dialog adds its line to Entries(): a name and how to open and close it
// (ViewEntry for a view the module's CreateView builds).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/HostLifeCycle.h"
#include "host/ModuleLoader.h"

namespace {

constexpr int kOpens = 15;

double Now() {
    LARGE_INTEGER c, f;
    QueryPerformanceCounter(&c);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Paints every pending part of window and its children now.
void PaintNow(HWND window) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

// The module object and the host it is driven by, for the whole run.
struct SBench {
    CHostApp& host;
    IVantorAppModuleUICtrl* views;
    HWND parent;
};

struct SEntry {
    const wchar_t* name;
    std::function<HWND(SBench&)> open;   // the window, painted or not; NULL on failure
    std::function<void(SBench&)> close;  // undoes open
};

// A view the module's CreateView builds, at its design size.
SEntry ViewEntry(const wchar_t* name, int width, int height) {
    auto view = std::make_shared<IVantorAppModuleView*>(nullptr);
    return {name,
            [name, view, width, height](SBench& b) -> HWND {
                RECT rect = {8, 8, 8 + width, 8 + height};
                *view = nullptr;
                if (FAILED(b.views->CreateView(name, b.parent, &rect, L"", view.get())) || !*view) return nullptr;
                return (*view)->GetHwnd();
            },
            [view](SBench& b) {
                if (*view) b.views->DestroyView(*view);
                *view = nullptr;
            }};
}

std::vector<SEntry> Entries() {
    return {
        ViewEntry(L"SubtitleDialog", 480, 240),
    };
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Classes of the window's direct children, with their counts.
std::map<std::wstring, int> ChildClasses(HWND window) {
    std::map<std::wstring, int> classes;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        ++classes[name];
    }
    return classes;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A plain dialog of the same size with the same standard controls, stacked.
HWND OpenPlainDialog(HWND parent, SIZE size, const std::map<std::wstring, int>& classes) {
    struct alignas(4) {
        DLGTEMPLATE t;
        WORD menu, cls, title;  // none, the dialog class, no title
    } blank = {};
    blank.t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    blank.t.cx = 10;
    blank.t.cy = 10;
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &blank.t, parent, PlainDialogProc, 0);
    if (!dialog) return nullptr;
    MoveWindow(dialog, 8, 8, size.cx, size.cy, FALSE);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int y = 4;
    for (const auto& [cls, count] : classes)
        for (int i = 0; i < count; ++i) {
            HWND control = CreateWindowExW(0, cls.c_str(), L"Control", WS_CHILD | WS_VISIBLE, 4, y % size.cy,
                                           std::min<LONG>(200, size.cx - 8), 22, dialog, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
            if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            y += 24;
        }
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace

int wmain() {
    CModuleLoader loader;
    if (!loader.Load(GetExecutableFolder() + L"Zelvio.dll")) {
        fwprintf(stderr, L"first paint bench: %ls\n", loader.Error().GetString());
        return 2;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CHostApp host(CString(temp) + L"zelvio_first_paint_bench.settings");
    HWND parent = host.MainWindow();
    IVantorAppModuleUICtrl* views = nullptr;
    IVantorAppModule* module = parent ? StartViewModule(host, loader.Create(), &views) : nullptr;
    if (!module || !views) {
        fprintf(stderr, "first paint bench: no main window, no module object or no views\n");
        return 2;
    }
    MoveWindow(parent, 0, 0, 900, 700, TRUE);
    PumpPendingMessages();
    SBench bench{host, views, parent};

    wprintf(L"first complete paint, median of %d opens (ms); target: under 100, at most 3x the plain dialog\n", kOpens);
    int failures = 0;
    for (SEntry& entry : Entries()) {
        std::vector<double> skinned, created, plain;
        SIZE size = {};
        std::map<std::wstring, int> classes;
        for (int i = 0; i < kOpens; ++i) {
            const double start = Now();
            HWND window = entry.open(bench);
            if (!window) break;
            created.push_back(Now() - start);
            PaintNow(window);
            skinned.push_back(Now() - start);
            RECT r = {};
            GetWindowRect(window, &r);
            size = {r.right - r.left, r.bottom - r.top};
            classes = ChildClasses(window);
            entry.close(bench);
            PumpPendingMessages();

            const double plainStart = Now();
            HWND dialog = OpenPlainDialog(parent, size, classes);
            if (dialog) {
                PaintNow(dialog);
                plain.push_back(Now() - plainStart);
                DestroyWindow(dialog);
            }
            PumpPendingMessages();
        }
        if (skinned.empty()) {
            wprintf(L"  %-20ls could not be opened\n", entry.name);
            ++failures;
            continue;
        }
        int controls = 0;
        for (const auto& c : classes) controls += c.second;
        const double s = Median(skinned), p = Median(plain);
        wprintf(L"  %-20ls %ldx%ld, %d controls: skinned %7.2f (made in %.2f)   plain dialog %7.2f   ratio %.1fx\n",
                entry.name, size.cx, size.cy, controls, s, Median(created), p, p > 0 ? s / p : 0.0);
        fflush(stdout);
    }
    StopViewModule(host, module);
    return failures ? 1 : 0;
}
