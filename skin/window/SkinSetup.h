// Where a skinned view finds its skin: the folder of the module's own file, the
// host setting "CurrentSkinPath" (8-bit when the marker file "multibyte.txt" lies
// beside the module) and the fallback "skins\default\" beside the module, which
// is then written back as "CurrentSkinPath" and "SkinPath"; CSkinLocation, the
// skin folder and skin file read from the setting once; and the 8-bit
// conversion the set-up uses.
//
// No state beyond the location's two paths; the settings object is borrowed.
// User-interface thread.
#pragma once

#include <windows.h>

#include "core/HostInterfaces.h"
#include "framework/Path.h"
#include "framework/String.h"

namespace nsSkin {

// Size in characters (or bytes in the 8-bit mode) of the settings buffers.
constexpr int kSettingChars = 260;

// Folder of the file of the module that holds this code, with a trailing
// backslash; empty when the name cannot be read.
CString SkinModuleFolder();

// The host's "CurrentSkinPath" as it stands (empty when unset or for NULL
// settings), read in the 8-bit mode when the marker lies in moduleFolder.
CString ReadSkinSetting(IAppSettings* settings, const CString& moduleFolder);

// The skin folder from the host's settings; moduleFolder ends with a backslash.
// An empty setting gives moduleFolder + "skins\default\", stored back in both
// settings, except in the 8-bit mode, where it stays empty. NULL settings: empty.
CString ResolveSkinFolder(IAppSettings* settings, const CString& moduleFolder);

// Where the current skin lies: its folder and its "skin.ini". An empty folder
// gives an empty skin file and names no file.
class CSkinLocation {
public:
    CSkinLocation() = default;
    explicit CSkinLocation(const CString& folder)
        : m_folder(folder), m_iniPath(folder.IsEmpty() ? CString() : JoinPath(folder, L"skin.ini")) {}

    // The folder the host's setting names, without the default skin's fallback.
    static CSkinLocation FromSetting(IAppSettings* settings) {
        return CSkinLocation(ReadSkinSetting(settings, SkinModuleFolder()));
    }
    // The folder as a view's set-up resolves it (ResolveSkinFolder).
    static CSkinLocation Resolve(IAppSettings* settings) {
        return CSkinLocation(ResolveSkinFolder(settings, SkinModuleFolder()));
    }

    const CString& Folder() const { return m_folder; }
    const CString& IniPath() const { return m_iniPath; }
    // A file of the skin; empty when the location is.
    CString PathOf(const wchar_t* name) const { return m_folder.IsEmpty() ? CString() : JoinPath(m_folder, name); }

private:
    CString m_folder;
    CString m_iniPath;
};

// The path in the system ANSI code page as the scroll-bar library takes it:
// characters without an 8-bit form become blanks, the result is cut to 259 bytes.
CStringA SkinPathToAnsi(const CString& path);

}  // namespace nsSkin
