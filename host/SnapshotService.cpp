/*
 * Turns a snapshot request into one blocking ffmpeg run and judges it by the exit code and by
 * whether the picture exists afterwards. QueryInterface hands out the object without counting, as
 * the fixed reference counts leave its lifetime to the owner.
 */
#include "host/SnapshotService.h"

#include "host/ModuleLoader.h"
#include "host/ProcessRun.h"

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
    // The -ss option stands before -i so that ffmpeg seeks in the input instead of decoding up to
    // the position; 12.5 seconds is passed as "12.500". The array only borrows the text of time.
    const wchar_t* args[] = {L"-nostdin", L"-loglevel", L"error", L"-y", L"-ss", time, L"-i",
                             mediaFile, L"-frames:v", L"1", L"-q:v", L"3", L"-f", L"image2", jpegPath};
    // An old picture must go first, or the existence check below could take it for this run's
    // result.
    DeleteFileW(jpegPath);
    const int exitCode = RunProgram(m_program, std::vector<CString>(std::begin(args), std::end(args)),
                                    kSnapshotTimeoutMs);
    if (exitCode != 0 || GetFileAttributesW(jpegPath) == INVALID_FILE_ATTRIBUTES) {
        // A run ended at the time limit may have left a partly written picture.
        if (exitCode == -2) DeleteFileW(jpegPath);
        return E_FAIL;
    }
    return S_OK;
}
