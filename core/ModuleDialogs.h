// The module's dialogs as the module object sees them: what its command handlers
// and editing operations ask of the clip, effects, merge, slideshow and ring-tone
// dialogs. The dialogs (a layer above) implement these classes; the module
// object holds them through CDialogSlot, so a dialog that goes clears the
// module's pointer only while the pointer still names it.
//
// Every operation has a harmless default, so a handler that reaches a dialog
// kind which has not been given an operation does nothing. Dialogs and slots are
// used on the user-interface thread only.
#pragma once

#include <windows.h>

#include <memory>

#include "core/ModuleInterfaces.h"
#include "framework/String.h"

struct ISnapshotService;

class CModuleDialog {
public:
    CModuleDialog() = default;
    CModuleDialog(const CModuleDialog&) = delete;
    CModuleDialog& operator=(const CModuleDialog&) = delete;
    // Clears the slot that still names this dialog.
    virtual ~CModuleDialog() {
        if (auto slot = m_slot.lock()) {
            if (*slot == this) *slot = nullptr;
        }
    }

    virtual bool HasWindow() const = 0;
    // The window the module's messages about this dialog stand over; NULL while it has none.
    virtual HWND Window() const { return nullptr; }
    // Pulls the listed controls (a comma list; "" = every control) from the command table.
    virtual void RefreshFromTable(LPCWSTR names) = 0;

    // Playback of the dialogs that hold a player.
    virtual void Play() {}
    virtual void Stop() {}
    // mode: 0 for every dialog but the ring-tone maker, which knows more.
    virtual void SeekToPercent(int /*percent*/, int /*mode*/ = 0) {}
    // Runs the dialog modally: IDOK, or IDCANCEL for every other end.
    virtual INT_PTR RunModal() { return IDCANCEL; }

private:
    template <class T>
    friend class CDialogSlot;
    std::weak_ptr<CModuleDialog*> m_slot;
};

// The module's pointer to one dialog. The dialog may be deleted by someone else
// (its view); then the slot reads NULL, unless it names another dialog by then.
template <class T>
class CDialogSlot {
public:
    CDialogSlot() : m_ptr(std::make_shared<CModuleDialog*>(nullptr)) {}
    CDialogSlot(const CDialogSlot&) = delete;
    CDialogSlot& operator=(const CDialogSlot&) = delete;

    T* Get() const { return static_cast<T*>(*m_ptr); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The dialog exists and has a window.
    bool Live() const { return Get() && Get()->HasWindow(); }

    // Names dialog from now on; an earlier dialog is replaced, not deleted.
    void Set(T* dialog) {
        *m_ptr = dialog;
        if (dialog) static_cast<CModuleDialog*>(dialog)->m_slot = m_ptr;
    }
    // The dialog, which the caller now deletes; the slot is empty.
    T* Release() {
        T* dialog = Get();
        *m_ptr = nullptr;
        return dialog;
    }

private:
    std::shared_ptr<CModuleDialog*> m_ptr;
};

// The clip dialog: plays one file or disc title and edits its clip segments.
class IClipDialog : public CModuleDialog {
public:
    virtual void SetDialogRect(const RECT* /*rect*/) {}
    virtual void SetFile(const CString& /*file*/, SClipInfo* /*clips*/) {}
    virtual void SetFileWithTitle(LPCWSTR /*path*/, int /*title*/, int /*chapter*/, SClipInfo* /*clips*/) {}
    // Builds the scrap list inside parent and hands out its view.
    virtual HRESULT CreateScrapListView(LPCWSTR /*name*/, HWND /*parent*/, const RECT* /*rect*/,
                                        LPCWSTR /*params*/, IVantorAppModuleView** view) {
        if (view) *view = nullptr;
        return E_NOTIMPL;
    }
    virtual void SetSnapshotService(ISnapshotService* /*service*/) {}
};

// The effects dialog and what the crop, watermark and subtitle handlers ask of it.
class IEffectsDialog : public CModuleDialog {
public:
    virtual void SetDialogRect(const RECT* /*rect*/) {}
    virtual void SetFile(const CString& /*file*/, SEffectsInfo* /*effects*/) {}
    virtual void SetFileWithTitle(LPCWSTR /*path*/, int /*title*/, int /*chapter*/, SEffectsInfo* /*effects*/) {}
    // The new keep-aspect flag.
    virtual BOOL ToggleKeepAspect() { return FALSE; }
    // Each answers the index of the matching size in the crop-size box, or -1.
    virtual int ResetCrop() { return -1; }
    virtual int SetCropSize(int /*width*/, int /*height*/) { return -1; }
    virtual void RefreshControls(LPCWSTR /*names*/, BOOL /*flag*/) {}
    virtual void SetWatermarkText(const CString& /*text*/) {}
    virtual void TranslateText(CString& /*text*/) {}
    virtual void SetSubtitlePosition(int /*percent*/) {}
    // The subtitle file the person chose, whole (the panel's text may hold only its start).
    virtual void SetSubtitlePath(const CString& /*path*/) {}
    // The video's source width as the dialog last learned it; 0 when unknown.
    virtual int SourceWidth() const { return 0; }
};

// The modeless merge and slideshow dialogs, made on first use and kept.
class IMediaListDialog : public CModuleDialog {
public:
    virtual void Reset() {}
    virtual void SetFiles(LPCWSTR* /*files*/, int /*count*/, SEditingInfo* /*editing*/) {}
    virtual void LoadItem(SEditingInfo* /*editing*/, int /*itemId*/) {}
    virtual void Show(int /*showCommand*/) {}
};

// The ring-tone maker, run modally on the host's converter.
class IRingToneDialog : public CModuleDialog {
public:
    virtual void SetHostObjects(ICommandExecutive* /*hostExecutive*/, IMediaConverter* /*converter*/,
                                SEditingInfo* /*editing*/) {}
    // A run is on: from its window's opening until it has returned, its worker gone.
    virtual bool IsRunning() const { return false; }
};
