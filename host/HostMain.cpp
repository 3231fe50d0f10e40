// The host program: loads the module like the media application does and drives
// it. Run without arguments it loads Zelvio.dll from its own folder and reports
// what it finds; --dll names another module file.
#include <windows.h>

#include <cstdio>

#include "host/ModuleLoader.h"

namespace {

void Print(const CString& text) {
    CStringA utf8 = CStringToCodePage(text, CP_UTF8);
    fwrite(utf8.GetString(), 1, static_cast<size_t>(utf8.GetLength()), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CString dll = GetExecutableFolder() + L"Zelvio.dll";
    for (int i = 1; i < argc; ++i) {
        if (CString(argv[i]) == L"--dll" && i + 1 < argc) dll = argv[++i];
    }

    CModuleLoader loader;
    if (!loader.Load(dll)) {
        Print(L"host: " + loader.Error());
        return 2;
    }
    Print(L"host: loaded " + dll);
    IVantorAppModule* module = loader.Create()();
    if (!module) {
        Print(L"host: DllCreateObject returned no module object");
        return 0;
    }
    Print(L"host: DllCreateObject returned a module object");
    return 0;
}
