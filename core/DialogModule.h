// IDialogModule: what a module dialog reaches of the module object that owns it.
// The dialogs sit below the module object, so they see it only through this
// interface: the control states in the command table, the host's services, and
// the executive and view control a view is built with.
//
// The module object implements it and outlives its dialogs; a dialog borrows it.
// The state setters run on any thread (they take the command table's lock); the
// rest is for the user-interface thread.
#pragma once

#include <windows.h>

#include "core/ModuleInterfaces.h"

class IDialogModule {
public:
    // The module's executive over the command table (its GetValue reads a state).
    virtual ICommandExecutive* CommandExecutive() = 0;
    // The module's view control, which the host reaches a view's module through.
    virtual IVantorAppModuleUICtrl* ViewControl() = 0;
    // The interface iid of the host module moduleId; NULL when the host has none.
    virtual void* FindHostInterface(REFGUID moduleId, REFIID iid) = 0;

    // The command table's setters; notify queues the name for the next refresh.
    virtual void SetEnabled(LPCWSTR name, BOOL enabled, BOOL notify) = 0;
    virtual BOOL SetValue(LPCWSTR name, int value, BOOL notify) = 0;
    virtual BOOL SetText(LPCWSTR name, LPCWSTR text, BOOL notify) = 0;
    // Tells the host that a media-list dialog closed: created, and the item's id
    // (-1 for a new item or none).
    virtual void NotifyMergeDlgClose(BOOL created, int itemId) = 0;

    template <class I>
    I* HostService(REFGUID moduleId, REFIID iid) {
        return static_cast<I*>(FindHostInterface(moduleId, iid));
    }

protected:
    ~IDialogModule() = default;
};
