// ISnapshotService: the host's video-thumbnail service (CLSID_SnapshotModule,
// IID_ISnapshotService in core/Guids.h) as the snapshot worker calls it. The host
// owns the service and keeps it alive while the module lives; the module never
// releases it. Called on the module's snapshot worker thread.
#pragma once

#include <windows.h>
#include <unknwn.h>

struct ISnapshotService : public IUnknown {
    // Writes the frame at seconds of mediaFile as a JPEG file; success is >= 0.
    virtual HRESULT STDMETHODCALLTYPE TakeSnapshot(LPCWSTR mediaFile, LPCWSTR jpegPath, float seconds,
                                                   int flags) = 0;
};
