// The host program: loads the module like the media application does and drives
// it through its life cycle with the host's real services.
//
//   ZelvioHost [--dll path] [--settings file] [--language file] [--demo [NAME]]
//              [--view name] [--show ms] [--view-size WxH] [--script FILE]
//              [--shot FILE.png] [--record FILE] [--save-record FILE] [media]
//
// Without --demo it loads the module, runs the life cycle and reports the result
// in one line. --demo NAME opens one dialog (host/DemoModes.h), on the media
// file or samples of its own, driven by the script FILE when one is given; the
// script's "shot" step writes the screenshot FILE.png. --demo without a NAME is
// the mode "lifecycle": the main window, every step of the life cycle, the
// module's interfaces and command table, then a skinned view (--view,
// "SubtitleDialog" by default) for --show milliseconds (2000 by default),
// filling the main window or at --view-size.
//
// --record FILE loads the editing record the dialog opens on (host/EditingRecordFile.h)
// before anything else, and the demo opens its dialog on what the record holds
// for it; a file that is missing or not such a record ends the host with one
// line and exit code 2 before the module is loaded. --save-record FILE writes the
// record once the dialog closed.
//
// The language service reads the English file beside the host
// (languages\English.txt); --language reads another one instead.
#include <windows.h>

#include <cstdio>

#include "framework/FaultReport.h"
#include "host/DemoModes.h"
#include "host/EditingRecordFile.h"
#include "host/HostApp.h"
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
    CString language = CHostApp::DefaultLanguagePath();
    bool languageNamed = false;
    bool demo = false;
    SDemoViewOptions view;
    CString mode;    // a dialog's demo, after --demo
    CString script;
    CString shot;
    CString media;
    std::vector<CString> mediaFiles;
    CString record;      // --record
    CString saveRecord;  // --save-record
    CString missingValue;  // an option that needs a value and had none
};

SOptions ParseOptions(int argc, wchar_t** argv) {
    SOptions options;
    for (int i = 1; i < argc; ++i) {
        CString arg(argv[i]);
        bool hasValue = i + 1 < argc;
        if (arg == L"--dll" && hasValue) options.dll = argv[++i];
        else if (arg == L"--settings" && hasValue) options.settings = argv[++i];
        else if (arg == L"--language" && hasValue) {
            options.language = argv[++i];
            options.languageNamed = true;
        }
        else if (arg == L"--view" && hasValue) options.view.view = argv[++i];
        else if (arg == L"--show" && hasValue) options.view.showMs = static_cast<DWORD>(_wtoi(argv[++i]));
        else if (arg == L"--view-size" && hasValue) {
            int w = 0, h = 0;
            if (swscanf(argv[++i], L"%dx%d", &w, &h) == 2 && w > 0 && h > 0) options.view.size = {w, h};
        }
        else if (arg == L"--script" && hasValue) options.script = argv[++i];
        else if (arg == L"--shot" && hasValue) options.shot = argv[++i];
        else if (arg == L"--record" || arg == L"--save-record") {
            if (!hasValue) options.missingValue = arg;
            else (arg == L"--record" ? options.record : options.saveRecord) = argv[++i];
        }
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
    // A fault in any thread of the demo (the module's workers among them) ends it
    // with a failure its caller sees.
    InstallFaultReport();
    SOptions options = ParseOptions(argc, argv);
    if (!options.missingValue.IsEmpty()) {
        Print(L"host: " + options.missingValue + L" needs a FILE");
        return 2;
    }
    // The record is read, and refused, before the module loads or any dialog opens.
    const SDemoMode* mode = nullptr;
    SEditingInfo storedRecord;
    if (!options.record.IsEmpty() || !options.saveRecord.IsEmpty()) {
        mode = options.demo ? FindDemoMode(options.mode) : nullptr;
        if (!mode || !mode->holdsEntry) {
            std::vector<CString> keeping;
            for (const SDemoMode& known : DemoModes())
                if (known.holdsEntry) keeping.push_back(known.name);
            Print(L"host: --record and --save-record go with a demo that keeps an editing record: --demo " +
                  JoinWords(keeping, L" or "));
            return 2;
        }
    }
    if (!options.record.IsEmpty()) {
        CString error;
        if (!LoadEditingRecord(options.record, storedRecord, error)) {
            Print(L"host: record " + options.record + L": " + error);
            return 2;
        }
        if (!mode->holdsEntry(storedRecord)) {
            Print(L"host: record " + options.record + L": holds no " + mode->recordEntry + L" for the " +
                  mode->name + L" demo");
            return 2;
        }
    }

    CModuleLoader loader;
    if (!loader.Load(options.dll)) {
        Print(L"host: " + loader.Error());
        return 2;
    }
    Print(L"host: loaded " + options.dll);

    CHostApp host(options.settings);
    if (!host.Services().LoadDictionary(options.language)) {
        Print(options.languageNamed ? L"host: language file not readable, texts stay as they are: " + options.language
                                    : L"host: no English language file at " + options.language +
                                          L"; texts stay as the module gives them");
    }
    if (!options.demo) {
        SLifeCycleResult result = RunModuleLifeCycle(host, loader.Create());
        for (const CString& failure : result.failures) Print(L"host: FAILED " + failure);
        Print(result.completed ? L"host: life cycle completed" : L"host: life cycle failed");
        return result.completed ? 0 : 1;
    }
    const CString name = options.mode.IsEmpty() ? CString(L"lifecycle") : options.mode;
    mode = FindDemoMode(name);
    if (!mode) {
        Print(L"host: no demo \"" + name + L"\"; the demos are:");
        for (const SDemoMode& known : DemoModes()) Print(CString(L"  ") + known.name + L"  " + known.summary);
        return 2;
    }
    SDemoContext context{host, loader.Create(), options.media, options.script, Print, options.mediaFiles,
                         options.shot, options.view, options.record.IsEmpty() ? nullptr : &storedRecord,
                         options.saveRecord};
    const int code = mode->run(context);
    Print(code == 0 ? L"host: demo completed" : L"host: demo failed");
    return code;
}
