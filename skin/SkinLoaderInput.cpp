// The loaders of the input controls of a skinned dialog: "/EDITS", "/LISTBOXS"
// and "/COMBOBOXINFO". This is the one place where those controls are created
// from the skin and where their tooltips are read again. Combo boxes are left
// unread until their class is part of the toolkit, so a skin that has them
// still opens with every other control.
#include "skin/BitmapEdit.h"
#include "skin/SkinDialog.h"
#include "skin/SkinFormat.h"

namespace nsSkin {

namespace {

struct SEditEntry {
    CString name;
    CRect rect;
    COLORREF colour = 0;
    CString tip;
    DWORD style = 0;
};

SEditEntry ParseEdit(CString value) {
    SEditEntry e;
    e.name = PopToken(value).MakeUpper();
    ParseRect(e.rect, value);
    e.colour = ParseColor(value);
    e.tip = PopToken(value);
    if (PopIntToken(value)) e.style |= ES_READONLY;
    PopToken(value);  // read and not used
    if (PopIntToken(value)) e.style |= ES_NUMBER;
    if (PopIntToken(value)) e.style |= ES_LOWERCASE;
    e.style |= static_cast<DWORD>(PopIntToken(value));
    return e;
}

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
        TranslateString(e.tip, nullptr);
        RegisterToolTip(list->m_hWnd, e.tip);
        list->SetTextColor(e.colour);
        if (list->m_hWnd) list->Invalidate(TRUE);
    });
}

void CSkinDialog::LoadComboBoxes(CIniReader&) {}

void CSkinDialog::ReloadInputTexts(CIniReader& ini, const CString& section) {
    for (const auto& edit : m_edits) {
        CString value = SectionValue(ini, section + L"/EDITS", edit->m_nIndex);
        if (value.IsEmpty()) continue;
        CString tip = ParseEdit(value).tip;
        TranslateString(tip, nullptr);
        ReplaceToolTip(edit->m_hWnd, tip);  // the edit's own tooltip keeps its text
    }
    for (const auto& list : m_listBoxes) {
        CString value = SectionValue(ini, section + L"/LISTBOXS", list->m_nIndex);
        if (value.IsEmpty()) continue;
        CString tip = ParseListBox(value).tip;
        TranslateString(tip, nullptr);
        ReplaceToolTip(list->m_hWnd, tip);
    }
}

}  // namespace nsSkin
