// Placing top-level windows. Stateless but for the message box's hook, which
// lives on the calling thread for as long as its box opens; the thread that
// owns the window.
#pragma once

#include <windows.h>

// Centres a popup on its owner when the owner is on screen, else on the work
// area of its monitor, and keeps it inside that work area.
void CentreOnOwner(HWND window);

// MessageBoxW, with the box centred on its owner as CentreOnOwner places a popup
// (the system centres it on the screen). Without an owner it is MessageBoxW.
int MessageBoxOnOwner(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
