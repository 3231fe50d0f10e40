// Placing top-level windows. Stateless; the thread that owns the window.
#pragma once

#include <windows.h>

// Centres a popup on its owner when the owner is on screen, else on the work
// area of its monitor, and keeps it inside that work area.
void CentreOnOwner(HWND window);
