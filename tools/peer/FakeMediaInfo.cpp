// A MediaInfo library stand-in for the player's protocol tests: the "Duration"
// of a file is the number between "mi" and "ms" in its name ("len_mi90500ms.txt"
// gives 90500), and empty when the name holds none.
#include <windows.h>

#include <string>

namespace {
struct Instance {
    std::wstring duration;
};
}  // namespace

extern "C" {

__declspec(dllexport) void* __stdcall MediaInfo_New() { return new Instance; }

__declspec(dllexport) size_t __stdcall MediaInfo_Open(void* handle, const wchar_t* path) {
    auto* info = static_cast<Instance*>(handle);
    info->duration.clear();
    if (!path || !*path) return 0;
    std::wstring name(path);
    size_t at = name.rfind(L"_mi");
    size_t end = at == std::wstring::npos ? at : name.find(L"ms", at);
    if (end != std::wstring::npos) info->duration = name.substr(at + 3, end - at - 3);
    return 1;
}

__declspec(dllexport) const wchar_t* __stdcall MediaInfo_Get(void* handle, int, size_t, const wchar_t*, int, int) {
    return static_cast<Instance*>(handle)->duration.c_str();
}

__declspec(dllexport) void __stdcall MediaInfo_Close(void* handle) { static_cast<Instance*>(handle)->duration.clear(); }

__declspec(dllexport) void __stdcall MediaInfo_Delete(void* handle) { delete static_cast<Instance*>(handle); }
}
