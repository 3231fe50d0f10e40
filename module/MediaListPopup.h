// Makes a media-list dialog (merge or slideshow) the way the module keeps it: a
// popup of the application's main window at the place its skin gives, handed to
// the host's view list. The module object keeps the dialog; user-interface
// thread only.
#pragma once

#include <windows.h>

#include "dialogs/DialogTemplates.h"
#include "framework/App.h"
#include "module/AppModuleZelvio.h"

template <class Dialog>
HRESULT MakeMediaListPopup(CAppModuleZelvio& module, LPCWSTR skinName, Dialog** built) {
    *built = nullptr;
    const RECT none = {};
    SSkinViewArgs args;
    args.skinName = skinName;
    args.parent = AfxGetMainWnd();
    args.rect = &none;
    args.templateId = IDD_MERGE_DIALOG;
    args.attachToHost = true;
    HRESULT hr = CreateSkinView(module, args, built);
    if (SUCCEEDED(hr)) (*built)->m_pZelvio = &module;
    return hr;
}
