#include "host/DemoModes.h"

#include <shlwapi.h>

#include "host/EditingRecordFile.h"
#include "host/HostLifeCycle.h"
#include "host/ProcessRun.h"
#include "host/TextFile.h"

namespace {
// Built on the first call, so a global registration object in another file can add its mode
// whatever order the files' globals are initialised in.
std::vector<SDemoMode>& Modes() {
    static std::vector<SDemoMode> modes;
    return modes;
}
}  // namespace

CDemoModeRegistration::CDemoModeRegistration(const SDemoMode& mode) { Modes().push_back(mode); }

const SDemoMode* FindDemoMode(LPCWSTR name) {
    if (!name) return nullptr;
    for (const SDemoMode& mode : Modes()) {
        // The pointer leads into the vector, so it holds only until another mode is registered.
        if (CompareStringOrdinal(name, -1, mode.name, -1, TRUE) == CSTR_EQUAL) return &mode;
    }
    return nullptr;
}

const std::vector<SDemoMode>& DemoModes() { return Modes(); }

CDemoModule::CDemoModule(CHostApp& host, CModuleLoader::CreateFn create) : m_host(host) {
    m_module = create ? create() : nullptr;
    // Each early return leaves the interface pointers null, so Ready() is false. After a failed
    // Initialize the module is still held, and the destructor takes it down.
    if (!m_module) return;
    m_module->SetHost(&host);
    m_module->SetModuleID(CLSID_ZelvioModule);
    host.RegisterModule(CLSID_ZelvioModule, m_module);
    if (FAILED(m_module->Initialize())) return;
    m_module->QueryInterface(IID_IVantorAppModuleUICtrl, reinterpret_cast<void**>(&m_views));
    m_module->QueryInterface(IID_ICommandExecutive, reinterpret_cast<void**>(&m_exec));
    m_module->QueryInterface(IID_IZelvio, reinterpret_cast<void**>(&m_zelvio));
}

CDemoModule::~CDemoModule() {
    if (!m_module) return;
    m_module->Uninitialize();
    m_host.UnregisterModule(CLSID_ZelvioModule);
    m_module->Release();
}

CDemoRecord::CDemoRecord(SDemoContext& context, const CDemoModule& module) : m_context(context) {
    if (module.Zelvio()) module.Zelvio()->CreateEditingInfo(&m_record);
    if (!m_record) {
        context.print(L"demo: FAILED the module made no editing record");
        return;
    }
    if (context.storedRecord) *m_record = *context.storedRecord;
}

CDemoRecord::~CDemoRecord() { ReleaseRecord(m_record); }

bool CDemoRecord::Save() {
    if (m_context.saveRecordPath.IsEmpty() || !m_record) return m_context.saveRecordPath.IsEmpty();
    CString error;
    if (!SaveEditingRecord(m_context.saveRecordPath, *m_record, error)) {
        m_context.print(L"host: FAILED record " + m_context.saveRecordPath + L": " + error);
        return false;
    }
    m_context.print(L"host: record saved to " + m_context.saveRecordPath);
    return true;
}

bool IsPhotoFile(const CString& path) {
    CString ext(PathFindExtensionW(path));
    ext.MakeLower();
    for (const wchar_t* known : {L".jpg", L".jpeg", L".png", L".bmp", L".gif", L".tif", L".tiff"})
        if (ext == known) return true;
    return false;
}

bool IsSlideshowItem(const SMergeItem& item) {
    return !item.m_movie.m_bHasVideo || (!item.m_files.empty() && IsPhotoFile(item.m_files.front()));
}

HWND DemoMainWindow(SDemoContext& context, const CDemoModule& module) {
    if (!module.Ready()) {
        context.print(L"demo: FAILED the module did not come up");
        return nullptr;
    }
    HWND main = context.host.MainWindow();
    if (!main) context.print(L"demo: FAILED the host's main window could not be made");
    return main;
}

bool LoadContextScript(SDemoContext& context, std::vector<SScriptStep>& steps) {
    steps.clear();
    if (context.scriptPath.IsEmpty()) return true;
    if (GetFileAttributesW(context.scriptPath) == INVALID_FILE_ATTRIBUTES) {
        context.print(L"demo: FAILED script not readable: " + context.scriptPath);
        return false;
    }
    CString text;
    // ParseDemoScript splits on line feeds, so each line gets one back.
    for (const CString& line : ReadUtf8Lines(context.scriptPath)) text += line + L"\n";
    CString error;
    if (!ParseDemoScript(text, steps, error)) {
        context.print(L"demo: FAILED " + error);
        return false;
    }
    return true;
}

CString DemoSampleVideo(SDemoContext& context, int width, int height) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    CString name = L"zelvio-sample-20s.mp4", source = L"testsrc=size=320x240:rate=25";
    if (width != 320 || height != 240) {
        // An existing file is reused by name alone, so the size has to be in the name: 640 by 360
        // gives zelvio-sample-20s-640x360.mp4.
        name.Format(L"zelvio-sample-20s-%dx%d.mp4", width, height);
        source.Format(L"testsrc=size=%dx%d:rate=25", width, height);
    }
    const CString path = CString(folder) + name;
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return path;
    context.print(L"demo: making the sample video " + path);
    const CString ffmpeg = GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe";
    // Both lavfi sources are endless; "-t 20" stands after the inputs and so limits the output.
    const wchar_t* args[] = {L"-nostdin", L"-loglevel", L"error", L"-y", L"-f", L"lavfi", L"-i",
                             source, L"-f", L"lavfi", L"-i",
                             L"sine=frequency=440:sample_rate=44100", L"-t", L"20", L"-c:v", L"mpeg4", L"-q:v", L"5",
                             L"-c:a", L"aac", L"-shortest", path};
    if (RunProgram(ffmpeg, std::vector<CString>(std::begin(args), std::end(args)), 60000) != 0 ||
        GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        context.print(L"demo: FAILED the sample video could not be made with " + ffmpeg);
        // A partial file left here would pass the existence test above on the next call and be
        // taken for a finished sample.
        DeleteFileW(path);
        return CString();
    }
    return path;
}

void PrintLeft(SDemoContext& context, const CString& what) {
    context.print(L"left: " + (what.IsEmpty() ? CString(L"nothing") : what));
}

CString JoinWords(const std::vector<CString>& parts, LPCWSTR last) {
    CString text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? last : L", ";
        text += parts[i];
    }
    return text;
}

CString CurrentSkinIni(CHostApp& host) {
    wchar_t folder[MAX_PATH * 2] = {};
    host.Services().GetString(L"CurrentSkinPath", folder, MAX_PATH * 2, 0);
    CString path(folder);
    // Unset until the module first reads its skin, which takes the default skin beside it.
    if (path.IsEmpty()) path = GetExecutableFolder() + L"skins\\default\\";
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\') path += L"\\";
    return path + L"skin.ini";
}

bool RunWithScript(SDemoContext& context, std::vector<SScriptStep> steps, ICommandExecutive* exec,
                   const CString& section, DWORD limitMs, const std::function<void()>& modal) {
    if (context.scriptPath.IsEmpty()) {
        modal();
        return true;
    }
    CDemoScriptRunner runner(std::move(steps), exec, CurrentSkinIni(context.host), section);
    runner.SetShotFile(context.shotPath);
    runner.Start(limitMs);
    modal();
    runner.Stop();
    for (const CString& line : runner.Log()) context.print(L"script: " + line);
    if (!runner.Finished()) context.print(L"demo: FAILED the script did not run to its end");
    return runner.Finished();
}
