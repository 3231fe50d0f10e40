// Builders of the dialogs that are not part of the module yet: each builds no
// view, and the editing operations that need such a dialog fail clearly. A
// dialog that joins the module takes its builders from here into its own file.
#include "module/ViewBuilders.h"

namespace {
HRESULT NoView(IVantorAppModuleView** view) {
    if (view) *view = nullptr;
    return E_POINTER;
}
template <class T>
HRESULT NoDialog(T** dialog) {
    if (dialog) *dialog = nullptr;
    return E_NOTIMPL;
}
}  // namespace


