// Screenshots for the demos: an area of the screen as the person sees it (every
// window over it included) written as a PNG file.
//
// User-interface thread of the host.
#pragma once

#include <windows.h>

#include "framework/String.h"

// Copies area (screen coordinates) from the screen and writes it to path as a
// PNG; false when the area is empty or the file cannot be written.
bool SaveScreenArea(const RECT& area, const CString& path);
