// CLibrary: sole owner of one loaded library (LoadLibrary), freed when the owner
// goes. It cannot be copied, only moved; one thread owns it at a time. Never let
// one go inside DllMain.
#pragma once

#include <windows.h>

class CLibrary {
public:
    CLibrary() = default;
    explicit CLibrary(HMODULE module) : m_module(module) {}
    ~CLibrary() { Free(); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;
    CLibrary(CLibrary&& other) noexcept : m_module(other.Detach()) {}
    CLibrary& operator=(CLibrary&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    HMODULE Get() const { return m_module; }
    explicit operator bool() const { return m_module != nullptr; }

    // The export name as a function of type Fn; NULL when the library or the
    // export is missing.
    template <typename Fn>
    Fn Export(const char* name) const {
        if (!m_module) return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }

    HMODULE Detach() {
        HMODULE module = m_module;
        m_module = nullptr;
        return module;
    }
    void Reset(HMODULE module = nullptr) {
        Free();
        m_module = module;
    }
    void Free() {
        if (m_module) ::FreeLibrary(m_module);
        m_module = nullptr;
    }

private:
    HMODULE m_module = nullptr;
};
