// Time from CreateView (or a dialog's start) to its first complete paint in the
// default skin, through the built DLL as the host drives it, beside a plain
// Win32 dialog with as many standard controls of the same classes made in the
// same run (a child for a view, a popup for a dialog). Each figure is the
// median of kOpens opens.
//
// A dialog adds its line to Entries(): a view the module's CreateView builds
// (ViewEntry), a modal dialog one of the editing operations runs, measured on
// the dialog's own thread and cancelled there (ModalEntry), or a dialog the
// module keeps once made, opened on a second module object each time
// (ModelessEntry). A modal dialog's set-up on its deferred timer comes after
// the first paint and is not counted.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/support/BenchClock.h"
#include "core/EditingRecords.h"
#include "core/Guids.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/HostLifeCycle.h"
#include "host/DialogInput.h"
#include "host/ModuleLoader.h"
#include "skin/format/SkinFileContents.h"
#include "skin/format/SkinFormat.h"

namespace {

constexpr int kOpens = 15;

// Paints every pending part of window and its children now.
void PaintNow(HWND window) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

BOOL CALLBACK CountClass(HWND child, LPARAM data) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    ++(*reinterpret_cast<std::map<std::wstring, int>*>(data))[name];
    return TRUE;
}

// Classes of the window's children at every depth, with their counts.
std::map<std::wstring, int> ChildClasses(HWND window) {
    std::map<std::wstring, int> classes;
    EnumChildWindows(window, CountClass, reinterpret_cast<LPARAM>(&classes));
    return classes;
}

// One open: the time from the call to the first complete paint, and what was painted.
struct SOpen {
    double ms = 0;
    SIZE size = {};
    std::map<std::wstring, int> classes;
    bool topLevel = false;  // a window of its own beside the host's, not a child view
};

// Paints window at once and records the open as finished now.
bool Finish(HWND window, double start, SOpen& open) {
    if (!window) return false;
    PaintNow(window);
    open.ms = bench::NowMs() - start;
    RECT r = {};
    GetWindowRect(window, &r);
    open.size = {r.right - r.left, r.bottom - r.top};
    open.classes = ChildClasses(window);
    open.topLevel = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0;
    return true;
}

// Ends a module dialog the way a person does: its Cancel or Close button.
bool ClickCancel(HWND dialog) {
    for (const wchar_t* caption : {L"Cancel", L"Close"})
        if (dialog_input::ClickSkinButton(dialog_input::FindControlByCaption(dialog, caption))) return true;
    return false;
}

// The module object and the host it is driven by.
struct SBench {
    CHostApp& host;
    CModuleLoader::CreateFn create;
    IVantorAppModule* module;  // the run's module object, for views and modal dialogs
    IVantorAppModuleUICtrl* views;
    IZelvio* zelvio;
    HWND parent;
    CString video;  // a sample video, or a path without a file when there is none
};

struct SEntry {
    const wchar_t* name;
    std::function<bool(SBench&, SOpen&)> open;  // opens, measures and closes again
    bool ownModule = false;  // each open on a second module object (a dialog the module keeps)
};

// A view the module's CreateView builds at the given size, shown.
SEntry ViewEntry(const wchar_t* name, int width, int height) {
    return {name, [name, width, height](SBench& b, SOpen& open) {
                RECT rect = {8, 8, 8 + width, 8 + height};
                IVantorAppModuleView* view = nullptr;
                const double start = bench::NowMs();
                if (FAILED(b.views->CreateView(name, b.parent, &rect, L"", &view)) || !view) return false;
                HWND window = view->GetHwnd();
                if (window && !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);  // as its dialog shows it
                const bool painted = Finish(window, start, open);
                b.views->DestroyView(view);
                return painted;
            }};
}

// Watches the thread for the first top-level dialog window activated while it
// lives (a modal dialog is activated as it is shown); once the dialog's modal
// loop has served what came before, the dialog is painted, measured from start
// and cancelled. A dialog that does not close is destroyed after a few seconds,
// which ends the modal loop. The hook is a CBT one: it runs on a window's
// creation and activation only, so the dialog pays nothing for it per message
// (a hook on every message would add a hook call to each of the dialog's
// messages, which the plain dialog beside it never pays).
class CModalProbe {
public:
    CModalProbe(double start, SOpen& open) : m_start(start), m_open(open) {
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"ZelvioFirstPaintProbe";
            return RegisterClassW(&wc);
        }();
        m_window = CreateWindowW(MAKEINTATOM(atom), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        Current() = this;
        m_hook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
        SetTimer(m_window, 1, 8000, nullptr);
    }
    ~CModalProbe() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        if (m_window) DestroyWindow(m_window);
        Current() = nullptr;
    }
    CModalProbe(const CModalProbe&) = delete;
    CModalProbe& operator=(const CModalProbe&) = delete;
    bool Measured() const { return m_measured; }

private:
    static constexpr UINT kShown = WM_APP + 1;
    static CModalProbe*& Current() {
        static CModalProbe* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const HWND window = reinterpret_cast<HWND>(wp);
        CModalProbe* self = Current();
        if (code == HCBT_ACTIVATE && self && !self->m_dialog && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) {
            wchar_t cls[16] = {};
            GetClassNameW(window, cls, 16);
            if (lstrcmpW(cls, L"#32770") == 0) {
                self->m_dialog = window;
                PostMessageW(self->m_window, kShown, 0, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
        CModalProbe* self = Current();
        if (self && msg == kShown) {
            self->m_measured = Finish(self->m_dialog, self->m_start, self->m_open);
            if (!ClickCancel(self->m_dialog)) DestroyWindow(self->m_dialog);
            return 0;
        }
        if (self && msg == WM_TIMER) {
            if (HWND dialog = dialog_input::FindThreadDialog()) DestroyWindow(dialog);
            return 0;
        }
        return DefWindowProcW(window, msg, wp, lp);
    }

    double m_start;
    SOpen& m_open;
    HWND m_window = nullptr;
    HHOOK m_hook = nullptr;
    HWND m_dialog = nullptr;
    bool m_measured = false;
};

// A modal dialog that one of the module's editing operations runs.
SEntry ModalEntry(const wchar_t* name, std::function<void(SBench&)> run) {
    return {name, [run](SBench& b, SOpen& open) {
                CModalProbe probe(bench::NowMs(), open);
                run(b);
                return probe.Measured();
            }};
}

// A dialog the module makes on its first request, keeps and shows beside the
// host's window (show: the operation that opens it).
SEntry ModelessEntry(const wchar_t* name, std::function<void(SBench&, SEditingInfo*)> show) {
    return {name,
            [show](SBench& b, SOpen& open) {
                SEditingInfo* record = nullptr;
                if (FAILED(b.zelvio->CreateEditingInfo(&record)) || !record) return false;
                const double start = bench::NowMs();
                show(b, record);
                const HWND dialog = dialog_input::OwnedWindow(b.parent);
                const bool painted = Finish(dialog, start, open);
                if (dialog && ClickCancel(dialog)) {
                    for (int i = 0; i < 200 && IsWindowVisible(dialog); ++i) {
                        PumpPendingMessages();
                        Sleep(5);
                    }
                }
                record->Release();
                return painted;
            },
            true};
}

// A view with its own size in the effects dialog, at that size.
constexpr int kPanelWidth = 304, kPanelHeight = 216;

std::vector<SEntry> Entries() {
    return {
        ViewEntry(L"SubtitleDialog", 480, 240),
        ViewEntry(L"CropDialog", kPanelWidth, kPanelHeight),
        ViewEntry(L"WatermarkDialog", kPanelWidth, kPanelHeight),
        ModalEntry(L"ClipDialog",
                   [](SBench& b) {
                       RECT rect = {0, 0, 640, 592};
                       IVantorAppModuleView* view = nullptr;
                       if (FAILED(b.views->CreateView(L"ClipDialog", b.parent, &rect, L"", &view)) || !view) return;
                       SEditingInfo* record = nullptr;
                       b.zelvio->CreateEditingInfo(&record);
                       if (record) b.zelvio->EditFileClips(b.video, record);
                       if (record) record->Release();
                       b.views->DestroyView(view);
                   }),
        ModalEntry(L"EffectsDialog",
                   [](SBench& b) {
                       RECT rect = {0, 0, 800, 496};
                       IVantorAppModuleView* view = nullptr;
                       if (FAILED(b.views->CreateView(L"EffectsDialog", b.parent, &rect, L"", &view)) || !view)
                           return;
                       SEditingInfo* record = nullptr;
                       b.zelvio->CreateEditingInfo(&record);
                       if (record) b.zelvio->EditFileEffects(b.video, record, 1);
                       if (record) record->Release();
                       b.views->DestroyView(view);
                   }),
        ModalEntry(L"MakeRingDialog",
                   [](SBench& b) {
                       SEditingInfo* record = nullptr;
                       b.zelvio->CreateEditingInfo(&record);
                       if (record) b.zelvio->MakeRingtone(&b.host.MainModule(), &b.host.Converter(), record);
                       if (record) record->Release();
                   }),
        ModelessEntry(L"MediaMergeDialog",
                      [](SBench& b, SEditingInfo* record) { b.zelvio->ShowMergeDialog(nullptr, 0, record); }),
        ModelessEntry(L"SlideshowDialog",
                      [](SBench& b, SEditingInfo* record) { b.zelvio->ShowSlideshowDialog(nullptr, 0, record); }),
    };
}

// The process's committed private memory (its commit charge; Wine leaves the
// separate private-usage counter at 0) and working set, in megabytes.
struct SMemory {
    double privateMB = 0;
    double workingSetMB = 0;
};

SMemory ProcessMemory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    SMemory memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) {
        memory.privateMB = counters.PagefileUsage / 1048576.0;
        memory.workingSetMB = counters.WorkingSetSize / 1048576.0;
    }
    return memory;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A plain dialog of the same size with the same standard controls, stacked: a
// child of parent for a view, a popup that parent owns for a dialog.
HWND OpenPlainDialog(HWND parent, const SOpen& like) {
    struct alignas(4) {
        DLGTEMPLATE t;
        WORD menu, cls, title;  // none, the dialog class, no title
    } blank = {};
    blank.t.style = like.topLevel ? WS_POPUP | WS_BORDER : WS_CHILD | WS_VISIBLE | DS_CONTROL;
    blank.t.cx = 10;
    blank.t.cy = 10;
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &blank.t, parent, PlainDialogProc, 0);
    if (!dialog) return nullptr;
    const SIZE size = like.size;
    MoveWindow(dialog, 8, 8, size.cx, size.cy, FALSE);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int y = 4;
    for (const auto& [cls, count] : like.classes)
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

// The module object the bench drives, with its interfaces; false when it cannot be made.
bool StartModule(SBench& b) {
    b.module = StartViewModule(b.host, b.create, &b.views);
    b.zelvio = nullptr;
    if (b.module) b.module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&b.zelvio));
    return b.module && b.views && b.zelvio;
}
void StopModule(SBench& b) {
    if (b.module) StopViewModule(b.host, b.module);
    b.module = nullptr;
    b.views = nullptr;
    b.zelvio = nullptr;
}

// The check the skin caches make on every use, over the files one load of the
// dialog's skin reads (skin.ini, the section's pictures, the image list; a
// dialog loads its skin twice when it opens): each file read whole, the
// description compared and the pictures digested; beside the check by size and
// time alone. Milliseconds, median of kOpens; bytes read.
struct SCheck { double contents = 0, stamps = 0; size_t bytes = 0; };
SCheck SkinFileCheck(const wchar_t* section) {
    const CString folder = GetExecutableFolder() + L"skins\\default\\";
    const CIniReader ini(folder + L"skin.ini");
    std::vector<CString> files = {folder + L"skin.ini"};
    CString value;
    ini.GetString(value, L"SKININFO", L"ImageList");
    if (!value.IsEmpty()) files.push_back(folder + value);
    for (const wchar_t* key : {L"Main", L"Over", L"Down", L"Disabled", L"MaskNoAdvancedPanel",
                               L"NormalNoAdvancedPanel", L"ResizingMask"}) {
        ini.GetString(value, section, key);
        if (!value.IsEmpty()) files.push_back(folder + value);
    }
    SCheck check;
    std::vector<double> contents, stamps;
    std::string bytes, kept;
    ReadSkinFileBytes(files[0], 64u << 20, kept);
    for (int i = 0; i < kOpens; ++i) {
        double start = bench::NowMs();
        check.bytes = 0;
        for (size_t f = 0; f < files.size(); ++f) {
            if (!ReadSkinFileBytes(files[f], 256u << 20, bytes)) continue;
            // A changed file counts nothing, which also keeps the work from being left out.
            const bool same = f == 0 ? bytes == kept : DigestOf(bytes).length == bytes.size();
            check.bytes += same ? bytes.size() : 0;
        }
        contents.push_back(bench::NowMs() - start);
        start = bench::NowMs();
        for (const CString& file : files) {
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            GetFileAttributesExW(file, GetFileExInfoStandard, &data);
        }
        stamps.push_back(bench::NowMs() - start);
    }
    check.contents = Median(contents);
    check.stamps = Median(stamps);
    return check;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CModuleLoader loader;
    if (!loader.Load(GetExecutableFolder() + L"Zelvio.dll")) {
        fwprintf(stderr, L"first paint bench: %ls\n", loader.Error().GetString());
        return 2;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CHostApp host(CString(temp) + L"zelvio_first_paint_bench.settings");
    HWND parent = host.MainWindow();
    SBench bench{host, loader.Create(), nullptr, nullptr, nullptr, parent, GetExecutableFolder() + L"media-e2e\\clip.avi"};
    if (!parent || !StartModule(bench)) {
        fprintf(stderr, "first paint bench: no main window, no module object or no views\n");
        return 2;
    }
    MoveWindow(parent, 0, 0, 900, 700, TRUE);
    PumpPendingMessages();

    const SMemory before = ProcessMemory();
    bool everyDialog = true;
    wprintf(L"first complete paint, median of %d opens (ms); target: under 100, at most 3x the plain dialog\n", kOpens);
    int failures = 0;
    SCheck dearest;
    const wchar_t* dearestName = L"";
    for (SEntry& entry : Entries()) {
        if (argc > 1 && lstrcmpiW(argv[1], entry.name) != 0) {  // one entry by its name
            everyDialog = false;
            continue;
        }
        std::vector<double> skinned, plain;
        SOpen last;
        for (int i = 0; i < kOpens; ++i) {
            // A dialog the module keeps opens on a second module object of its
            // own, while the run's object lives on as the host's.
            SBench own = bench;
            if (entry.ownModule && !StartModule(own)) break;
            SOpen open;
            const bool opened = entry.open(entry.ownModule ? own : bench, open);
            PumpPendingMessages();
            if (entry.ownModule) {
                StopModule(own);
                host.RegisterModule(CLSID_ZelvioModule, bench.module);
            }
            if (!opened) break;
            skinned.push_back(open.ms);
            last = open;

            const double plainStart = bench::NowMs();
            HWND dialog = OpenPlainDialog(parent, open);
            if (dialog) {
                PaintNow(dialog);
                plain.push_back(bench::NowMs() - plainStart);
                DestroyWindow(dialog);
            }
            PumpPendingMessages();
        }
        if (skinned.empty()) {
            wprintf(L"  %-18ls could not be opened\n", entry.name);
            ++failures;
            continue;
        }
        int controls = 0;
        for (const auto& c : last.classes) controls += c.second;
        const double s = Median(skinned), p = Median(plain);
        wprintf(L"  %-18ls %4ldx%-4ld %3d controls: skinned %7.2f   plain %-6ls %7.2f   ratio %.1fx\n", entry.name,
                last.size.cx, last.size.cy, controls, s, last.topLevel ? L"dialog" : L"child", p,
                p > 0 ? s / p : 0.0);
        const SCheck check = SkinFileCheck(entry.name);
        if (check.contents > dearest.contents) dearest = check, dearestName = entry.name;
        fflush(stdout);
    }
    wprintf(L"  the skin caches' check of a dialog's files at each skin load (contents read and compared): at most "
            L"%.2f (%ls, %.1f MB), by size and time alone %.2f\n",
            dearest.contents, dearestName, dearest.bytes / 1048576.0, dearest.stamps);
    if (everyDialog) {
        // Every view and dialog has opened and closed; the run's module object lives on.
        PumpPendingMessages();
        const SMemory after = ProcessMemory();
        wprintf(L"memory of the process once every dialog has opened and closed: private %.1f MB, %+.1f MB over "
                L"the %.1f MB before the first dialog (working set %+.1f MB); target: at most 12 MB over\n",
                after.privateMB, after.privateMB - before.privateMB, before.privateMB,
                after.workingSetMB - before.workingSetMB);
    }
    StopModule(bench);
    return failures ? 1 : 0;
}
