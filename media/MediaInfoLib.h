// CMediaInfoLib: the MediaInfo library ("MediaInfo.dll" in the folder of the
// host process's executable), loaded at run time, with its entry points and one
// MediaInfo handle. The only value the module asks it for is "Duration".
//
// A local instance belongs to one thread. g_mediaInfo is shared by every player
// reader thread and is used only through ReadSharedMediaDuration, under its own
// process-wide lock. The module releases it from its shut-down, never from
// DllMain: an instance still loaded when the process exits is left to the system.
#pragma once

#include <windows.h>

#include "framework/Library.h"
#include "framework/String.h"

class CMediaInfoLib {
public:
    // The library's exports are __stdcall and take UTF-16 text.
    using PfnNew = void*(__stdcall*)();
    using PfnOpen = size_t(__stdcall*)(void* handle, const wchar_t* path);
    using PfnGet = const wchar_t*(__stdcall*)(void* handle, int streamKind, size_t streamNumber,
                                              const wchar_t* parameter, int infoKind, int searchKind);
    using PfnClose = void(__stdcall*)(void* handle);
    using PfnDelete = void(__stdcall*)(void* handle);

    enum StreamKind { kStreamGeneral = 0, kStreamVideo = 1 };

    CMediaInfoLib() = default;
    ~CMediaInfoLib();
    CMediaInfoLib(const CMediaInfoLib&) = delete;
    CMediaInfoLib& operator=(const CMediaInfoLib&) = delete;

    // Loads the library and makes the handle; false when the file or an entry
    // point is missing (a later call tries again).
    bool Load();
    // Sets m_bOpened: a handle is held and the library opened the file.
    void Open(const wchar_t* path);
    // The "Duration" text of the first stream of the kind; NULL without a handle.
    const wchar_t* Get(int streamKind);
    // Closes the open file, so that the file is not held and the next query
    // cannot see this file's values.
    void CloseFile();
    // Deletes the handle and unloads the library. Never call it from DllMain.
    void Release();

    bool HasHandle() const { return m_hMediaInfo != nullptr; }

    int m_bOpened = 0;
    CLibrary m_library;
    void* m_hMediaInfo = nullptr;
    PfnNew m_pfnNew = nullptr;
    PfnOpen m_pfnOpen = nullptr;
    PfnGet m_pfnGet = nullptr;
    PfnClose m_pfnClose = nullptr;
    PfnDelete m_pfnDelete = nullptr;
};

// A "Duration" text as whole milliseconds: leading blanks and a sign allowed,
// reading stops at the first non-digit, so decimals are dropped ("2960.000000" gives 2960); NULL, empty or no number give 0.
long long ParseDurationText(const wchar_t* text);

// One duration query with a local instance: milliseconds, 0 when unknown.
long long ReadMediaDuration(const wchar_t* path, int streamKind);

// The same on the shared instance g_mediaInfo, under its lock.
long long ReadSharedMediaDuration(const wchar_t* path, int streamKind);

// Releases g_mediaInfo (from the module's shut-down, outside DllMain).
void ReleaseSharedMediaInfo();

extern CMediaInfoLib& g_mediaInfo;
