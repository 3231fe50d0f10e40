/*
 * Turns the host's skin setting into a folder path, and such a path into ANSI bytes.
 * ResolveSkinFolder reads through ReadSkinSetting and adds the default folder; both test for the
 * marker file on each call, so the mode follows what is on disk at that moment.
 */
#include "skin/window/SkinSetup.h"

#include "framework/App.h"
#include "framework/Path.h"

namespace nsSkin {

CString SkinModuleFolder() { return GetModuleFilePathFolder(AfxGetInstanceHandle(), true); }

CString ReadSkinSetting(IAppSettings* settings, const CString& moduleFolder) {
    if (!settings) return CString();
    if (GetFileAttributesW(moduleFolder + L"multibyte.txt") != INVALID_FILE_ATTRIBUTES) {
        // An 8-bit settings service: name and buffer are 8-bit text behind the wide types.
        char value[kSettingChars] = {};
        settings->GetString(reinterpret_cast<LPCWSTR>("CurrentSkinPath"), reinterpret_cast<LPWSTR>(value),
                            kSettingChars, 0);
        // Ends the text even if the service filled the whole buffer.
        value[kSettingChars - 1] = '\0';
        return CStringFromCodePage(value, CP_ACP);
    }
    wchar_t value[kSettingChars] = {};
    settings->GetString(L"CurrentSkinPath", value, kSettingChars, 0);
    value[kSettingChars - 1] = L'\0';
    return CString(value);
}

CString ResolveSkinFolder(IAppSettings* settings, const CString& moduleFolder) {
    if (!settings) return CString();
    CString folder = ReadSkinSetting(settings, moduleFolder);
    // The 8-bit mode keeps an empty setting as it is.
    if (!folder.IsEmpty() || GetFileAttributesW(moduleFolder + L"multibyte.txt") != INVALID_FILE_ATTRIBUTES)
        return folder;
    folder = JoinPath(moduleFolder, L"skins\\default\\");
    // Once stored, the next call finds a non-empty setting and returns before this point.
    settings->SetString(L"CurrentSkinPath", folder, 0);
    settings->SetString(L"SkinPath", folder, 0);
    return folder;
}

CStringA SkinPathToAnsi(const CString& path) {
    if (path.IsEmpty()) return CStringA();
    // The explicit length leaves out the terminator, so n counts text bytes alone and is exactly
    // the length the buffer below needs.
    int n = WideCharToMultiByte(CP_ACP, 0, path, path.GetLength(), nullptr, 0, " ", nullptr);
    if (n <= 0) return CStringA();
    CStringA whole;
    WideCharToMultiByte(CP_ACP, 0, path, path.GetLength(), whole.GetBufferSetLength(n), n, " ", nullptr);
    // 259 bytes plus the terminator fill a 260-byte buffer.
    return whole.GetLength() > kSettingChars - 1 ? whole.Left(kSettingChars - 1) : whole;
}

}  // namespace nsSkin
