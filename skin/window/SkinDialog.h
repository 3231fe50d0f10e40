// nsSkin::CSkinDialog: the skinned dialog window. No system caption or border:
// background, frame and shape come from the skin's images; it drags by any free
// point, resizes by its painted borders with its own cursors, relays tooltips,
// owns its skinned controls and turns their reports into named events.
//
// The dialog owns every control object, piece bitmap and string record; they go
// in DestroySkinControls (on WM_DESTROY) and the destructor. The object can make
// its window again after the old one is destroyed; while it has none it keeps
// its pictures (state images, body and frame pieces) packed, and the next skin
// load unpacks each one it does not load or cut again, so that one stays as it
// was. User-interface thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/GdiObject.h"
#include "skin/controls/SkinControl.h"
#include "skin/format/PackedPicture.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/window/FrameGeometry.h"

namespace nsSkin {

class CSkinButton;
class CSkinProgress;
class CSkinSlider;
class CSkinLabel;
class CSkinEdit;
class CSkinListBox;
class CSkinComboBox;

struct _STRING_INFO {
    CString text;
    CFont font;
    COLORREF colour = 0;
    RECT rect = {};
    UINT format = 0;
    CBitmap background;
};

// How AddComboBox makes a combo box.
struct SComboBoxArgs {
    CString name;
    int index = 0;
    RECT rect = {};
    bool editable = false;                 // with an edit and the input history
    const wchar_t* historyFile = nullptr;  // NULL: the host's "config\HistroyRecord.bin"
};

class CSkinDialog : public CDialog, public ISkinControlOwner {
public:
    CSkinDialog();
    CSkinDialog(UINT templateId, HWND parent);
    ~CSkinDialog() override;

    // Named events, in the order of the dialog's virtual operations. The index
    // forms are the controls' reports (ISkinControlOwner) and name a control by
    // its own index; an index that names no control is dropped.
    virtual void OnProgressEvent(CString name, int pos);
    virtual void OnButtonEvent(CString name);
    void OnButtonClicked(int index) override;
    virtual void OnSliderEvent(CString name, int code, int pos);
    void OnSliderChanged(int index, int code, int pos) override;
    virtual void OnLabelEvent(CString name);
    void OnLabelClicked(int index) override;
    virtual void OnComboBoxEvent(LPCWSTR name, int index, CString text);
    void OnComboBoxSelChanged(int index) override;
    void OnControlMouseMove(CString name, int x, int y) override;
    void OnTextChanged(LPCWSTR name, LPCWSTR text) override;
    void OnEditSetFocus() override;
    void OnEditKillFocus() override;
    virtual CString GetToolTipExtra(LPCWSTR name);
    virtual int ReloadTexts(LPCWSTR section);
    virtual void SetWindowRgnFromBitmap(CBitmap* mask, const POINT* offset);
    virtual void LoadSkin();
    virtual void TranslateString(CString& text, LPCWSTR key);
    void OnProgressChanged(int index, int pos) override;

    // Skin loading (skin/window/SkinLoader.cpp and SkinLoaderInput.cpp): the process-wide skin file and this
    // dialog's section, the control sections, the window's shape and the texts of
    // the existing controls.
    void SetSkinPath(LPCWSTR iniPath, LPCWSTR section);
    BOOL ApplyWindowMask(CString maskKey);
    void LoadButtons(CIniReader& ini);
    void LoadLabels(CIniReader& ini);
    void LoadSliders(CIniReader& ini);
    void LoadProgressBars(CIniReader& ini);
    void LoadEdits(CIniReader& ini);
    void LoadListBoxes(CIniReader& ini);
    void LoadComboBoxes(CIniReader& ini);
    void LoadSkinStrings(CIniReader& ini);
    // ReloadTexts for the edits, list boxes and combo boxes.
    void ReloadInputTexts(CIniReader& ini, const CString& section);
    // The dialog's one tooltip control, shared by its controls. OnInitDialog
    // asks for it; its window is made the first time the mouse comes over the
    // dialog or one of its controls, or the first time ToolTip() is called,
    // and the tools registered until then go into it in their order (a
    // tooltip window costs a top-level window, which the first paint need not
    // wait for). Before OnInitDialog asks for it no tool is registered.
    CToolTipCtrl& ToolTip();
    // The dialog's tool for a control window: added, or dropped and added
    // again with the new text, its text changed, or dropped.
    void RegisterToolTip(HWND control, const CString& text);
    void ReplaceToolTip(HWND control, const CString& text);
    void UpdateToolTipText(HWND control, const CString& text);
    void DropToolTip(HWND control);
    // Makes the tooltip window now if it was asked for and is not made yet.
    void OnControlHovered() override { MakeToolTip(); }
    HCURSOR m_hSkinCursor = nullptr;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Whether OnInitDialog loads the current skin file; false for a dialog that
    // loads its own skin right after (each load makes every control again).
    virtual bool LoadsSkinAtInit() const { return true; }
    // The pictures packed when the last window went, put back where nothing was
    // loaded or cut since; the state images or the frame's pieces and body.
    void UnpackKeptStatePictures();
    void UnpackKeptFramePictures();

    // Controls of the dialog; each report carries the control's own index.
    CSkinButton* AddButton(const CString& name, int index, const RECT& rect, const wchar_t* caption = L"");
    CSkinButton* FindButton(const CString& name) const;
    void EnableButton(CString name, BOOL enable);
    void SetButtonImages(CString name, CString normal, CString over, CString down, CString disabled);
    CSkinSlider* AddSlider(const CString& name, int index, const RECT& rect, BOOL horizontal, int min, int max);
    CSkinLabel* AddLabel(const CString& name, int index, const RECT& rect, const CString& text);
    void EnableSlider(CString name, BOOL enable);
    // extraStyle adds to visible, tab stop and horizontal auto-scroll.
    CSkinEdit* AddEdit(const CString& name, int index, const RECT& rect, DWORD extraStyle = 0);
    CSkinListBox* AddListBox(const CString& name, int index, const RECT& rect);
    CSkinComboBox* AddComboBox(const SComboBoxArgs& args);
    CSkinProgress* AddProgress(const CString& name, int index, const RECT& rect, BOOL horizontal);
    _STRING_INFO* AddString(const CString& text, const RECT& rect, UINT format, COLORREF colour);
    void DestroySkinControls();

    // Frame and background (window type 0 draws the frame pieces cut from "Main").
    // mainRows, when given, holds the pixels of m_bmpMain to cut the pieces from.
    BOOL LoadFrameEdge(FrameEdgeKind edge, LPCWSTR value, const CDibRows* mainRows = nullptr);
    const CFrameGeometry& Geometry() const { return m_frame; }
    void GetSkinClientRect(RECT* out) const;
    // What a dialog reads of its own in the current skin description: the value
    // of key in its skin section (or in section when given), cut to maxChars
    // characters unless maxChars is negative; and a number as the description's
    // reader reads one (defaultValue for a key missing or empty).
    CString SkinValue(LPCWSTR key, int maxChars = -1, LPCWSTR section = nullptr) const;
    int SkinNumber(LPCWSTR key, int defaultValue) const;
    UINT HitTestBorders(POINT screenPoint) const;
    // Draws the frame and body as they stand at the window's current size; the
    // picture is composed off screen once a size and drawn in one blit.
    void DrawFrame(HDC dc);
    BOOL OnEraseBkgnd(HDC dc);
    void RelayoutControls();
    BOOL StretchRegion(CRgn* region, int newWidth, int newHeight);
    // The window a press on a free point drags: the dialog if it is a popup,
    // else its top-most ancestor.
    HWND GetDragTarget() const;
    static HCURSOR LoadHandCursor() { return LoadCursorW(nullptr, IDC_HAND); }

    CString m_strSkinSection;
    int m_nWindowType = 0;
    COLORREF m_crOtherColor = CLR_INVALID;
    COLORREF m_crBkColor = 0;
    CBitmap m_bmpMain, m_bmpOver, m_bmpDown, m_bmpDisabled, m_bmpNormalNoPanel, m_bmpBody;
    CBitmap m_pieces[4][kPieceCount];
    BOOL m_bAdvancedPanel = FALSE;
    BOOL m_bResizingMask = FALSE;
    UINT m_nSizingHit = 0;
    // m_ptLastCursor when no border drag has moved yet.
    static constexpr POINT kNoCursor = {0xFFFFFF, 0xFFFFFF};
    POINT m_ptLastCursor = kNoCursor;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
    std::vector<std::unique_ptr<CSkinSlider>> m_sliders;
    std::vector<std::unique_ptr<CSkinLabel>> m_labels;
    std::vector<std::unique_ptr<CSkinProgress>> m_progresses;
    std::vector<std::unique_ptr<CSkinEdit>> m_edits;
    std::vector<std::unique_ptr<CSkinListBox>> m_listBoxes;
    std::vector<std::unique_ptr<CSkinComboBox>> m_comboBoxes;
    std::vector<std::unique_ptr<_STRING_INFO>> m_strings;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void ResetSkinState();
    // The part of LoadSkin after the dialog's own keys: cursor, controls, shape.
    void LoadSkinControls(CIniReader& ini, const CString& folder);

private:
    template <typename Control>
    static Control* ByIndex(const std::vector<std::unique_ptr<Control>>& controls, int index);
    void OnBorderDrag();
    void TileBitmap(HBITMAP bitmap, const RECT& rect, HDC dc);
    // Draws the frame pieces and the body into dc; the region of what was drawn
    // goes to painted (NULL when nothing was).
    void ComposeFrame(HDC dc, CSize window, CRgn& painted);
    // Forgets the composed frame, after its pieces or colours change.
    void ResetFrameCache();
    void DrawStrings(HDC dc);
    template <typename Control>
    void PlaceControls(const std::vector<std::unique_ptr<Control>>& controls, CSize window);

    void MakeToolTip();
    // On WM_DESTROY: the pictures are packed and let go (not for a window
    // destroyed with its object, see KeepPicturesWhenDestroyed).
    void PackPictures();

protected:
    // False once the object is going with its window: its pictures need no keeping.
    void KeepPicturesWhenDestroyed(bool keep) { m_bKeepPictures = keep; }

private:
    // The pictures of a window that is gone, packed; empty ones were never loaded.
    struct SKeptPictures {
        CPackedPicture state[5];  // m_bmpMain, m_bmpOver, m_bmpDown, m_bmpDisabled, m_bmpNormalNoPanel
        CPackedPicture body;
        CPackedPicture pieces[4][kPieceCount];
    };
    CBitmap* StatePicture(int i);
    std::unique_ptr<SKeptPictures> m_kept;
    bool m_bKeepPictures = true;

    // A tool registered before the tooltip window was made.
    struct SPendingTool {
        HWND control;
        CString text;
    };
    CToolTipCtrl m_toolTip;
    bool m_bToolTipWanted = false;
    std::vector<SPendingTool> m_pendingTools;
    CFrameGeometry m_frame;
    CBitmap m_bmpFrameCache;  // the composed frame at m_frameCacheSize on m_frameCacheColour
    CRgn m_rgnFrameCache;     // the part of it the frame paints
    CSize m_frameCacheSize;
    COLORREF m_frameCacheColour = CLR_INVALID;
};

}  // namespace nsSkin
