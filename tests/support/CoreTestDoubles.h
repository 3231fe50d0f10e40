// Small stand-ins for the host and for views, for the tests of the module
// object and its dialogs: a host that answers modules from a list, a host module
// answering one interface, a view that records what it is told, and a fixture
// that puts the module's command table back after each test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/CommandTable.h"
#include "core/ModuleInterfaces.h"

namespace core_test {

class CFakeHost : public IVantorAppHost {
public:
    void Add(REFGUID id, IUnknown* module) { m_modules.push_back({id, module}); }
    HRESULT failWith = S_OK;  // answered by GetModule when not S_OK
    bool answerNullModule = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetModule(REFGUID id, IUnknown** module) override {
        if (failWith != S_OK) return failWith;
        *module = nullptr;
        if (answerNullModule) return S_OK;
        for (auto& entry : m_modules) {
            if (IsEqualGUID(entry.id, id)) {
                *module = entry.module;
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

private:
    struct SEntry {
        GUID id;
        IUnknown* module;
    };
    std::vector<SEntry> m_modules;
};

// A host module that answers one IID with a given pointer.
class CFakeModule : public IUnknown {
public:
    CFakeModule(REFIID iid, void* object) : m_iid(iid), m_object(object) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualGUID(iid, m_iid)) return E_NOINTERFACE;
        *object = m_object;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

private:
    GUID m_iid;
    void* m_object;
};

// Records updates; Destroy only counts (the test owns the object).
class CFakeView : public IVantorAppModuleView {
public:
    explicit CFakeView(std::vector<std::string>* log = nullptr, const char* name = "") : m_log(log), m_name(name) {}
    int updates = 0;
    int destroyed = 0;
    LRESULT STDMETHODCALLTYPE OnParentMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    HRESULT STDMETHODCALLTYPE Update(IVantorAppModuleView*, UINT_PTR) override {
        ++updates;
        if (m_log) m_log->push_back(m_name);
        return S_OK;
    }
    HWND STDMETHODCALLTYPE GetHwnd() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE GetName(LPWSTR, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        ++destroyed;
        return S_OK;
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Puts the process-wide command table back as it was, whatever a test changed.
class CommandTableTest : public testing::Test {
protected:
    void SetUp() override { m_saved.assign(g_commandTable, g_commandTable + g_commandCount); }
    void TearDown() override { std::copy(m_saved.begin(), m_saved.end(), g_commandTable); }

private:
    std::vector<SCommandEntry> m_saved;
};

}  // namespace core_test
