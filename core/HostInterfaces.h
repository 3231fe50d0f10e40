// The host application's services as the module calls them, and the host object
// through which the module finds them by module GUID. The module never releases
// what it obtains here; the host owns every object and keeps it alive while the
// module lives. Unless a comment says otherwise, calls arrive on the host's
// user-interface thread.
//
// Where the module's calls leave an interface's base or slot order open, this
// header fixes it once: every service reached through QueryInterface derives from
// IUnknown and lists its operations in the order the module first needs them;
// interfaces handed over only as arguments (IMediaConverter, IEventSink) have no
// IUnknown base.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "core/Guids.h"

struct SEditingInfo;

// The host object given to IVantorAppModule::SetHost.
struct IVantorAppHost : public IUnknown {
    // The host module registered under moduleId, as its IUnknown; the caller then
    // asks it for the interface it needs. A failure means the service is absent.
    virtual HRESULT STDMETHODCALLTYPE GetModule(REFGUID moduleId, IUnknown** module) = 0;
};

// Named text settings of the host (CLSID_HostServicesModule).
struct IAppSettings : public IUnknown {
    // Fills buffer (size characters with the terminator); empty when unset.
    virtual HRESULT STDMETHODCALLTYPE GetString(LPCWSTR name, LPWSTR buffer, int size, int flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetString(LPCWSTR name, LPCWSTR value, int flags) = 0;
};

// Size in characters, terminator included, of every buffer the language service
// writes into: callers hand at least this much whatever size they work with.
constexpr int kLanguageBufferChars = 2048;

// The host's translation service (CLSID_HostServicesModule).
struct IAppLanguage : public IUnknown {
    // Translates the window's texts now and when the language changes.
    virtual HRESULT STDMETHODCALLTYPE RegisterWindow(HWND window, LPCWSTR section) = 0;
    // Translates the item texts of the menu.
    virtual HRESULT STDMETHODCALLTYPE TranslateMenu(HMENU menu, LPCWSTR section) = 0;
    // Translates buffer (kLanguageBufferChars characters) in place.
    virtual HRESULT STDMETHODCALLTYPE TranslateBuffer(LPWSTR buffer, LPCWSTR section) = 0;
    // Writes the translation of text (found by key when given) into buffer
    // (kLanguageBufferChars characters).
    virtual HRESULT STDMETHODCALLTYPE TranslateText(LPWSTR buffer, LPCWSTR text, LPCWSTR key) = 0;
};

// Run-time variables of the host (CLSID_HostServicesModule); not kept on disk.
struct IAppVariables : public IUnknown {
    // Fills buffer (size characters with the terminator); S_FALSE and empty when unset.
    virtual HRESULT STDMETHODCALLTYPE GetVariable(LPCWSTR name, LPWSTR buffer, int size) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVariable(LPCWSTR name, LPCWSTR value) = 0;
};

// Video thumbnails (CLSID_SnapshotModule): ISnapshotService stands beside its
// only caller, the snapshot worker, in media/SnapshotInterface.h.

// Progress callbacks of a host conversion job; implemented by the module and
// called on the thread that runs the job.
struct IEventSink {
    // 100 done, -1 failed; other values are progress.
    virtual void STDMETHODCALLTYPE OnProgress(int percent) = 0;
    virtual void STDMETHODCALLTYPE Reserved1(INT_PTR word) = 0;
    virtual void STDMETHODCALLTYPE Reserved2(INT_PTR word1, INT_PTR word2) = 0;
    virtual bool STDMETHODCALLTYPE IsStopped() = 0;
};

// The host command "MakeRingTone" of the executive handed to IZelvio::MakeRingtone:
// data "Check Device" with extra -1 asks for a device (1: none); data the path
// of a finished ".m4r" file hands that tone over (S_OK once it is on the
// device). The device's files are the person's: the host never replaces one
// and numbers a new tone whose name is taken. The module may give, in m_value,
// a buffer of kRingToneNameChars characters for the name the tone got there
// (the name alone, no folder); a host that does not fill it leaves it as it was.
constexpr int kRingToneNameChars = MAX_PATH;

// The host's converter, handed to IZelvio::MakeRingtone as an argument. Runs the
// conversion on the calling thread and reports through sink.
struct IMediaConverter {
    virtual HRESULT STDMETHODCALLTYPE ConvertFile(LPCWSTR source, LPCWSTR output, IEventSink* sink,
                                                  SEditingInfo* editing) = 0;
};

// Receives the items the user chose (CLSID_EditingItemsReceiverModule).
struct IEditingItemsReceiver : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReceiveItems(const int* ids, int count, SEditingInfo* editing) = 0;
};

// A host service the editing-UI object requires at start-up and never calls
// (CLSID_ReservedHostModule).
struct IReservedHostService : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved(INT_PTR word) = 0;
};
