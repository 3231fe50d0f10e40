// The four calls of the scroll-bar skinning library "SkinScrollBar.Dll", found at
// run time beside the module (then on the usual search path). Without the
// library every call does nothing and answers 0, so lists keep the system's
// scroll bars.
//
// The library stays loaded for the life of the process once found; it is never
// freed from DllMain. User-interface thread only.
#pragma once

#include <windows.h>

namespace nsSkin {

// Points the library at a skin file and section (8-bit text, as it takes them).
void SkinSB_LoadSkin(const char* iniPath, const char* section);
void SkinSB_InitializeScrollBar(HWND window);
void SkinSB_UnInitializeScrollBar(HWND window);
// Non-zero: the notification was the library's and this is the parent's answer.
LRESULT SkinSB_ParentWndProc(HWND parent, UINT msg, WPARAM wp, LPARAM lp);
// Whether the library was found (loads it on first use).
bool IsSkinScrollBarLoaded();

}  // namespace nsSkin
