// The host's snapshot module (CLSID_SnapshotModule): writes one video frame as a
// JPEG file by running the Windows ffmpeg.exe installed beside the host in
// "ffmpeg\". Stateless, so the module's snapshot worker may call it from its own
// thread; owned by the host application object.
#pragma once

#include <windows.h>

#include "core/HostInterfaces.h"
#include "framework/String.h"
#include "media/SnapshotInterface.h"

class CSnapshotService : public ISnapshotService {
public:
    // ffmpegPath: the program to run; empty means "ffmpeg\ffmpeg.exe" beside the host.
    explicit CSnapshotService(const CString& ffmpegPath = CString());
    CSnapshotService(const CSnapshotService&) = delete;
    CSnapshotService& operator=(const CSnapshotService&) = delete;
    virtual ~CSnapshotService() = default;

    IUnknown* AsUnknown() { return this; }
    const CString& ProgramPath() const { return m_program; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // S_OK once ffmpeg has written the file; E_INVALIDARG for NULL paths, E_FAIL
    // when ffmpeg cannot run, fails, times out or writes nothing.
    HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR mediaFile, LPCWSTR jpegPath, float seconds,
                                           int flags) override;

private:
    CString m_program;
};
