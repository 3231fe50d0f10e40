// The skinned edit and list box in a real dialog: what the dialog hears of
// typing and focus, the edit's one tooltip, and the list box's redraws.
#include "framework/DC.h"
#include "tests/skin/controls/ComboFixture.h"

namespace combotest {
namespace {

using EditListBoxTest = ComboTest;

TEST_F(EditListBoxTest, TypingReportsTheWholeTextAndTheDialogSeesNoCommand) {
    nsSkin::CSkinEdit* edit = dialog.AddEdit(L"EDTTITLE", 0, CRect(10, 10, 150, 30));
    ASSERT_NE(edit, nullptr);
    SetFocus(*edit);
    Pump();
    Type(*edit, L"ab");
    FocusElsewhere();
    Pump();
    EXPECT_EQ(dialog.events,
              std::vector<std::string>({"setfocus", "text EDTTITLE a", "text EDTTITLE ab", "killfocus"}));
    EXPECT_EQ(dialog.commands, 0);
    EXPECT_EQ(edit->m_strText, CString(L"ab"));
}

TEST_F(EditListBoxTest, ATooltipTextSetTwiceKeepsOneTool) {
    nsSkin::CSkinEdit* edit = dialog.AddEdit(L"EDTTITLE", 0, CRect(10, 10, 150, 30));
    ASSERT_NE(edit, nullptr);
    CString first(L"first"), second(L"second");
    edit->SetToolTipText(nullptr, TRUE);
    EXPECT_EQ(edit->GetToolCount(), 0);
    edit->SetToolTipText(&first, TRUE);
    edit->SetToolTipText(&second, TRUE);
    EXPECT_EQ(edit->GetToolCount(), 1);
}

TEST_F(EditListBoxTest, ABackgroundFromTheDialogDropsBorderAndTabStop) {
    nsSkin::CSkinEdit* edit = dialog.AddEdit(L"EDTTITLE", 0, CRect(10, 10, 150, 30), WS_BORDER);
    ASSERT_NE(edit, nullptr);
    CBitmap main;
    main.CreateDIB32(200, 100);
    edit->SetBackgroundFromParent(CRect(10, 10, 150, 30), &main);
    EXPECT_EQ(edit->GetStyle() & (WS_BORDER | WS_TABSTOP), 0u);
}

class ListBoxTest : public ComboTest {
protected:
    nsSkin::CSkinListBox* Filled() {
        nsSkin::CSkinListBox* list = dialog.AddListBox(L"LSTFILES", 0, CRect(10, 10, 150, 80));
        EXPECT_NE(list, nullptr);
        for (int i = 0; i < 30; ++i) list->AddString(CString(std::to_wstring(100 + i).c_str()));
        CBitmap main;
        main.CreateDIB32(200, 100);
        list->SetBackground(CRect(10, 10, 150, 80), &main);
        Pump();
        list->UpdateWindow();
        return list;
    }
    static CRect Update(HWND window) {
        CRect r;
        GetUpdateRect(window, &r, FALSE);
        return r;
    }
};

TEST_F(ListBoxTest, SelectionChangeRedrawsAllAndStaysWithTheListBox) {
    nsSkin::CSkinListBox* list = Filled();
    EXPECT_EQ(list->GetStyle() & WS_BORDER, 0u);
    Click(*list, 5, 5);
    EXPECT_TRUE(list->NeedsRedraw());
    EXPECT_EQ(Update(*list), list->GetClientRect());
    EXPECT_EQ(dialog.commands, 0);
}

TEST_F(ListBoxTest, ScrollingRedrawsTheBackgroundUnderEveryRow) {
    nsSkin::CSkinListBox* list = Filled();
    ASSERT_EQ(Update(*list), CRect());
    list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Update(*list), list->GetClientRect());
    EXPECT_EQ(list->SendMessage(LB_GETTOPINDEX), 1);
}

TEST_F(ListBoxTest, ItemsDrawTransparentlyInTheTextColour) {
    nsSkin::CSkinListBox* list = Filled();
    list->SetTextColor(RGB(9, 8, 7));
    CClientDC dc(*list);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        dialog.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                           reinterpret_cast<LPARAM>(list->m_hWnd)));
    EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(9, 8, 7));
}

}  // namespace
}  // namespace combotest
