// The COM-server loader with a real configuration file beside this test program
// (named after it with ".cfg") and the project's own test server DLL.
#include <windows.h>
#include <objbase.h>

#include <string>

#include <gtest/gtest.h>

#include "core/ComServerLoader.h"
#include "tests/support/TestPaths.h"

namespace {

// The test server's class, and classes the configuration lists wrongly.
const GUID CLSID_TestComObject = {0x5D7E8E11, 0x4C1B, 0x4F3A, {0x9B, 0x27, 0x2E, 0x6A, 0x0C, 0x9D, 0x4F, 0x81}};
const GUID CLSID_MissingDll = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x01}};
const GUID CLSID_NoExports = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x02}};
// The last byte is 0xAB so that the registry form ends in the same digits as the unbraced line in
// the file. The lookup still has to miss it.
const GUID CLSID_MalformedKey = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0xAB}};
const GUID CLSID_WrongServer = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x03}};
const GUID CLSID_NotListed = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x04}};

// The configuration file is shared by the whole suite, while the loader is a process-wide object
// that each test creates through Init and TearDown removes. No test changes the file, so the tests
// can run in any order.
class ComServerLoader : public testing::Test {
protected:
    // Runs once, before the first test. Server names are appended straight to the folder, so
    // BinFolder has to end with a separator. CREATE_ALWAYS replaces a file left by an interrupted
    // run.
    static void SetUpTestSuite() {
        CStringA bin = CStringToCodePage(testing_support::BinFolder(), CP_ACP);
        CStringA text;
        text += "[VantorCOMSevers]\r\n";
        text += "{5D7E8E11-4C1B-4F3A-9B27-2E6A0C9D4F81}=" + bin + "TestComServer.dll\r\n";
        text += "{11111111-2222-3333-4444-555555555501}=" + bin + "NoSuchServer.dll\r\n";
        // A DLL of the build that has no DllGetClassObject.
        text += "{11111111-2222-3333-4444-555555555502}=" + bin + "Zelvio.dll\r\n";
        // Malformed: no braces, so no class id's registry form ever matches it.
        text += "11111111-2222-3333-4444-5555555555AB=" + bin + "TestComServer.dll\r\n";
        // Listed with a server that does not serve the class.
        text += "{11111111-2222-3333-4444-555555555503}=" + bin + "TestComServer.dll\r\n";
        HANDLE file = CreateFileA(ConfigPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // A failed assertion returns from this function at once, so WriteFile and CloseHandle
        // never get an invalid handle.
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, text.GetString(), static_cast<DWORD>(text.GetLength()), &written, nullptr);
        CloseHandle(file);
    }
    static void TearDownTestSuite() { DeleteFileA(ConfigPath()); }
    // Runs even when an assertion has ended the test early, so a loader never survives into the
    // next test, where Init would answer S_FALSE. It does no harm after a test that called Uninit
    // itself.
    void TearDown() override { CComServerLoader::Uninit(); }

    // Appends to the full program path and keeps its extension, so host.exe gives host.exe.cfg.
    // The loader must arrive at the same name, or it would not find the entries written above.
    static CStringA ConfigPath() {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        return CStringA(path) + ".cfg";
    }
    // GetModuleHandleW does not raise the load count, so asking does not itself keep the DLL in
    // memory.
    static bool ServerLoaded() { return GetModuleHandleW(L"TestComServer.dll") != nullptr; }
};

TEST_F(ComServerLoader, InitNamesTheFileAfterTheExecutableOnce) {
    EXPECT_EQ(S_OK, CComServerLoader::Init(nullptr));
    ASSERT_NE(nullptr, g_pComServerLoader);
    EXPECT_EQ(ConfigPath(), g_pComServerLoader->ConfigPath());
    CComServerLoader* first = g_pComServerLoader;
    // A second Init keeps the existing loader and says so with S_FALSE, which still passes a
    // SUCCEEDED check.
    EXPECT_EQ(S_FALSE, CComServerLoader::Init(nullptr));
    EXPECT_EQ(first, g_pComServerLoader);
    CComServerLoader::Uninit();
    EXPECT_EQ(nullptr, g_pComServerLoader);
    CComServerLoader::Uninit();  // without a loader: nothing
}

TEST_F(ComServerLoader, AListedServerLoadsAndUnloadsWhenItAllows) {
    ASSERT_EQ(S_OK, CComServerLoader::Init(nullptr));
    ASSERT_FALSE(ServerLoaded());
    IUnknown* first = nullptr;
    IUnknown* second = nullptr;
    ASSERT_EQ(S_OK, g_pComServerLoader->CreateInstance(CLSID_TestComObject, nullptr, CLSCTX_INPROC_SERVER,
                                                       IID_IUnknown, reinterpret_cast<void**>(&first)));
    ASSERT_EQ(S_OK, g_pComServerLoader->CreateInstance(CLSID_TestComObject, nullptr, CLSCTX_INPROC_SERVER,
                                                       IID_IUnknown, reinterpret_cast<void**>(&second)));
    // Each successful CreateInstance adds a record, even for a server already loaded. Windows
    // hands out the same module handle for a repeated load and counts it, so both records hold
    // equal handles.
    ASSERT_EQ(2u, g_pComServerLoader->Modules().size());
    EXPECT_EQ(g_pComServerLoader->Modules()[0], g_pComServerLoader->Modules()[1]);
    EXPECT_TRUE(ServerLoaded());

    // Objects alive: the server refuses to unload.
    g_pComServerLoader->FreeUnusedServers();
    EXPECT_TRUE(ServerLoaded());
    EXPECT_NE(nullptr, g_pComServerLoader->Modules()[0]);

    // Both objects must go before the unload below, because the server refuses while any of them
    // is alive.
    first->Release();
    second->Release();
    EXPECT_TRUE(g_pComServerLoader->TryUnloadServer(0));
    EXPECT_TRUE(ServerLoaded());  // loaded once more for the second record
    // The emptied record keeps its place. Had it been erased, index 0 would now name the second
    // record.
    EXPECT_FALSE(g_pComServerLoader->TryUnloadServer(0));
    // Uninit gives back the load held by the second record, which was the last one, and only then
    // does the DLL leave the process.
    CComServerLoader::Uninit();
    EXPECT_FALSE(ServerLoaded());
}

TEST_F(ComServerLoader, BadEntriesFailCleanly) {
    ASSERT_EQ(S_OK, CComServerLoader::Init(nullptr));
    struct SCase {
        const GUID* clsid;
        HRESULT expected;
        const char* what;
    };
    // The first two cases end at the lookup, before any DLL is touched. The other three find an
    // entry and fail at a later step, each with its own code.
    const SCase cases[] = {
        {&CLSID_NotListed, REGDB_E_CLASSNOTREG, "class not listed"},
        {&CLSID_MalformedKey, REGDB_E_CLASSNOTREG, "malformed class id in the file"},
        {&CLSID_WrongServer, CLASS_E_CLASSNOTAVAILABLE, "server without that class"},
        {&CLSID_MissingDll, E_INVALIDARG, "DLL missing"},
        {&CLSID_NoExports, E_UNEXPECTED, "DLL without DllGetClassObject"},
    };
    // Something else in the process may already hold this DLL, so the test compares the state
    // before and after instead of expecting it to be absent.
    bool zelvioLoadedBefore = GetModuleHandleW(L"Zelvio.dll") != nullptr;
    for (const SCase& c : cases) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.expected, g_pComServerLoader->CreateInstance(*c.clsid, nullptr, 0, IID_IUnknown, &object))
            << c.what;
    }
    EXPECT_TRUE(g_pComServerLoader->Modules().empty());
    EXPECT_EQ(zelvioLoadedBefore, GetModuleHandleW(L"Zelvio.dll") != nullptr);  // freed at once
    // The wrong-server case had to load this DLL to ask it for the class, so its absence here
    // shows that the failed attempt gave the load back.
    EXPECT_FALSE(ServerLoaded());
}

TEST_F(ComServerLoader, LoadServerRefusesMissingArguments) {
    HMODULE module = nullptr;
    void* object = nullptr;
    // LoadServer is static and needs no Init. The calls leave out the path, then give an empty
    // one, then omit the object pointer, and last the module pointer, which alone answers E_FAIL.
    EXPECT_EQ(E_INVALIDARG, CComServerLoader::LoadServer(nullptr, &module, CLSID_TestComObject, nullptr, 0,
                                                         IID_IUnknown, &object));
    EXPECT_EQ(E_INVALIDARG, CComServerLoader::LoadServer("", &module, CLSID_TestComObject, nullptr, 0, IID_IUnknown,
                                                         &object));
    EXPECT_EQ(E_INVALIDARG, CComServerLoader::LoadServer("x.dll", &module, CLSID_TestComObject, nullptr, 0,
                                                         IID_IUnknown, nullptr));
    EXPECT_EQ(E_FAIL, CComServerLoader::LoadServer("x.dll", nullptr, CLSID_TestComObject, nullptr, 0, IID_IUnknown,
                                                   &object));
    EXPECT_EQ(nullptr, module);
}

TEST_F(ComServerLoader, AnOverLongModulePathIsRefused) {
    CStringA configPath = "unchanged";
    // The path has 3 + 300 + 9 = 312 characters, well over MAX_PATH (260). The output string must
    // keep its old text when the path is refused.
    CStringA longPath = "C:\\" + CStringA(std::string(300, 'a').c_str()) + "\\host.exe";
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), CComServerLoader::BuildConfigPath(longPath, configPath));
    EXPECT_EQ(CStringA("unchanged"), configPath);
    // The longest path that still fits.
    CStringA fits = "C:\\" + CStringA(std::string(MAX_PATH - 1 - 3 - 4, 'b').c_str());
    // The name has 260 - 1 - 3 - 4 = 252 letters. With the 3 characters of the drive and 4 for
    // ".cfg" that makes 259, which leaves one place for the terminating zero.
    EXPECT_EQ(S_OK, CComServerLoader::BuildConfigPath(fits, configPath));
    EXPECT_EQ(MAX_PATH - 1, configPath.GetLength());
    EXPECT_EQ(E_INVALIDARG, CComServerLoader::BuildConfigPath(CStringA(), configPath));
}

}  // namespace
