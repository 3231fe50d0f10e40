// Where the module object reaches the skin toolkit and the dialogs: the
// media-list items' shared look, the view factory, and the dialogs the module
// object holds. The view library registers its hooks once when the DLL loads;
// until then (and in the module object's own tests) the module runs without
// them: no item skin is loaded and no named view is built.
//
// Set and used on the host's user-interface thread.
#pragma once

#include <windows.h>

#include "core/ModuleDialogs.h"
#include "core/ModuleInterfaces.h"

class CAppModuleZelvio;

struct IModuleUiHooks {
    // Loads and frees the look shared by the merge dialog's media-list items.
    virtual void LoadItemSkin(IAppSettings* settings) = 0;
    virtual void FreeItemSkin() = 0;
    // Frees what the skin toolkit keeps for the whole process (decoded skin
    // pictures, the parsed skin files) once no module object is initialised.
    virtual void FreeSharedSkin() {}
    // Builds the named view for module; S_OK with the view in *view, or a failure
    // with *view left NULL. Registration in the module's view list is the caller's.
    virtual HRESULT BuildView(CAppModuleZelvio& module, LPCWSTR name, HWND parent, const RECT& rect,
                              LPCWSTR params, IVantorAppModuleView** view) = 0;
    // Make the dialogs that the editing operations create on first use. Each
    // answers S_OK with the new dialog, owned by the module object from then on,
    // or a failure with *dialog NULL.
    virtual HRESULT CreateMergeDialog(CAppModuleZelvio&, IMediaListDialog** dialog) { return NotBuilt(dialog); }
    virtual HRESULT CreateSlideshowDialog(CAppModuleZelvio&, IMediaListDialog** dialog) { return NotBuilt(dialog); }
    virtual HRESULT CreateRingToneDialog(CAppModuleZelvio&, IRingToneDialog** dialog) { return NotBuilt(dialog); }

protected:
    ~IModuleUiHooks() = default;
    template <class T>
    static HRESULT NotBuilt(T** dialog) {
        if (dialog) *dialog = nullptr;
        return E_NOTIMPL;
    }
};

// hooks stays owned by the caller and must outlive every module object; NULL removes them.
void SetModuleUiHooks(IModuleUiHooks* hooks);
IModuleUiHooks* GetModuleUiHooks();
