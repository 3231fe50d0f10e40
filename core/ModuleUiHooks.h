// Where the module object reaches the layers above core (the skin toolkit and the
// dialogs): the media-list items' shared look, the view factory, and the dialogs
// the module object holds. Those layers register their hooks once when the
// library loads; until then (and in core's own tests) the module runs without
// them: no item skin is loaded and no named view is built.
//
// Set and used on the host's user-interface thread.
#pragma once

#include <windows.h>

#include "core/ModuleInterfaces.h"

class CAppModuleZelvio;

// A dialog held by the module object. The module object deletes the merge and
// slideshow dialogs through this base; the clip and effects dialogs belong to
// their views.
class CModuleDialog {
public:
    virtual ~CModuleDialog() = default;
    virtual bool HasWindow() const = 0;
    // Pulls the listed controls (a comma list; "" = every control) from the command table.
    virtual void RefreshFromTable(LPCWSTR names) = 0;
};

struct IModuleUiHooks {
    // Loads and frees the look shared by the merge dialog's media-list items.
    virtual void LoadItemSkin(IAppSettings* settings) = 0;
    virtual void FreeItemSkin() = 0;
    // Lets go of what the media layer keeps for the whole process (the shared
    // MediaInfo library) when a module object uninitialises; whatever still needs
    // it loads it again. Never reached from DllMain.
    virtual void ReleaseSharedMedia() {}
    // Builds the named view for module; S_OK with the view in *view, or a failure
    // with *view left NULL. Registration in the module's view list is the caller's.
    virtual HRESULT BuildView(CAppModuleZelvio& module, LPCWSTR name, HWND parent, const RECT& rect,
                              LPCWSTR params, IVantorAppModuleView** view) = 0;

protected:
    ~IModuleUiHooks() = default;
};

// hooks stays owned by the caller and must outlive every module object; NULL removes them.
void SetModuleUiHooks(IModuleUiHooks* hooks);
IModuleUiHooks* GetModuleUiHooks();
