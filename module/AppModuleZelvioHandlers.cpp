// The command handlers of the module object. Only "Mute" has its final form (it
// does nothing); the others answer E_NOTIMPL until the dialogs they drive exist.
#include "module/AppModuleZelvio.h"

namespace {
// One place to find every handler that still waits for its behaviour.
HRESULT HandlerNotBuiltYet() { return E_NOTIMPL; }
}  // namespace

HRESULT CAppModuleZelvio::OnMute(LPCWSTR, int, SCommandParam*) { return S_OK; }

HRESULT CAppModuleZelvio::OnPlay(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnStop(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnEffectsPanel(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnPlayProgress(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnMakeRingPlayProgress(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnEnableSubtitle(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnSubtitleBrowse(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnVertPosProgress(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnEditText(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnTitle(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnDuration(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnVideoSize(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnGeneralsSize(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnCropSize(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnCropPos(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnWatermarkPos(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnEnableCtrl(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnRestore(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnKeepAspect(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
HRESULT CAppModuleZelvio::OnEnableClip(LPCWSTR, int, SCommandParam*) { return HandlerNotBuiltYet(); }
