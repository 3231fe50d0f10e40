#include "media/MediaInfoLib.h"

#include "framework/Lock.h"
#include "framework/Path.h"

namespace {

// The lock of g_mediaInfo. Constructed on first use, never destroyed, so that
// no exit-time destructor order can leave a reader thread on a deleted lock.
CCriticalSection& SharedLock() {
    static CCriticalSection* lock = new CCriticalSection;
    return *lock;
}

template <typename Fn>
bool LookUp(HMODULE module, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return entry != nullptr;
}

long long QueryDuration(CMediaInfoLib& info, const wchar_t* path, int streamKind) {
    if (!info.Load() || !info.HasHandle()) return 0;
    info.Open(path ? path : L"");
    // A file the library did not open has no duration of its own; asking anyway
    // could only return what an earlier file left behind.
    long long milliseconds = info.m_bOpened ? ParseDurationText(info.Get(streamKind)) : 0;
    info.CloseFile();
    return milliseconds;
}

}  // namespace

// Never destroyed: its release belongs to the module's shut-down, and an exit
// with the library still loaded must not unload it from DllMain.
CMediaInfoLib& g_mediaInfo = *new CMediaInfoLib;

CMediaInfoLib::~CMediaInfoLib() { Release(); }

bool CMediaInfoLib::Load() {
    if (!m_library) {
        CString path = JoinPath(GetModuleFilePathFolder(nullptr, true), L"MediaInfo.dll");
        m_library.Reset(LoadLibraryW(path));
        if (!m_library) return false;
    }
    if (m_hMediaInfo) return true;
    const HMODULE module = m_library.Get();
    if (!LookUp(module, "MediaInfo_New", m_pfnNew) || !LookUp(module, "MediaInfo_Open", m_pfnOpen) ||
        !LookUp(module, "MediaInfo_Get", m_pfnGet) || !LookUp(module, "MediaInfo_Close", m_pfnClose))
        return false;
    LookUp(module, "MediaInfo_Delete", m_pfnDelete);
    m_hMediaInfo = m_pfnNew();
    return true;
}

void CMediaInfoLib::Open(const wchar_t* path) {
    m_bOpened = (m_hMediaInfo && m_pfnOpen(m_hMediaInfo, path ? path : L"") > 0) ? 1 : 0;
}

const wchar_t* CMediaInfoLib::Get(int streamKind) {
    if (!m_hMediaInfo) return nullptr;
    return m_pfnGet(m_hMediaInfo, streamKind, 0, L"Duration", 1, 0);
}

void CMediaInfoLib::CloseFile() {
    if (m_hMediaInfo && m_bOpened) m_pfnClose(m_hMediaInfo);
    m_bOpened = 0;
}

void CMediaInfoLib::Release() {
    if (m_hMediaInfo) {
        m_pfnClose(m_hMediaInfo);
        if (m_pfnDelete) m_pfnDelete(m_hMediaInfo);
        m_hMediaInfo = nullptr;
    }
    m_bOpened = 0;
    m_library.Free();
    m_pfnNew = nullptr;
    m_pfnOpen = nullptr;
    m_pfnGet = nullptr;
    m_pfnClose = nullptr;
    m_pfnDelete = nullptr;
}

long long ParseDurationText(const wchar_t* text) {
    if (!text) return 0;
    while (*text == L' ' || *text == L'\t') ++text;
    bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+') ++text;
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        if (value > 922337203685477LL) return 0;  // no real duration is that long
        value = value * 10 + (*text - L'0');
    }
    return negative ? -value : value;
}

long long ReadMediaDuration(const wchar_t* path, int streamKind) {
    CMediaInfoLib info;
    return QueryDuration(info, path, streamKind);
}

long long ReadSharedMediaDuration(const wchar_t* path, int streamKind) {
    CLockGuard guard(SharedLock());
    return QueryDuration(g_mediaInfo, path, streamKind);
}

void ReleaseSharedMediaInfo() {
    CLockGuard guard(SharedLock());
    g_mediaInfo.Release();
}
