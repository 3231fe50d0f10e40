// The host's named text settings, kept in a UTF-8 file of "name=value" lines so
// that they survive a restart. Names compare without regard to letter case. Every
// change is written to the file at once. Used on the host's user-interface thread.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

class CSettingsStore {
public:
    // path: the file to load now and to write on every change (may not exist yet).
    explicit CSettingsStore(const CString& path);
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Empty when unset.
    CString Get(const wchar_t* name) const;
    // false when the name is empty or the file could not be written (the value is kept in memory).
    bool Set(const wchar_t* name, const wchar_t* value);
    const CString& Path() const { return m_path; }

private:
    void Load();
    bool Save() const;

    struct SSetting {
        CString name;
        CString value;
    };
    CString m_path;
    std::vector<SSetting> m_settings;
};
