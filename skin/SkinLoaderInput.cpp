// The loaders of the input controls of a skinned dialog: "/EDITS", "/LISTBOXS"
// and "/COMBOBOXINFO". This is the one place where those controls are created
// from the skin and where their tooltips are read again; until the edit, list
// box and combo box classes are part of the toolkit the sections are left
// unread, so a skin that has them still opens with every other control.
#include "skin/SkinDialog.h"

namespace nsSkin {

void CSkinDialog::LoadEdits(CIniReader&) {}
void CSkinDialog::LoadListBoxes(CIniReader&) {}
void CSkinDialog::LoadComboBoxes(CIniReader&) {}
void CSkinDialog::ReloadInputTexts(CIniReader&, const CString&) {}

}  // namespace nsSkin
