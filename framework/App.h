// The application object of the module: the handle of the binary that holds the
// module's resources and the window that counts as the main window.
//
// The DLL's entry sets the instance handle once at load; a test program leaves it
// at its own executable. Set and read on the user-interface thread.
#pragma once

#include <windows.h>

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetInstanceHandle(HINSTANCE instance);

// The main window that was set, else the root owner of the calling thread's
// active window, else its first visible unowned window (may be NULL).
HWND AfxGetMainWnd();
void AfxSetMainWnd(HWND window);
