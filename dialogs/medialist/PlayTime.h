// Text and file helpers shared by the media-list dialogs and their preview
// windows (a time alone is FormatSeconds of core/ControlValues.h). Stateless;
// any thread.
#pragma once

#include <windows.h>

#include "core/ControlValues.h"
#include "framework/String.h"

// "<position>/<length>", each as FormatSeconds gives it.
CString FormatPlayTime(int position, int length);
// The extension (as PathFindExtensionW gives it, any case) is that of a still image.
BOOL IsImageFile(LPCWSTR path);
