// The control factory of nsSkin::CSkinDialog: the skinned controls and painted
// strings it makes and owns, found and changed by name.
#include "skin/window/SkinDialog.h"

#include "skin/controls/AnimatedLabel.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/controls/BitmapProgress.h"
#include "skin/controls/BitmapSlider.h"
#include "skin/format/SkinDraw.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"

namespace nsSkin {

// The Add methods share one pattern: fill in name, index and rectangle, create the window if the
// dialog has one, hand over the skin images, store the control last. If the window can't be
// created the object is dropped, the list stays unchanged and the result is null. The returned
// pointer isn't owned by the caller; it survives later additions, as the vector holds pointers,
// and ends with DestroySkinControls.
CSkinButton* CSkinDialog::AddButton(const CString& name, int index, const RECT& rect, const wchar_t* caption) {
    auto button = std::make_unique<CSkinButton>();
    button->m_strName = name;
    button->m_nIndex = index;
    // The design rectangle stays with the control; SetButtonImages cuts and measures by it even
    // after the window has been resized.
    button->m_rcSkin = rect;
    if (m_hWnd && !button->CreateButton(caption, rect, m_hWnd)) return nullptr;
    // The same rectangle places the button in the dialog and selects its part of the skin images.
    button->SetBitmapsFromRect(rect, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

// Letter case is ignored, and of several buttons with one name the first added is returned.
CSkinButton* CSkinDialog::FindButton(const CString& name) const {
    for (const auto& button : m_buttons)
        if (button->m_strName.CompareNoCase(name) == 0) return button.get();
    return nullptr;
}

void CSkinDialog::EnableButton(CString name, BOOL enable) {
    CSkinButton* button = FindButton(name);
    // EnableWindow is called only on a real change, so repeated calls cause no needless repaint.
    // Any nonzero enable counts as TRUE in the comparison.
    if (button && button->m_hWnd && button->IsWindowEnabled() != (enable != FALSE)) button->EnableWindow(enable);
}

// Takes three forms: an empty normal name goes back to the images cut from the skin, a picture
// four times the button's width is a strip of states, and otherwise there is one picture per
// state. If a picture fails to load, the button keeps the images it had.
void CSkinDialog::SetButtonImages(CString name, CString normal, CString over, CString down, CString disabled) {
    CSkinButton* button = FindButton(name);
    if (!button) return;
    const CRect design(button->m_rcSkin);
    if (normal.IsEmpty()) {
        button->SetBitmapsFromRect(design, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
        if (button->m_hWnd) button->Invalidate(FALSE);
        return;
    }
    CBitmap n;
    if (!LoadSkinBitmap(normal, &n)) return;
    CSize size = n.GetSize();
    // A button designed 80 by 24 takes a 320 by 24 picture as a strip; one of 80 by 24 is treated
    // as a single state.
    if (size.cx == 4 * design.Width() && size.cy == design.Height()) {
        button->SetBitmapStrip(&n);
        return;
    }
    // One missing name is enough for the normal picture to serve all four states.
    if (over.IsEmpty() || down.IsEmpty() || disabled.IsEmpty()) {
        button->SetBitmaps(&n, &n, &n, &n);
    } else {
        CBitmap o, d, x;
        // All three are loaded before any is set, so a failure can't leave the button with a mixed
        // set.
        if (!LoadSkinBitmap(over, &o) || !LoadSkinBitmap(down, &d) || !LoadSkinBitmap(disabled, &x)) return;
        button->SetBitmaps(&n, &o, &d, &x);
    }
    if (button->m_hWnd) button->Invalidate(FALSE);
}

CSkinSlider* CSkinDialog::AddSlider(const CString& name, int index, const RECT& rect, BOOL horizontal, int min,
                                     int max) {
    auto slider = std::make_unique<CSkinSlider>();
    slider->m_strName = name;
    slider->m_nIndex = index;
    slider->m_rcSkin = rect;
    if (m_hWnd && !slider->Create(WS_CHILD | WS_VISIBLE | (horizontal ? 0 : TBS_VERT), rect, m_hWnd)) return nullptr;
    // A max of 0 stands for no range given, and the slider keeps the one it starts with.
    if (max != 0) slider->SetRange(min, max);
    // The pressed image comes before the hover image here, unlike in the button call, and there is
    // no disabled one.
    slider->SetChannelBitmaps(rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
    m_sliders.push_back(std::move(slider));
    return m_sliders.back().get();
}

CSkinLabel* CSkinDialog::AddLabel(const CString& name, int index, const RECT& rect, const CString& text) {
    auto label = std::make_unique<CSkinLabel>();
    label->m_strName = name;
    label->m_nIndex = index;
    label->m_rcSkin = rect;
    if (m_hWnd && !label->CreateButton(L"", rect, m_hWnd)) return nullptr;
    label->SetBackground(rect, &m_bmpMain);
    // The window is made with an empty caption; the text is set only after the background is in
    // place.
    label->SetText(text);
    m_labels.push_back(std::move(label));
    return m_labels.back().get();
}

// Stops at the first slider of that name. A change of state also repaints the slider, which
// EnableButton leaves to the button.
void CSkinDialog::EnableSlider(CString name, BOOL enable) {
    for (const auto& slider : m_sliders) {
        if (slider->m_strName.CompareNoCase(name) != 0) continue;
        if (slider->m_hWnd && slider->IsWindowEnabled() != (enable != FALSE)) {
            slider->EnableWindow(enable);
            slider->Invalidate();
        }
        return;
    }
}

CSkinEdit* CSkinDialog::AddEdit(const CString& name, int index, const RECT& rect, DWORD extraStyle) {
    auto edit = std::make_unique<CSkinEdit>();
    edit->m_strName = name;
    edit->m_nIndex = index;
    edit->m_rcSkin = rect;
    if (m_hWnd && !edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | extraStyle, rect, m_hWnd))
        return nullptr;
    edit->SetBackgroundFromParent(rect, &m_bmpMain);
    m_edits.push_back(std::move(edit));
    return m_edits.back().get();
}

CSkinListBox* CSkinDialog::AddListBox(const CString& name, int index, const RECT& rect) {
    auto list = std::make_unique<CSkinListBox>();
    list->m_strName = name;
    list->m_nIndex = index;
    list->m_rcSkin = rect;
    // LBS_SORT orders the items by text, so an item's index needn't follow the order of adding.
    // LBS_NOTIFY makes the list report selection changes and double clicks to the dialog.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_SORT | LBS_NOTIFY;
    if (m_hWnd && !list->Create(style, rect, m_hWnd)) return nullptr;
    list->SetBackground(rect, &m_bmpMain);
    m_listBoxes.push_back(std::move(list));
    return m_listBoxes.back().get();
}

CSkinComboBox* CSkinDialog::AddComboBox(const SComboBoxArgs& args) {
    auto combo = std::make_unique<CSkinComboBox>();
    combo->m_strName = args.name;
    combo->m_nIndex = args.index;
    combo->m_rcSkin = args.rect;
    // Set before the window is created, so the path is already known during creation.
    if (args.historyFile) combo->SetHistoryFile(args.historyFile);
    if (m_hWnd && !combo->Create(WS_VISIBLE | (args.editable ? CBitmapComboBox::kEditable : 0), args.rect, m_hWnd))
        return nullptr;
    combo->SetBitmapsFromRect(args.rect, &m_bmpMain, &m_bmpOver, &m_bmpDown, &m_bmpDisabled);
    m_comboBoxes.push_back(std::move(combo));
    return m_comboBoxes.back().get();
}

CSkinProgress* CSkinDialog::AddProgress(const CString& name, int index, const RECT& rect, BOOL horizontal) {
    auto bar = std::make_unique<CSkinProgress>();
    bar->m_strName = name;
    bar->m_nIndex = index;
    bar->m_rcSkin = rect;
    // The direction is set before the window and the images, so both steps can rely on it.
    bar->m_bHorizontal = horizontal;
    if (m_hWnd && !bar->CreateButton(L"", rect, m_hWnd)) return nullptr;
    bar->SetBitmaps(rect, &m_bmpMain, &m_bmpDown, &m_bmpOver);
    m_progresses.push_back(std::move(bar));
    return m_progresses.back().get();
}

// Records a text that the dialog paints itself; no window is made for it. The record is owned by
// the dialog and goes with the controls.
_STRING_INFO* CSkinDialog::AddString(const CString& text, const RECT& rect, UINT format, COLORREF colour) {
    auto info = std::make_unique<_STRING_INFO>();
    info->text = text;
    info->rect = rect;
    info->format = format;
    info->colour = colour;
    LOGFONTW font = {};
    // WM_GETFONT returns null while the dialog uses the system font; the stock GUI font then takes
    // its place. The string gets a font of its own made from the description, so it doesn't depend
    // on the life of the dialog's font.
    HFONT own = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    GetObjectW(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    info->font.CreateFontIndirect(&font);
    // Only window type 0 with a loaded main image has a background to cut; otherwise the record's
    // background stays null.
    if (m_nWindowType == 0 && !m_bmpMain.IsNull()) CutBitmap(nullptr, &info->background, m_bmpMain, rect);
    m_strings.push_back(std::move(info));
    return m_strings.back().get();
}

// Destroys the control objects and with them every pointer the Add and Find methods gave out. It
// may run repeatedly, from WM_DESTROY and again from the destructor, since clearing an empty list
// does nothing. The skin bitmaps are kept.
void CSkinDialog::DestroySkinControls() {
    m_buttons.clear();
    m_sliders.clear();
    m_labels.clear();
    m_progresses.clear();
    m_edits.clear();
    m_listBoxes.clear();
    m_comboBoxes.clear();
    m_strings.clear();
}

}  // namespace nsSkin
