// The interfaces through which the host drives the module objects, and the view
// interfaces shared with the skin toolkit. COM-shaped without reference counting:
// AddRef counts nothing and Release deletes the whole object. The host owns a
// module object from DllCreateObject until its one Release; every interface
// pointer of it dies with it. Calls arrive on the host's user-interface thread,
// except ICommandExecutive, which the player reader threads call too.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <vector>

#include "core/Guids.h"
#include "core/HostInterfaces.h"
#include "framework/String.h"

struct SClipInfo;
struct SEffectsInfo;
struct SMergeInfo;
struct SMovieInfo;
struct SEditingInfo;

// Private window messages of the module's views.
constexpr UINT WM_SKINVIEW_EVENT = 0x87D0;     // wParam = event, lParam = LPCWSTR element name
constexpr UINT WM_SKINVIEW_COMMAND = 0x87D1;   // event value inside WM_SKINVIEW_EVENT
constexpr UINT WM_VIEW_RELOADTEXTS = 0x87D2;   // "what" of IVantorAppModuleView::Update: texts changed
constexpr UINT WM_VIEW_PRETRANSLATE = 0x87D3;  // OnParentMessage with lParam = MSG*; result 1 = handled

// A view window as the host and the module see it. No QueryInterface, no counting.
struct IVantorAppModuleView {
    virtual LRESULT STDMETHODCALLTYPE OnParentMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // what = WM_VIEW_RELOADTEXTS, or an LPCWSTR comma list of control names (NULL or "" = all).
    virtual HRESULT STDMETHODCALLTYPE Update(IVantorAppModuleView* sender, UINT_PTR what) = 0;
    virtual HWND STDMETHODCALLTYPE GetHwnd() = 0;
    // E_POINTER for a NULL buffer; otherwise the name cut to size - 1 characters.
    virtual HRESULT STDMETHODCALLTYPE GetName(LPWSTR buffer, int size) = 0;
    // Destroys the window and deletes the view object.
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;
};

// Pulls the named controls' states from the command table into a view.
struct IUIOperation {
    virtual void STDMETHODCALLTYPE UpdateUI(LPCWSTR names) = 0;
    virtual void STDMETHODCALLTYPE ReservedOperation() = 0;
    virtual INT_PTR STDMETHODCALLTYPE ReservedQuery(INT_PTR word) = 0;
};

// Life cycle of a module object.
struct IVantorAppModule : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetHost(IVantorAppHost* host) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModuleID(REFGUID moduleId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize() = 0;
    virtual HRESULT STDMETHODCALLTYPE Uninitialize() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7(INT_PTR word) = 0;
    virtual ~IVantorAppModule() = default;
};

// Creating, registering and destroying named views (IID_IVantorAppModuleUICtrl).
struct IVantorAppModuleUICtrl : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateView(LPCWSTR name, HWND parent, const RECT* rect, LPCWSTR params,
                                                 IVantorAppModuleView** view) = 0;
    virtual HRESULT STDMETHODCALLTYPE DestroyView(IVantorAppModuleView* view) = 0;
    virtual HRESULT STDMETHODCALLTYPE BroadcastUpdate(IVantorAppModuleView* sender, LPARAM what) = 0;
    virtual HRESULT STDMETHODCALLTYPE AttachView(IVantorAppModuleView* view) = 0;
    virtual HRESULT STDMETHODCALLTYPE DetachView(IVantorAppModuleView* view) = 0;
};

// Makes the library's second module object (IID_IAppModuleAdaptor). No IUnknown base.
struct IAppModuleAdaptor {
    virtual HRESULT STDMETHODCALLTYPE CreateModule(GUID moduleId, IVantorAppModule** module) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR w1, UINT_PTR w2, UINT_PTR w3, UINT_PTR w4) = 0;
    // ids holds *count entries; needs room for at least 2.
    virtual HRESULT STDMETHODCALLTYPE GetModuleIDs(GUID* ids, int* count) = 0;
};

// Argument block of ICommandExecutive::Execute. The text-carrying fields are
// pointer-sized so that a text address survives on 64-bit builds; unset fields are 0.
struct SCommandParam {
    HWND m_hSender;   // sending dialog, 0 when sent by code
    int m_nX;
    int m_nY;
    INT_PTR m_value;  // int, or LPCWSTR for text events
    INT_PTR m_data;   // LPCWSTR or int
    int m_nExtra;
};

// Kinds of ICommandExecutive::GetValue: the entry's value; a progress bar's
// limit (the module's own table answers the value for it too); the address of
// the entry's text.
constexpr int CMD_VALUE_NUMBER = 0;
constexpr int CMD_VALUE_LIMIT = 1;
constexpr int CMD_VALUE_TEXT = 2;

// Codes of ICommandExecutive::Execute for a slider's events: the thumb moves,
// it was let go at a position (TB_THUMBPOSITION), the scroll ended (TB_ENDTRACK).
constexpr int CMD_SLIDER_MOVING = 2;
constexpr int CMD_SLIDER_RELEASED = 3;
constexpr int CMD_SLIDER_ENDED = 4;

// SCommandParam::m_nExtra of an edit's text change.
constexpr int CMD_EXTRA_TEXT_CHANGED = 13;

// Named commands (IID_ICommandExecutive): offered by the module and by the host.
struct ICommandExecutive : public IUnknown {
    // The entry's enabled flag; 0 for an unknown name.
    virtual BOOL STDMETHODCALLTYPE IsEnabled(LPCWSTR name) = 0;
    // Kind CMD_VALUE_TEXT: the address of the entry's text; otherwise its value.
    // -1 for an unknown name, whatever the kind.
    virtual INT_PTR STDMETHODCALLTYPE GetValue(LPCWSTR name, int kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE Execute(LPCWSTR name, int code, SCommandParam* param) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved(UINT_PTR w1, UINT_PTR w2, UINT_PTR w3, UINT_PTR w4) = 0;
    virtual ~ICommandExecutive() = default;
};

// The editing operations (IID_IZelvio). No IUnknown slots.
struct IZelvio {
    virtual HRESULT STDMETHODCALLTYPE CreateEffectsInfo(SEffectsInfo** effects) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEditingInfo(SEditingInfo** editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditTitleClips(LPCWSTR discPath, int title, int chapter, SClipInfo* clips) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditFileClips(CString file, SClipInfo* clips) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditTitleEffects(LPCWSTR discPath, int title, int chapter,
                                                       SEffectsInfo* effects, int panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditFileEffects(CString file, SEffectsInfo* effects, int panel) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowMergeDialog(LPCWSTR* files, int count, SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddMergeItem(LPCWSTR* files, int count, SMergeInfo* merge,
                                                   const SMovieInfo* movie) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddSlideItem(const int* values, int count, SMergeInfo* merge,
                                                   INT_PTR ignored) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditMergeItem(SEditingInfo* editing, int itemId) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowSlideshowDialog(LPCWSTR* photos, int count, SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE EditSlideshowItem(SEditingInfo* editing, int itemId) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFileEffects(CString file, SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveItem(int id, SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearItems(SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE KeepOnlySegment(int segmentId, SEditingInfo* editing) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddWatermark(SEditingInfo* editing, CString file, CString text, int title,
                                                   CString titleFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE MakeRingtone(ICommandExecutive* hostExecutive, IMediaConverter* converter,
                                                   SEditingInfo* editing) = 0;
};

// Access to the shared editing record for the host's other parts (IID_IZelvioUI).
// No IUnknown slots.
struct IZelvioUI {
    // The shared record, owned by the object; NULL before Initialize and after Uninitialize.
    virtual SEditingInfo* STDMETHODCALLTYPE GetEditingInfo() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved1(INT_PTR w1, INT_PTR w2, INT_PTR w3) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2(INT_PTR w1) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved3(INT_PTR w1, INT_PTR w2, INT_PTR w3) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4(INT_PTR w1) = 0;
    virtual HRESULT STDMETHODCALLTYPE SubmitItemList(const std::vector<int>& ids) = 0;
    virtual HRESULT STDMETHODCALLTYPE SubmitItems(const int* ids, int count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7(INT_PTR w1, INT_PTR w2) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveItem(int id) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearItems() = 0;
};
