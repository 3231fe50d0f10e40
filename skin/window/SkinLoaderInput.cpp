// The loaders of the input controls of a skinned dialog: "/EDITS", "/LISTBOXS"
// and "/COMBOBOXINFO", the one place where those controls are created from the
// skin, and where their tooltips are read again.
#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/BitmapEdit.h"
#include "skin/window/SkinDialog.h"
#include "skin/format/SkinFormat.h"
#include "skin/format/SkinManagers.h"

#include <vector>

namespace nsSkin {

namespace {

// Reads the entries for edits, list boxes and combo boxes, creates the controls through AddEdit,
// AddListBox and AddComboBox, and then sets colours, fonts and tips on them. The parsers take
// fields off the front of a copied value, so their statement order is the entry format. They serve
// both loading and ReloadInputTexts, which finds an entry again by the control's m_nIndex and uses
// just its tip.
struct SEditEntry {
    CString name;
    CRect rect;
    COLORREF colour = 0;
    CString tip;
    DWORD style = 0;
};

// Builds the edit's window style from flags. The last number is merged in as raw style bits: with
// the other flags 0, a final 128 gives ES_AUTOHSCROLL alone.
SEditEntry ParseEdit(CString value) {
    SEditEntry e;
    e.name = PopToken(value).MakeUpper();
    ParseRect(e.rect, value);
    e.colour = ParseColor(value);
    e.tip = PopToken(value);
    if (PopIntToken(value)) e.style |= ES_READONLY;
    // The field still has to be taken off, or the number and lower-case flags after it would each
    // be read from the wrong place.
    PopToken(value);  // read and not used
    if (PopIntToken(value)) e.style |= ES_NUMBER;
    if (PopIntToken(value)) e.style |= ES_LOWERCASE;
    e.style |= static_cast<DWORD>(PopIntToken(value));
    return e;
}

// What a list box keeps of its entry; LoadListBoxes passes an empty name to AddListBox.
struct SListBoxEntry {
    CRect rect;
    COLORREF colour = 0;
    CString tip;
};

SListBoxEntry ParseListBox(CString value) {
    SListBoxEntry e;
    PopToken(value);  // the name is read and not kept
    ParseRect(e.rect, value);
    e.colour = ParseColor(value);
    e.tip = PopToken(value);
    return e;
}

// One line of "/COMBOBOXINFO". The image enumeration and edit rectangle are filled only for an
// editable box.
struct SComboEntry {
    CString name;
    CRect rect;
    CString tip;
    bool editable = false;
    COLORREF colours[6] = {};
    BOOL layered = FALSE;
    CString imageEnum;
    CRect editRect;
    std::vector<CString> items;
};

SComboEntry ParseCombo(CString value) {
    SComboEntry e;
    e.name = PopToken(value);
    ParseRect(e.rect, value);
    e.tip = PopToken(value);
    // The prefix marks the box as editable and is cut from the tip: "groupCity" gives an editable
    // box with the tip "City".
    if (e.tip.GetLength() >= 5 && e.tip.Left(5).CompareNoCase(L"group") == 0) {
        e.tip = e.tip.Mid(5);
        e.editable = true;
    }
    for (COLORREF& colour : e.colours) colour = ParseColor(value);
    e.layered = PopIntToken(value) != 0;
    // These two fields exist only in entries of editable boxes. Reading them for a plain box would
    // swallow its first list items.
    if (e.editable) {
        e.imageEnum = PopToken(value);
        ParseRect(e.editRect, value);
    }
    // The rest of the entry is the item list. The first empty token ends it, so an empty item in
    // the middle would cut off those after it.
    for (CString item = PopToken(value); !item.IsEmpty(); item = PopToken(value)) e.items.push_back(item);
    return e;
}

// Keys count from 1 and indexes from 0, so index 0 reads key "1".
CString SectionValue(const CIniReader& ini, const CString& section, int index) {
    CString key, value;
    key.Format(L"%d", index + 1);
    ini.GetString(value, section, key);
    return value;
}

}  // namespace

void CSkinDialog::LoadEdits(CIniReader& ini) {
    ReadNumberedByKeyCount(ini, m_strSkinSection + L"/EDITS", [&](int index, CString& value) {
        SEditEntry e = ParseEdit(value);
        CSkinEdit* edit = AddEdit(e.name, index, e.rect, e.style);
        // An edit that could not be added is skipped, and the remaining entries are still read.
        if (!edit) return;
        edit->SetTextColor(e.colour);
        edit->SetToolTipText(&e.tip, TRUE);  // the edit's own tooltip: the text as it stands
        if (edit->m_hWnd && m_hWnd) edit->SetFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), TRUE);
    });
}

void CSkinDialog::LoadListBoxes(CIniReader& ini) {
    ReadNumberedByKeyCount(ini, m_strSkinSection + L"/LISTBOXS", [&](int index, CString& value) {
        SListBoxEntry e = ParseListBox(value);
        CSkinListBox* list = AddListBox(CString(), index, e.rect);
        if (!list) return;
        // Unlike an edit, a list box gets its tip through the dialog's tooltip window, translated
        // first.
        TranslateString(e.tip, nullptr);
        RegisterToolTip(list->m_hWnd, e.tip);
        list->SetTextColor(e.colour);
        if (list->m_hWnd) list->Invalidate(TRUE);
    });
}

void CSkinDialog::LoadComboBoxes(CIniReader& ini) {
    ReadNumberedByKeyCount(ini, m_strSkinSection + L"/COMBOBOXINFO", [&](int index, CString& value) {
        SComboEntry e = ParseCombo(value);
        CSkinComboBox* combo = AddComboBox({e.name, index, e.rect, e.editable});
        if (!combo) return;
        if (e.editable) {
            // The four faces from the enumeration's images, each from its top-left corner.
            CBitmap faces[4];
            for (int i = 0; i < 4; ++i) {
                CString image;
                GetEnumString(image, e.imageEnum, i);
                if (!image.IsEmpty()) LoadSkinBitmap(image, &faces[i]);
            }
            // The first face decides: without it no faces are set, even if others loaded.
            if (!faces[0].IsNull())
                combo->SetBitmapsFromRect(CRect(0, 0, e.rect.Width(), e.rect.Height()), &faces[0], &faces[1],
                                          &faces[2], &faces[3]);
            // The edit's place comes from the entry, not from the size of the combo box.
            combo->MoveEdit(e.editRect.left, e.editRect.top, e.editRect.right, e.editRect.bottom);
        }
        TranslateString(e.tip, nullptr);
        RegisterToolTip(combo->m_hWnd, e.tip);
        combo->SetListColors(e.colours[0], e.colours[1], e.colours[2], e.colours[3], e.colours[4], e.colours[5]);
        combo->SetLayeredList(e.layered);
        LOGFONTW lf = {};
        HFONT own = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
        // Without a window or a font of its own, the dialog falls back to the stock GUI font, both
        // for the description copied here and for the edit below.
        GetObjectW(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        combo->SetFont(&lf);
        // The edit borrows the dialog's own font, which lives as long as the dialog.
        CFont shared;
        shared.Attach(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT));
        combo->SetEditFont(&shared);
        // Without Detach the CFont would delete the dialog's font at the end of the scope.
        shared.Detach();
        for (CString& item : e.items) {
            TranslateString(item, nullptr);
            combo->AddString(item);
        }
    });
}

// Refreshes tips only; colours, fonts and combo box items stay as loaded. ReloadTexts calls it
// last, with the section it was given.
void CSkinDialog::ReloadInputTexts(CIniReader& ini, const CString& section) {
    // Each control's tooltip read again from its entry; an edit's own tooltip
    // keeps its text, the dialog's tool for it is added or replaced.
    auto reload = [&](const auto& controls, const wchar_t* suffix, auto tipOf) {
        for (const auto& control : controls) {
            CString value = SectionValue(ini, section + suffix, control->m_nIndex);
            // An entry no longer in the section leaves the control's present tip alone.
            if (value.IsEmpty()) continue;
            CString tip = tipOf(value);
            TranslateString(tip, nullptr);
            ReplaceToolTip(control->m_hWnd, tip);
        }
    };
    reload(m_edits, L"/EDITS", [](const CString& value) { return ParseEdit(value).tip; });
    reload(m_listBoxes, L"/LISTBOXS", [](const CString& value) { return ParseListBox(value).tip; });
    reload(m_comboBoxes, L"/COMBOBOXINFO", [](const CString& value) { return ParseCombo(value).tip; });
}

}  // namespace nsSkin
