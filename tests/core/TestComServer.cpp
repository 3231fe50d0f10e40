// A small in-process COM server of the project's own, for the COM-server loader's
// tests: one class (CLSID_TestComObject, IUnknown only) with counted objects, and
// DllCanUnloadNow answering S_OK once no object and no lock is left.
#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <new>

namespace {

// {5D7E8E11-4C1B-4F3A-9B27-2E6A0C9D4F81}
const GUID CLSID_TestComObject = {0x5D7E8E11, 0x4C1B, 0x4F3A, {0x9B, 0x27, 0x2E, 0x6A, 0x0C, 0x9D, 0x4F, 0x81}};

// Live CTestObject instances, counted in the constructor and destructor. The static factory is not
// among them, so it does not hold back DllCanUnloadNow.
std::atomic<long> g_objects(0);
std::atomic<long> g_locks(0);

class CTestObject : public IUnknown {
public:
    CTestObject() { ++g_objects; }
    virtual ~CTestObject() { --g_objects; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (!IsEqualGUID(iid, IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied first because delete this destroys m_refs, and the return value
        // still needs it.
        long left = --m_refs;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

private:
    // Starts at 1 for the reference CreateInstance holds while it asks for the interface.
    std::atomic<long> m_refs{1};
};

class CFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IClassFactory)) {
            *object = this;
            // No AddRef is needed here: g_factory is static, so AddRef and Release return fixed
            // numbers and its lifetime follows the module's.
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* created = new (std::nothrow) CTestObject();
        if (!created) return E_OUTOFMEMORY;
        // On success the count goes from 1 to 2 and back to 1, which leaves the caller the only
        // reference. For an interface other than IUnknown nothing is added, so the Release below
        // deletes the object and g_objects drops back.
        HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }
};

CFactory g_factory;

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(clsid, CLSID_TestComObject)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

// A LockServer(TRUE) without its LockServer(FALSE) keeps the answer at S_FALSE even when no object
// is left.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE; }
