#include "skin/window/SkinSetup.h"

#include "framework/App.h"

namespace nsSkin {

CString SkinModuleFolder() {
    CString path;
    DWORD size = MAX_PATH;
    for (int attempt = 0; attempt < 8; ++attempt, size *= 2) {
        DWORD got = GetModuleFileNameW(AfxGetInstanceHandle(), path.GetBuffer(static_cast<int>(size)), size);
        if (got == 0) return CString();
        if (got < size) {
            path.ReleaseBuffer(static_cast<int>(got));
            int slash = path.ReverseFind(L'\\');
            return slash >= 0 ? path.Left(slash + 1) : CString();
        }
    }
    return CString();
}

CString ResolveSkinFolder(IAppSettings* settings, const CString& moduleFolder) {
    if (!settings) return CString();
    if (GetFileAttributesW(moduleFolder + L"multibyte.txt") != INVALID_FILE_ATTRIBUTES) {
        // An 8-bit settings service: name and buffer are 8-bit text behind the wide types.
        char value[kSettingChars] = {};
        settings->GetString(reinterpret_cast<LPCWSTR>("CurrentSkinPath"), reinterpret_cast<LPWSTR>(value),
                            kSettingChars, 0);
        value[kSettingChars - 1] = '\0';
        return CStringFromCodePage(value, CP_ACP);
    }
    wchar_t value[kSettingChars] = {};
    settings->GetString(L"CurrentSkinPath", value, kSettingChars, 0);
    value[kSettingChars - 1] = L'\0';
    CString folder(value);
    if (!folder.IsEmpty()) return folder;
    folder = JoinSkinPath(moduleFolder, L"skins\\default\\");
    settings->SetString(L"CurrentSkinPath", folder, 0);
    settings->SetString(L"SkinPath", folder, 0);
    return folder;
}

CString JoinSkinPath(const CString& folder, const wchar_t* file) {
    CString joined = folder;
    if (!joined.IsEmpty() && joined[joined.GetLength() - 1] != L'\\' && joined[joined.GetLength() - 1] != L'/')
        joined += L'\\';
    joined += file;
    return joined;
}

CStringA SkinPathToAnsi(const CString& path) {
    if (path.IsEmpty()) return CStringA();
    int n = WideCharToMultiByte(CP_ACP, 0, path, path.GetLength(), nullptr, 0, " ", nullptr);
    if (n <= 0) return CStringA();
    CStringA whole;
    WideCharToMultiByte(CP_ACP, 0, path, path.GetLength(), whole.GetBufferSetLength(n), n, " ", nullptr);
    return whole.GetLength() > kSettingChars - 1 ? whole.Left(kSettingChars - 1) : whole;
}

}  // namespace nsSkin
