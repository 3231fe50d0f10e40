// The process-wide table of named commands that also holds every control's state
// (enabled flag, value, text) and names the module handler each command runs.
//
// The table lives for the process and is shared by every module object. It is
// read and written from the user-interface thread and from the player reader
// threads, so every access to a mutable field goes through CommandTableLock(),
// held only for the access: never while a handler, a view or a message box runs.
// The names never change and are read without the lock.
#pragma once

#include <windows.h>

#include <vector>

#include "core/ControlValues.h"
#include "core/ModuleInterfaces.h"
#include "framework/Lock.h"
#include "framework/String.h"

class CAppModuleZelvio;

using CommandHandler = HRESULT (CAppModuleZelvio::*)(LPCWSTR name, int code, SCommandParam* param);

struct SCommandEntry {
    LPCWSTR m_pszName;    // command name = skin control name
    DWORD m_reserved[3];  // always 0
    BOOL m_bEnabled;
    int m_nValue;         // check state, position, index or a packed slider value
    WCHAR m_szText[kCommandTextChars];
    CommandHandler m_pfnHandler;  // none for most entries
};

extern SCommandEntry g_commandTable[];
extern const int g_commandCount;

// The one lock of the table and of every module's pending-name list.
CCriticalSection& CommandTableLock();

// Index of the first entry whose name equals name without regard to letter case
// (ordinal, locale-independent), or the first such entry that has a handler;
// -1 when none or for NULL.
int FindCommand(LPCWSTR name, bool withHandler = false);

// The units of text an entry keeps: all of them up to kCommandTextChars - 1, and
// never the first unit of a pair (a character of two units) that would not fit
// whole.
size_t CommandTextLength(LPCWSTR text);

// Appends to pieces every non-empty piece of text between separators, in order;
// a NULL text appends nothing.
void SplitString(std::vector<CString>& pieces, LPCWSTR text, LPCWSTR separator);
