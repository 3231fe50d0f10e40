// The IZelvio part of the module object: the editing operations on records and
// the dialogs that edit them.
#include "core/AppModuleZelvio.h"

namespace {
// The operations that run a dialog wait for the dialogs.
HRESULT DialogNotBuiltYet() { return E_NOTIMPL; }
// The record operations wait for the editing records.
HRESULT RecordsNotBuiltYet() { return E_NOTIMPL; }
}  // namespace

// A NULL out pointer is refused with E_INVALIDARG before anything else. With a valid pointer the
// answer is E_NOTIMPL and *effects stays unwritten, so a caller must test the result before it
// reads the record.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEffectsInfo(SEffectsInfo** effects) {
    if (!effects) return E_INVALIDARG;
    return RecordsNotBuiltYet();
}

// Same order as CreateEffectsInfo: the pointer check comes first, and *editing is not touched on
// either path.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::CreateEditingInfo(SEditingInfo** editing) {
    if (!editing) return E_INVALIDARG;
    return RecordsNotBuiltYet();
}

// The arguments are unnamed because none is read: a NULL path or record gets the same E_NOTIMPL as
// a good one, and the clip record stays as it was.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleClips(LPCWSTR, int, int, SClipInfo*) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileClips(CString, SClipInfo*) { return DialogNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditTitleEffects(LPCWSTR, int, int, SEffectsInfo*, int) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditFileEffects(CString, SEffectsInfo*, int) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowMergeDialog(LPCWSTR*, int, SEditingInfo*) {
    return DialogNotBuiltYet();
}

// Takes no id from g_nextItemId and leaves the merge record's lists alone, so a call does not
// shift the ids of later items.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddMergeItem(LPCWSTR*, int, SMergeInfo*, const SMovieInfo*) {
    return RecordsNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddSlideItem(const int*, int, SMergeInfo*, INT_PTR) {
    return RecordsNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditMergeItem(SEditingInfo*, int) { return DialogNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ShowSlideshowDialog(LPCWSTR*, int, SEditingInfo*) {
    return DialogNotBuiltYet();
}

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::EditSlideshowItem(SEditingInfo*, int) { return DialogNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::RemoveFileEffects(CString, SEditingInfo*) {
    return RecordsNotBuiltYet();
}

// CAppModuleZelvioUI::RemoveItem hands the result of IZelvio's RemoveItem straight back, so a code
// returned here can reach its callers unchanged.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::RemoveItem(int, SEditingInfo*) { return RecordsNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::ClearItems(SEditingInfo*) { return RecordsNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::KeepOnlySegment(int, SEditingInfo*) { return RecordsNotBuiltYet(); }

HRESULT STDMETHODCALLTYPE CAppModuleZelvio::AddWatermark(SEditingInfo*, CString, CString, int, CString) {
    return RecordsNotBuiltYet();
}

// Neither the executive nor the converter is called, and no entry joins the record's ringtone
// list.
HRESULT STDMETHODCALLTYPE CAppModuleZelvio::MakeRingtone(ICommandExecutive*, IMediaConverter*, SEditingInfo*) {
    return DialogNotBuiltYet();
}
