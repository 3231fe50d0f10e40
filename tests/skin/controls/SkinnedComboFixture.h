// A skinned combo box in a dialog with a test skin, for the list and the
// editable combo's tests that need the skin: the dialog opens 300x200, the
// history file lies in a temporary config folder.
#pragma once

#include <gtest/gtest.h>

#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/HistoryFile.h"
#include "skin/format/SkinDraw.h"
#include "tests/skin/window/SkinDialogFixture.h"

namespace skintest {

inline CSkinListPopup* CapturingList() { return dynamic_cast<CSkinListPopup*>(CWnd::FromHandlePermanent(GetCapture())); }

class SkinnedComboTest : public SkinDialogTest {
protected:
    void SetUp() override {
        SkinDialogTest::SetUp();
        Open(300, 200);
    }
    void TearDown() override {
        SkinDialogTest::TearDown();
        g_openListPopup = nullptr;
    }
    nsSkin::CSkinComboBox* MakeList() {
        nsSkin::CSkinComboBox* combo = dialog.AddComboBox({L"FORMAT", 0, CRect(30, 30, 130, 50), false, history});
        combo->AddString(L"Small");
        combo->AddString(L"Medium");
        combo->AddString(L"Large");
        combo->SetCurSel(0);
        return combo;
    }
    void Type(nsSkin::CSkinComboBox* combo, const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) SendMessageW(*combo->GetEdit(), WM_CHAR, *c, 1);
    }
    static LPARAM RowPoint(int row) { return MAKELPARAM(5, row * g_cyMenuSize + 1); }

    TempFolder temp;
    CString historyPath = temp.Path(L"config\\HistroyRecord.bin");
    const wchar_t* history = historyPath;
};

}  // namespace skintest
