// Makes a media-list dialog (merge or slideshow) the way the module keeps it: a
// popup of the application's main window at the place its skin gives, handed to
// the host's view list. The module object keeps the dialog; user-interface
// thread only.
#pragma once

#include <windows.h>

#include "dialogs/DialogTemplates.h"
#include "framework/App.h"
#include "module/AppModuleZelvio.h"

// keep stores the dialog in the module object before its window is made: the
// window asks the module for the dialog's sub-views while it is being made, and
// the module finds them by the dialog it keeps. A window that cannot be made
// takes the dialog out of the module again.
template <class Dialog>
HRESULT MakeMediaListPopup(CAppModuleZelvio& module, LPCWSTR skinName,
                           void (CAppModuleZelvio::*keep)(IMediaListDialog*), Dialog** built) {
    *built = nullptr;
    const RECT none = {};
    SSkinViewArgs args;
    args.skinName = skinName;
    args.parent = AfxGetMainWnd();
    args.rect = &none;
    args.templateId = IDD_MERGE_DIALOG;
    args.attachToHost = true;
    args.createLater = true;
    Dialog* dialog = nullptr;
    HRESULT hr = CreateSkinView(module, args, &dialog);
    if (FAILED(hr)) return hr;
    dialog->m_pZelvio = &module;
    (module.*keep)(dialog);
    if (!CreateSkinViewWindow(module, args, *dialog)) {
        delete dialog;  // which empties the module's slot that names it
        return E_FAIL;
    }
    *built = dialog;
    return S_OK;
}
