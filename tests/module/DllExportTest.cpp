// The built module DLL loads and exports DllCreateObject and nothing else.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

namespace {

// Reads the built DLL's own PE headers in memory to see what it exports, imports and was built
// for. A module handle is the address the image is mapped at, so each relative address in the
// headers becomes a pointer by adding it to the base. The names are copied into strings, which
// stay valid after FreeLibrary. The first test loads the DLL as a program would; the second maps
// it only for inspection.
std::vector<std::string> ExportedNames(HMODULE module) {
    std::vector<std::string> names;
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A zero address means there is no export directory; going on would read the DOS header as if
    // it were one.
    if (!dir.VirtualAddress) return names;
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    // Ordinal-only exports would not show up by name.
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);
    return names;
}

TEST(ModuleDll, LoadsAndExportsDllCreateObjectAlone) {
    CString path = testing_support::BinFolder() + L"Zelvio.dll";
    HMODULE module = LoadLibraryW(path);
    ASSERT_NE(nullptr, module) << "error " << GetLastError();
    std::vector<std::string> names = ExportedNames(module);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("DllCreateObject", names[0]);
    // The listed name must also resolve to an address through the loader.
    EXPECT_NE(nullptr, reinterpret_cast<void*>(GetProcAddress(module, "DllCreateObject")));
    FreeLibrary(module);
}

TEST(ModuleDll, MatchesTheTestProgramsArchitecture) {
    CString path = testing_support::BinFolder() + L"Zelvio.dll";
    // Maps the image without running its entry point or loading the DLLs it imports, so the import
    // list can be read even where one of those is absent.
    HMODULE module = LoadLibraryExW(path, nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(nullptr, module);
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
#ifdef _WIN64
    EXPECT_EQ(IMAGE_FILE_MACHINE_AMD64, nt->FileHeader.Machine);
#else
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt->FileHeader.Machine);
#endif
    // Only system DLLs may be imported: the runtime is linked in.
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* imports = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    // The import table carries no count; a descriptor filled with zeros ends it.
    for (; imports->Name; ++imports) {
        std::string name(reinterpret_cast<const char*>(base + imports->Name));
        // Import names may come in any letter case. The cast to unsigned char is needed because
        // tolower is undefined for negative values.
        for (auto& ch : name) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(std::string::npos, name.find("libstdc++")) << name;
        EXPECT_EQ(std::string::npos, name.find("libgcc")) << name;
        EXPECT_EQ(std::string::npos, name.find("libwinpthread")) << name;
    }
    FreeLibrary(module);
}

}  // namespace
