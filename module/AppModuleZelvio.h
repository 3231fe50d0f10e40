// CAppModuleZelvio, the editing module object that DllCreateObject hands to the
// host: life cycle, view list and view factory, the editing operations (IZelvio),
// the named-command executive over the command table, and the adaptor that makes
// the editing-UI object.
//
// The host owns the object until its one Release. Host calls arrive on the
// user-interface thread; the command-table parts (the setters, Execute and the
// handlers it runs) are also called on the player reader threads and go through
// the table's lock.
#pragma once

#include <windows.h>

#include <atomic>

#include "core/AppModuleBase.h"
#include "core/DialogModule.h"
#include "core/ModuleInterfaces.h"
#include "framework/String.h"
#include "module/CmdExecBase.h"
#include "module/ModuleUiHooks.h"

class CAppModuleZelvio
    : public IInterface<IZelvio, CVantorAppModuleBaseEx, CAppModuleZelvio, &IID_IZelvio>,
      public CAppModuleCmdExecBaseT<CAppModuleZelvio>,
      public IAppModuleAdaptor,
      public IDialogModule {
    using CmdExec = CAppModuleCmdExecBaseT<CAppModuleZelvio>;

public:
    CAppModuleZelvio() = default;
    ~CAppModuleZelvio() override;

    // IUnknown, for every interface of the object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IVantorAppModule
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    virtual HRESULT STDMETHODCALLTYPE Reserved9(UINT_PTR w1, UINT_PTR w2, UINT_PTR w3, UINT_PTR w4);

    // IVantorAppModuleUICtrl: the view factory.
    HRESULT STDMETHODCALLTYPE CreateView(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params,
                                         IVantorAppModuleView** view) override;

    // IAppModuleAdaptor
    HRESULT STDMETHODCALLTYPE CreateModule(GUID moduleId, IVantorAppModule** module) override;
    HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR w1, UINT_PTR w2, UINT_PTR w3, UINT_PTR w4) override;
    HRESULT STDMETHODCALLTYPE GetModuleIDs(GUID* ids, int* count) override;

    // IZelvio
    HRESULT STDMETHODCALLTYPE CreateEffectsInfo(SEffectsInfo** effects) override;
    HRESULT STDMETHODCALLTYPE CreateEditingInfo(SEditingInfo** editing) override;
    HRESULT STDMETHODCALLTYPE EditTitleClips(LPCWSTR discPath, int title, int chapter, SClipInfo* clips) override;
    HRESULT STDMETHODCALLTYPE EditFileClips(CString file, SClipInfo* clips) override;
    HRESULT STDMETHODCALLTYPE EditTitleEffects(LPCWSTR discPath, int title, int chapter, SEffectsInfo* effects,
                                               int panel) override;
    HRESULT STDMETHODCALLTYPE EditFileEffects(CString file, SEffectsInfo* effects, int panel) override;
    HRESULT STDMETHODCALLTYPE ShowMergeDialog(LPCWSTR* files, int count, SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE AddMergeItem(LPCWSTR* files, int count, SMergeInfo* merge,
                                           const SMovieInfo* movie) override;
    HRESULT STDMETHODCALLTYPE AddSlideItem(const int* values, int count, SMergeInfo* merge, INT_PTR) override;
    HRESULT STDMETHODCALLTYPE EditMergeItem(SEditingInfo* editing, int itemId) override;
    HRESULT STDMETHODCALLTYPE ShowSlideshowDialog(LPCWSTR* photos, int count, SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE EditSlideshowItem(SEditingInfo* editing, int itemId) override;
    HRESULT STDMETHODCALLTYPE RemoveFileEffects(CString file, SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE RemoveItem(int id, SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE ClearItems(SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE KeepOnlySegment(int segmentId, SEditingInfo* editing) override;
    HRESULT STDMETHODCALLTYPE AddWatermark(SEditingInfo* editing, CString file, CString text, int title,
                                           CString titleFile) override;
    HRESULT STDMETHODCALLTYPE MakeRingtone(ICommandExecutive* hostExecutive, IMediaConverter* converter,
                                           SEditingInfo* editing) override;

    // IDialogModule, for the dialogs this object owns.
    ICommandExecutive* CommandExecutive() override { return this; }
    IVantorAppModuleUICtrl* ViewControl() override { return this; }
    void* FindHostInterface(REFGUID moduleId, REFIID iid) override {
        return CVantorAppModuleBaseEx::FindHostService<void>(moduleId, iid);
    }
    void SetEnabled(LPCWSTR name, BOOL enabled, BOOL notify) override { CmdExec::SetEnabled(name, enabled, notify); }
    BOOL SetValue(LPCWSTR name, int value, BOOL notify) override { return CmdExec::SetValue(name, value, notify); }
    BOOL SetText(LPCWSTR name, LPCWSTR text, BOOL notify) override { return CmdExec::SetText(name, text, notify); }

    // Tells the host main module that a merge or slideshow dialog closed.
    void NotifyMergeDlgClose(BOOL created, int itemId) override;

    // Pushes control states into the clip and effects dialogs: the listed names
    // ("" = every control), or with NULL the pending names, which are then cleared.
    void UpdateViews(LPCWSTR names);

    // Command handlers named by the command table.
    HRESULT OnPlay(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnStop(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnMute(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnEffectsPanel(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnPlayProgress(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnMakeRingPlayProgress(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnEnableSubtitle(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnSubtitleBrowse(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnVertPosProgress(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnEditText(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnTitle(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnDuration(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnVideoSize(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnGeneralsSize(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnCropSize(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnCropPos(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnWatermarkPos(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnEnableCtrl(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnRestore(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnKeepAspect(LPCWSTR name, int code, SCommandParam* param);
    HRESULT OnEnableClip(LPCWSTR name, int code, SCommandParam* param);

    // The view factory's and the tests' way to the dialogs the module drives; a
    // dialog set here replaces the earlier one without deleting it.
    void SetClipDialog(IClipDialog* dialog) { m_pClipDlg.Set(dialog); }
    void SetEffectsDialog(IEffectsDialog* dialog) { m_pEffectsDlg.Set(dialog); }
    // The merge and slideshow dialogs, kept from before their windows are made.
    void SetMergeDialog(IMediaListDialog* dialog) { m_pMergeDlg.Set(dialog); }
    void SetSlideshowDialog(IMediaListDialog* dialog) { m_pSlideshowDlg.Set(dialog); }
    IClipDialog* ClipDialog() const { return m_pClipDlg.Get(); }
    IEffectsDialog* EffectsDialog() const { return m_pEffectsDlg.Get(); }
    IMediaListDialog* MergeDialog() const { return m_pMergeDlg.Get(); }
    IMediaListDialog* SlideshowDialog() const { return m_pSlideshowDlg.Get(); }
    IRingToneDialog* RingToneDialog() const { return m_pMakeRingDlg.Get(); }

    // Makes the merge or slideshow dialog once (through the UI hooks); the
    // hooks' failure as it is.
    HRESULT CreateMergeDialog();
    HRESULT CreateSlideshowDialog();

    // Runs the named panel's command (1 "Crop", 2 "Watermark", 3 "BtnSubtitle");
    // any other number selects nothing.
    void SelectEffectsPanel(int panel);

    // The media length as "%02d:%02d:%02d", kept by the "Duration" handler.
    const CString& TotalTime() const { return m_strTotalTime; }

protected:
    // "Duration" and "PlayProgress" back to nothing played, with notification.
    void ResetPlaybackControls();
    // Codes 2 to 4 of a progress slider (scrolled, tracked, dropped): position
    // reports stay off the slider while it is dragged, and a drop seeks seeker
    // (NULL: nothing); the dialog drops the reports from before its seek itself.
    HRESULT OnSliderDrag(int code, SCommandParam* param, CModuleDialog* seeker);
    // Two entries' texts from the block's data and extra numbers, then a refresh.
    HRESULT SetNumberTexts(LPCWSTR first, LPCWSTR second, SCommandParam* param);

    CString m_strTotalTime;
    // The dialogs the handlers and editing operations drive. The clip and effects
    // dialogs belong to their views; the others are made on first use and owned here.
    CDialogSlot<IEffectsDialog> m_pEffectsDlg;
    CDialogSlot<IClipDialog> m_pClipDlg;
    CDialogSlot<IMediaListDialog> m_pMergeDlg;
    CDialogSlot<IMediaListDialog> m_pSlideshowDlg;
    CDialogSlot<IRingToneDialog> m_pMakeRingDlg;
    std::atomic<bool> m_bDragging{false};  // a progress slider is being dragged

private:
    // Counts this object among the initialised ones; the last to end lets the
    // skin toolkit free what it keeps for the whole process.
    void CountLive(bool live);
    bool m_bLive = false;
};
