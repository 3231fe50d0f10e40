// The scroll-bar skinning library as the module uses it: it remembers the skin
// file and section it was given, which windows have skinned scroll bars, and
// answers no parent notification as its own (the module's lists keep the system
// scroll bars). SkinSB_GetState lets tests read what the library was told.
//
// All state is process-wide and used on the user-interface thread that makes
// the calls; a lock keeps a stray call from another thread harmless.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

CRITICAL_SECTION g_lock;
char g_skinPath[MAX_PATH] = {};
char g_section[64] = {};
int g_loadCount = 0;
std::vector<HWND>* g_windows = nullptr;

struct CGuard {
    CGuard() { EnterCriticalSection(&g_lock); }
    ~CGuard() { LeaveCriticalSection(&g_lock); }
    CGuard(const CGuard&) = delete;
    CGuard& operator=(const CGuard&) = delete;
};

void CopyCut(char* target, size_t size, const char* source) {
    if (!source) source = "";
    size_t n = strnlen(source, size - 1);
    memcpy(target, source, n);
    target[n] = '\0';
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        InitializeCriticalSection(&g_lock);
        g_windows = new std::vector<HWND>();
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        delete g_windows;
        g_windows = nullptr;
        DeleteCriticalSection(&g_lock);
    }
    return TRUE;
}

extern "C" BOOL WINAPI SkinSB_LoadSkin(const char* iniPath, const char* section) {
    CGuard guard;
    CopyCut(g_skinPath, sizeof(g_skinPath), iniPath);
    CopyCut(g_section, sizeof(g_section), section);
    ++g_loadCount;
    return iniPath && GetFileAttributesA(iniPath) != INVALID_FILE_ATTRIBUTES;
}

extern "C" BOOL WINAPI SkinSB_InitializeScrollBar(HWND window) {
    if (!window || !IsWindow(window)) return FALSE;
    CGuard guard;
    if (std::find(g_windows->begin(), g_windows->end(), window) == g_windows->end()) g_windows->push_back(window);
    return TRUE;
}

extern "C" BOOL WINAPI SkinSB_UnInitializeScrollBar(HWND window) {
    CGuard guard;
    auto found = std::find(g_windows->begin(), g_windows->end(), window);
    if (found == g_windows->end()) return FALSE;
    g_windows->erase(found);
    return TRUE;
}

// 0: the notification is not the library's; the parent handles it as usual.
extern "C" LRESULT WINAPI SkinSB_ParentWndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Number of windows with skinned scroll bars; the last skin path, its section and
// the number of SkinSB_LoadSkin calls into the buffers when given.
extern "C" int WINAPI SkinSB_GetState(char* path, int pathSize, char* section, int sectionSize, int* loads) {
    CGuard guard;
    if (path && pathSize > 0) CopyCut(path, static_cast<size_t>(pathSize), g_skinPath);
    if (section && sectionSize > 0) CopyCut(section, static_cast<size_t>(sectionSize), g_section);
    if (loads) *loads = g_loadCount;
    return static_cast<int>(g_windows->size());
}
