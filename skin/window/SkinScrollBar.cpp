/*
 * Passes four scroll-bar calls on to entry points looked up by name in a DLL. Whichever function
 * is called first makes Library() load the DLL and fill one shared table; later calls read that
 * table and test their own pointer, so a DLL that lacks one export loses just that call.
 */
#include "skin/window/SkinScrollBar.h"

#include "framework/String.h"
#include "skin/window/SkinSetup.h"

namespace nsSkin {

namespace {

using LoadSkinFn = BOOL(WINAPI*)(const char*, const char*);
using WindowFn = BOOL(WINAPI*)(HWND);
using ParentProcFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct SScrollBarLibrary {
    bool tried = false;
    HMODULE module = nullptr;
    LoadSkinFn loadSkin = nullptr;
    WindowFn initialize = nullptr;
    WindowFn uninitialize = nullptr;
    ParentProcFn parentProc = nullptr;
};

SScrollBarLibrary g_library;

template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const SScrollBarLibrary& Library() {
    if (g_library.tried) return g_library;
    // Set before the load is tried, so a failed search is remembered too: later calls skip the
    // disk, and a DLL that appears afterwards is not picked up.
    g_library.tried = true;
    CString beside = SkinModuleFolder() + L"SkinScrollBar.Dll";
    HMODULE module = LoadLibraryW(beside);
    if (!module) module = LoadLibraryW(L"SkinScrollBar.Dll");
    if (!module) return g_library;
    g_library.module = module;
    g_library.loadSkin = Entry<LoadSkinFn>(module, "SkinSB_LoadSkin");
    g_library.initialize = Entry<WindowFn>(module, "SkinSB_InitializeScrollBar");
    g_library.uninitialize = Entry<WindowFn>(module, "SkinSB_UnInitializeScrollBar");
    g_library.parentProc = Entry<ParentProcFn>(module, "SkinSB_ParentWndProc");
    return g_library;
}

}  // namespace

void SkinSB_LoadSkin(const char* iniPath, const char* section) {
    if (auto fn = Library().loadSkin) fn(iniPath, section);
}

void SkinSB_InitializeScrollBar(HWND window) {
    if (auto fn = Library().initialize) fn(window);
}

void SkinSB_UnInitializeScrollBar(HWND window) {
    if (auto fn = Library().uninitialize) fn(window);
}

LRESULT SkinSB_ParentWndProc(HWND parent, UINT msg, WPARAM wp, LPARAM lp) {
    // 0 covers a missing library and a missing export alike, so the parent handles the message
    // itself.
    auto fn = Library().parentProc;
    return fn ? fn(parent, msg, wp, lp) : 0;
}

// Looks at the module alone: true even if one of the four lookups failed.
bool IsSkinScrollBarLoaded() { return Library().module != nullptr; }

}  // namespace nsSkin
