// The builders behind the view factory's names, one group a dialog, each in a
// file of its own (ViewsPanels.cpp, ViewsClip.cpp, ...). A builder answers S_OK
// with the view in *view, or a failure with *view left NULL; E_POINTER means no
// view comes out (also for a sub-view whose owning dialog does not exist yet).
// A dialog that is not part of the module has builders that build nothing
// (E_POINTER, and E_NOTIMPL for its maker). User-interface thread only.
#pragma once

#include <windows.h>

#include "core/ModuleDialogs.h"
#include "core/ModuleInterfaces.h"

class CAppModuleZelvio;

struct SViewRequest {
    LPCWSTR name;  // as the caller wrote it
    HWND parent;
    RECT rect;
    LPCWSTR params;
};

using ViewBuilder = HRESULT (*)(CAppModuleZelvio& module, const SViewRequest& request,
                                IVantorAppModuleView** view);

// The generic child panels of the effects dialog (ViewsPanels.cpp).
HRESULT BuildCropDialog(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildWatermarkDialog(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildSubtitleDialog(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);

// The clip dialog and its scrap list (ViewsClip.cpp).
HRESULT BuildClipDialog(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildScrapList(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);

// The effects dialog and its preview.
HRESULT BuildEffectsDialog(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildVideoPreview(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);

// A sub-view of the media-list dialog (the merge or slideshow dialog the module
// keeps) inside the request's parent; E_POINTER while there is no dialog or when
// no view comes out (ViewsMediaList.cpp).
HRESULT BuildMediaListView(IMediaListDialog* dialog, const SViewRequest& request, IVantorAppModuleView** view);

// The merge dialog's views, and the dialog itself, made on first use.
HRESULT BuildTitleCreditView(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildMergeListView(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildPlayWndM(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT MakeMergeDialog(CAppModuleZelvio&, IMediaListDialog** dialog);

// The slideshow dialog's views, and the dialog itself.
HRESULT BuildCreditViewSS(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildPhotoListSS(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT BuildEffectsListSS(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT MakeSlideshowDialog(CAppModuleZelvio&, IMediaListDialog** dialog);

// The ring-tone maker's list, and the dialog itself.
HRESULT BuildRingToneList(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
HRESULT MakeRingToneDialog(CAppModuleZelvio&, IRingToneDialog** dialog);

// A name the factory knows that builds no view.
HRESULT BuildNothing(CAppModuleZelvio&, const SViewRequest&, IVantorAppModuleView**);
