// Text and file helpers shared by the media-list dialogs and their preview
// windows. Stateless; any thread.
#pragma once

#include <windows.h>

#include "framework/String.h"

// "%02d:%02d:%02d" of whole seconds (division toward zero).
CString FormatSeconds(int seconds);
// "<position>/<length>", each as FormatSeconds gives it.
CString FormatPlayTime(int position, int length);
// The extension (as PathFindExtensionW gives it, any case) is that of a still image.
BOOL IsImageFile(LPCWSTR path);
