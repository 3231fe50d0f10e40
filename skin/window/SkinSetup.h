// Where a skinned view finds its skin: the folder of the module's own file, the
// host setting "CurrentSkinPath" (8-bit when the marker file "multibyte.txt" lies
// beside the module) and the fallback "skins\default\" beside the module, which
// is then written back as "CurrentSkinPath" and "SkinPath"; and the path joining
// and 8-bit conversion the set-up uses.
//
// No state of its own; the settings object is borrowed. User-interface thread.
#pragma once

#include <windows.h>

#include "core/HostInterfaces.h"
#include "framework/String.h"

namespace nsSkin {

// Size in characters (or bytes in the 8-bit mode) of the settings buffers.
constexpr int kSettingChars = 260;

// Folder of the file of the module that holds this code, with a trailing
// backslash; empty when the name cannot be read.
CString SkinModuleFolder();

// The skin folder from the host's settings; moduleFolder ends with a backslash.
// An empty setting gives moduleFolder + "skins\default\", stored back in both
// settings, except in the 8-bit mode, where it stays empty. NULL settings: empty.
CString ResolveSkinFolder(IAppSettings* settings, const CString& moduleFolder);

// folder + file with one backslash between them (none added to an empty folder).
CString JoinSkinPath(const CString& folder, const wchar_t* file);

// The path in the system ANSI code page as the scroll-bar library takes it:
// characters without an 8-bit form become blanks, the result is cut to 259 bytes.
CStringA SkinPathToAnsi(const CString& path);

}  // namespace nsSkin
