// The module's ICommandExecutive over the process-wide command table, with the
// control-state setters that the dialogs and handlers use and the module's list
// of names changed with notification ("pending" names, each followed by a comma).
//
// A mix-in of the module class Module (CRTP): QueryInterface, AddRef and Release
// are the module object's. The setters and queries run on any thread; each takes
// CommandTableLock() for the access only, and Execute runs the handler after the
// lock is released.
#pragma once

#include <windows.h>

#include <cwchar>

#include "module/CommandTable.h"
#include "core/ModuleInterfaces.h"
#include "framework/Lock.h"
#include "framework/NoThrow.h"
#include "framework/String.h"

template <class Module>
class CAppModuleCmdExecBaseT : public ICommandExecutive {
public:
    BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR name) override {
        int index = FindCommand(name);
        if (index < 0) return FALSE;
        CLockGuard guard(CommandTableLock());
        return g_commandTable[index].m_bEnabled;
    }

    INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR name, int kind) override {
        int index = FindCommand(name);
        if (index < 0) return -1;
        if (kind == CMD_VALUE_TEXT) return reinterpret_cast<INT_PTR>(g_commandTable[index].m_szText);
        CLockGuard guard(CommandTableLock());
        return g_commandTable[index].m_nValue;
    }

    HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int code, SCommandParam* param) override {
        if (!name) return E_INVALIDARG;
        // Equal names may stand twice; the first one with a handler runs. Handlers
        // are fixed at load, so the look-up needs no lock.
        const int index = FindCommand(name, true);
        if (index < 0) return E_NOTIMPL;
        const SCommandEntry& entry = g_commandTable[index];
        return CallNoThrow([&] { return (static_cast<Module*>(this)->*entry.m_pfnHandler)(name, code, param); });
    }

    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return E_NOTIMPL; }

    void SetEnabled(LPCWSTR name, BOOL enabled, BOOL notify) {
        int index = FindCommand(name);
        if (index < 0) return;
        CLockGuard guard(CommandTableLock());
        SCommandEntry& entry = g_commandTable[index];
        if (entry.m_bEnabled == enabled) return;
        entry.m_bEnabled = enabled;
        if (notify) QueueLocked(name);
    }

    BOOL SetValue(LPCWSTR name, int value, BOOL notify) {
        int index = FindCommand(name);
        if (index < 0) return FALSE;
        CLockGuard guard(CommandTableLock());
        SCommandEntry& entry = g_commandTable[index];
        if (entry.m_nValue == value) return TRUE;
        entry.m_nValue = value;
        if (notify) QueueLocked(name);
        return TRUE;
    }

    // The text as given, letter case included (a control shows what a person
    // typed, and the dialogs store what the table holds); a longer text is cut
    // before the pair of units that would not fit whole.
    BOOL SetText(LPCWSTR name, LPCWSTR text, BOOL notify) {
        if (!text) return FALSE;
        int index = FindCommand(name);
        if (index < 0) return FALSE;
        const size_t length = CommandTextLength(text);
        CLockGuard guard(CommandTableLock());
        SCommandEntry& entry = g_commandTable[index];
        if (wcsncmp(entry.m_szText, text, length) == 0 && entry.m_szText[length] == L'\0') return TRUE;
        wmemcpy(entry.m_szText, text, length);
        entry.m_szText[length] = L'\0';
        if (notify) QueueLocked(name);
        return TRUE;
    }

    // True for NULL; otherwise whether name stands in the pending list, letter case counting.
    bool IsPending(LPCWSTR name) const {
        if (!name) return true;
        CLockGuard guard(CommandTableLock());
        return IsPendingLocked(name);
    }

    // A copy of the pending list.
    CString GetPending() const {
        CLockGuard guard(CommandTableLock());
        return m_strPending;
    }

    // The pending list, emptied in the same step, so that no name queued
    // meanwhile is lost.
    CString TakePending() {
        CLockGuard guard(CommandTableLock());
        CString pending = m_strPending;
        m_strPending.Empty();
        return pending;
    }

private:
    bool IsPendingLocked(LPCWSTR name) const {
        std::vector<CString> pieces;
        SplitString(pieces, m_strPending, L",");
        for (const CString& piece : pieces) {
            if (piece == name) return true;
        }
        return false;
    }

    void QueueLocked(LPCWSTR name) {
        if (IsPendingLocked(name)) return;
        m_strPending += name;
        m_strPending += L",";
    }

    CString m_strPending;
};
