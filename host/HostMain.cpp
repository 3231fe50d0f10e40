// The host program: loads the module like the media application does and drives
// it through its life cycle with the host's real services.
//
//   ZelvioHost [--dll path] [--settings file] [--language file] [--demo [NAME]]
//              [--view name] [--show ms] [--view-size WxH] [--script FILE] [media]
//
// Without --demo it loads the module, runs the life cycle and reports the result
// in one line; --demo also opens the main window and prints every step, the
// module's interfaces and the command table as the host sees it, then shows a
// skinned view (--view, "SubtitleDialog" by default) for --show milliseconds
// (2000 by default), filling the main window or at --view-size. --demo NAME
// opens one dialog instead (host/DemoModes.h), on the media file or a sample
// video, driven by the script FILE when one is given.
#include <windows.h>

#include <cstdio>

#include "host/DemoModes.h"
#include "host/HostApp.h"
#include "host/HostDemoView.h"
#include "host/HostLifeCycle.h"
#include "host/ModuleLoader.h"

namespace {

void Print(const CString& text) {
    CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    fwrite(utf8.GetString(), 1, static_cast<size_t>(utf8.GetLength()), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

struct SOptions {
    CString dll = GetExecutableFolder() + L"Zelvio.dll";
    CString settings = CHostApp::DefaultSettingsPath();
    CString language;
    bool demo = false;
    SDemoViewOptions view;
    CString mode;    // a dialog's demo, after --demo
    CString script;
    CString media;
    std::vector<CString> mediaFiles;
};

SOptions ParseOptions(int argc, wchar_t** argv) {
    SOptions options;
    for (int i = 1; i < argc; ++i) {
        CString arg(argv[i]);
        bool hasValue = i + 1 < argc;
        if (arg == L"--dll" && hasValue) options.dll = argv[++i];
        else if (arg == L"--settings" && hasValue) options.settings = argv[++i];
        else if (arg == L"--language" && hasValue) options.language = argv[++i];
        else if (arg == L"--view" && hasValue) options.view.view = argv[++i];
        else if (arg == L"--show" && hasValue) options.view.showMs = static_cast<DWORD>(_wtoi(argv[++i]));
        else if (arg == L"--view-size" && hasValue) {
            int w = 0, h = 0;
            if (swscanf(argv[++i], L"%dx%d", &w, &h) == 2 && w > 0 && h > 0) options.view.size = {w, h};
        }
        else if (arg == L"--script" && hasValue) options.script = argv[++i];
        else if (arg == L"--demo") {
            options.demo = true;
            if (hasValue && argv[i + 1][0] != L'-') options.mode = argv[++i];
        } else if (arg.Left(2) != L"--") {
            options.media = arg;
            options.mediaFiles.push_back(arg);
        }
    }
    return options;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SOptions options = ParseOptions(argc, argv);

    CModuleLoader loader;
    if (!loader.Load(options.dll)) {
        Print(L"host: " + loader.Error());
        return 2;
    }
    Print(L"host: loaded " + options.dll);

    CHostApp host(options.settings);
    if (!options.language.IsEmpty() && !host.Services().LoadDictionary(options.language))
        Print(L"host: language file not readable, texts stay as they are: " + options.language);
    if (!options.mode.IsEmpty()) {
        const SDemoMode* mode = FindDemoMode(options.mode);
        if (!mode) {
            Print(L"host: no demo \"" + options.mode + L"\"; the demos are:");
            for (const SDemoMode& known : DemoModes()) Print(CString(L"  ") + known.name + L"  " + known.summary);
            return 2;
        }
        SDemoContext context{host, loader.Create(), options.media, options.script, Print, options.mediaFiles};
        const int code = mode->run(context);
        Print(code == 0 ? L"host: demo completed" : L"host: demo failed");
        return code;
    }
    if (options.demo) {
        HWND window = host.MainWindow();
        Print(window ? L"host: main window open" : L"host: main window could not be made");
        PumpPendingMessages();
    }

    SLifeCycleResult result = RunModuleLifeCycle(host, loader.Create());
    if (options.demo) {
        for (const CString& line : result.report) Print(L"  " + line);
        for (const SReceivedCommand& command : host.MainModule().ReceivedCommands())
            Print(L"host: received command " + command.name);
    }
    if (options.demo) {
        // A skinned view of the current skin inside the main window.
        options.view.untilClosed = GetEnvironmentVariableW(L"ZELVIO_DEMO_DISPLAY", nullptr, 0) > 0;
        SDemoViewResult view = ShowDemoView(host, loader.Create(), options.view);
        for (const CString& line : view.report) Print(L"host: " + line);
        if (!view.shown) {
            result.failures.push_back(L"the skinned demo view did not open");
            result.completed = false;
        }
    }
    for (const CString& failure : result.failures) Print(L"host: FAILED " + failure);
    Print(result.completed ? L"host: life cycle completed" : L"host: life cycle failed");
    return result.completed ? 0 : 1;
}
