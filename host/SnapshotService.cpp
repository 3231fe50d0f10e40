#include "host/SnapshotService.h"

#include "framework/CommandLine.h"
#include "framework/KernelHandle.h"
#include "host/ModuleLoader.h"

namespace {
// A frame of a local file takes well under a second; a hung ffmpeg must not hold
// the module's worker for ever.
constexpr DWORD kSnapshotTimeoutMs = 30000;
}  // namespace

CSnapshotService::CSnapshotService(const CString& ffmpegPath)
    : m_program(ffmpegPath.IsEmpty() ? GetExecutableFolder() + L"ffmpeg\\ffmpeg.exe" : ffmpegPath) {}

HRESULT STDMETHODCALLTYPE CSnapshotService::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_ISnapshotService) || IsEqualGUID(iid, IID_IUnknown)) {
        *object = static_cast<ISnapshotService*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CSnapshotService::TakeSnapshot(LPCWSTR mediaFile, LPCWSTR jpegPath, float seconds,
                                                         int) {
    if (!mediaFile || !jpegPath || !*mediaFile || !*jpegPath) return E_INVALIDARG;
    if (seconds < 0.0f) seconds = 0.0f;
    CString time;
    time.Format(L"%.3f", static_cast<double>(seconds));
    CString line;
    const wchar_t* args[] = {m_program, L"-nostdin", L"-loglevel", L"error", L"-y", L"-ss", time, L"-i",
                             mediaFile, L"-frames:v", L"1", L"-q:v", L"3", L"-f", L"image2", jpegPath};
    for (const wchar_t* arg : args) AppendCommandLineArgument(line, arg);

    DeleteFileW(jpegPath);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(m_program, line.GetBuffer(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &info))
        return E_FAIL;
    CKernelHandle process(info.hProcess), thread(info.hThread);
    if (WaitForSingleObject(process.Get(), kSnapshotTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 1000);
        DeleteFileW(jpegPath);
        return E_FAIL;
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    if (exitCode != 0 || GetFileAttributesW(jpegPath) == INVALID_FILE_ATTRIBUTES) return E_FAIL;
    return S_OK;
}
