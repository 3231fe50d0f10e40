// The skinned edit and list box in a real dialog: what the dialog hears of
// typing and focus, the edit's one tooltip, and the list box's redraws; then
// both in a dialog with a skin: no border, no notification relayed, the list
// box transparent over the dialog's background.
#include <algorithm>

#include "framework/DC.h"
#include "tests/skin/controls/ComboFixture.h"
#include "tests/skin/window/SkinDialogFixture.h"

namespace combotest {
namespace {

using EditListBoxTest = ComboTest;

// Each key gives one text event that carries the whole content so far, so typing "ab" yields "a"
// and then "ab". The command count stays at 0 even though a standard edit notifies its parent of
// every change.
TEST_F(EditListBoxTest, TypingReportsTheWholeTextAndTheDialogSeesNoCommand) {
    nsSkin::CSkinEdit* edit = dialog.AddEdit(L"EDTTITLE", 0, CRect(10, 10, 150, 30));
    ASSERT_NE(edit, nullptr);
    SetFocus(*edit);
    Pump();
    Type(*edit, L"ab");
    // Moving the focus away is what produces the final "killfocus", so it has to come before the
    // events are compared.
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
    // A null text set before any tool exists must not create one. The same call further down,
    // after a tool was made, leaves the count at 1.
    edit->SetToolTipText(nullptr, TRUE);
    EXPECT_EQ(edit->GetToolCount(), 0);
    edit->SetToolTipText(&first, TRUE);
    edit->SetToolTipText(&second, TRUE);
    EXPECT_EQ(edit->GetToolCount(), 1);
    edit->SetToolTipText(nullptr, TRUE);  // a tool once made stays
    EXPECT_EQ(edit->GetToolCount(), 1);
}

TEST_F(EditListBoxTest, ABackgroundFromTheDialogDropsBorderAndTabStop) {
    // The edit is created with WS_BORDER so that there is a border to drop. The mask test below
    // fails if either style bit is left.
    nsSkin::CSkinEdit* edit = dialog.AddEdit(L"EDTTITLE", 0, CRect(10, 10, 150, 30), WS_BORDER);
    ASSERT_NE(edit, nullptr);
    CBitmap main;
    main.CreateDIB32(200, 100);
    edit->SetBackgroundFromParent(CRect(10, 10, 150, 30), &main);
    EXPECT_EQ(edit->GetStyle() & (WS_BORDER | WS_TABSTOP), 0u);
}

class ListBoxTest : public ComboTest {
protected:
    // Returns a list box of 30 items with a background and with no painting left to do. The
    // closing Pump and UpdateWindow matter: the tests read the update region, and leftovers from
    // filling the list would look like a redraw they had caused.
    nsSkin::CSkinListBox* Filled() {
        nsSkin::CSkinListBox* list = dialog.AddListBox(L"LSTFILES", 0, CRect(10, 10, 150, 80));
        EXPECT_NE(list, nullptr);
        // The items run from "100" to "129". With three digits throughout, text order and numeric
        // order agree, so sorting cannot move them.
        for (int i = 0; i < 30; ++i) list->AddString(CString(std::to_wstring(100 + i).c_str()));
        CBitmap main;
        main.CreateDIB32(200, 100);
        list->SetBackground(CRect(10, 10, 150, 80), &main);
        Pump();
        list->UpdateWindow();
        return list;
    }
    // Reads the area waiting to be painted. FALSE asks for no erasing, so the query leaves the
    // region as it is. With nothing pending the result is the empty rectangle.
    static CRect Update(HWND window) {
        CRect r;
        GetUpdateRect(window, &r, FALSE);
        return r;
    }
};

TEST_F(ListBoxTest, SelectionChangeRedrawsAllAndStaysWithTheListBox) {
    nsSkin::CSkinListBox* list = Filled();
    EXPECT_EQ(list->GetStyle() & WS_BORDER, 0u);
    // The point lies near the top left corner, so the click selects a row there. The whole client
    // area must become invalid, not just the rows whose selection changed.
    Click(*list, 5, 5);
    EXPECT_TRUE(list->NeedsRedraw());
    EXPECT_EQ(Update(*list), list->GetClientRect());
    EXPECT_EQ(dialog.commands, 0);
}

TEST_F(ListBoxTest, ScrollingRedrawsTheBackgroundUnderEveryRow) {
    nsSkin::CSkinListBox* list = Filled();
    // Nothing may be pending before the scroll, or the comparison after it would prove nothing.
    ASSERT_EQ(Update(*list), CRect());
    // A standard list box scrolls by moving its pixels and repainting only the uncovered strip. A
    // background that stays put would be dragged along with the rows, so the whole client area has
    // to be invalid after one line.
    list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Update(*list), list->GetClientRect());
    EXPECT_EQ(list->SendMessage(LB_GETTOPINDEX), 1);
}

TEST_F(ListBoxTest, ItemsDrawTransparentlyInTheTextColour) {
    nsSkin::CSkinListBox* list = Filled();
    list->SetTextColor(RGB(9, 8, 7));
    CClientDC dc(*list);
    // This is the message a list box sends its parent before it paints. The colour was set on the
    // list box but the dialog is asked, so the reply shows that the dialog uses the list box's own
    // settings. The null brush leaves the background unfilled.
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        dialog.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)),
                           reinterpret_cast<LPARAM>(list->m_hWnd)));
    EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(9, 8, 7));
}

}  // namespace
}  // namespace combotest

namespace skintest {
namespace {

using namespace nsSkin;

TEST_F(SkinDialogTest, ASkinnedEditHasNoBorderNorTabStopAndRelaysNoNotification) {
    Open();
    CSkinEdit* edit = dialog.AddEdit(L"NAME", 0, CRect(20, 20, 80, 40));
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(0u, edit->GetStyle() & (WS_BORDER | WS_TABSTOP));
    SetFocus(*edit);
    SendMessageW(*edit, WM_CHAR, L'h', 1);
    SendMessageW(*edit, WM_CHAR, L'i', 1);
    SetFocus(dialog);
    std::vector<std::string> named;
    for (const std::string& e : dialog.events) {
        // The dialog here also records raw notifications as "command" plus the code. The two codes
        // must not occur, and other command entries are left out of the comparison below.
        EXPECT_NE("command " + std::to_string(EN_CHANGE), e);
        EXPECT_NE("command " + std::to_string(EN_SETFOCUS), e);
        if (e.rfind("command", 0) != 0) named.push_back(e);
    }
    // Should fewer than four events arrive, resize pads with empty strings, so the comparison
    // fails instead of reading past the end.
    named.resize(4);  // the dialog may hand the focus straight back to its only control
    EXPECT_EQ((std::vector<std::string>{"focus", "text NAME h", "text NAME hi", "blur"}), named);
    EXPECT_STREQ(L"hi", edit->m_strText.GetString());
}

TEST_F(SkinDialogTest, ListBoxIsTransparentOverTheDialogBackground) {
    Open();
    CSkinListBox* list = dialog.AddListBox(L"FILES", 0, CRect(30, 30, 70, 50));
    ASSERT_NE(nullptr, list);
    list->AddString(L"b");
    list->AddString(L"a");
    EXPECT_STREQ(L"a", list->GetText(0).GetString());  // sorted

    LRESULT brush = SendMessageW(dialog, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(static_cast<HWND>(*list)));
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)), brush);

    CRect client = list->GetClientRect();
    // The bitmap starts out magenta, so a pixel that was never erased cannot pass for the
    // background colour expected below.
    Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
    CMemDC dc(nullptr);
    CSelectObject sel(dc, dib.Handle());
    SendMessageW(*list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0);
    EXPECT_EQ(RGB(10, 20, 30), dib.Get(client.Width() - 2, client.Height() - 2));  // "Main" under the list

    list->SetCurSel(0);
    // Setting the selection from code sends no LBN_SELCHANGE, so the notification is sent by hand
    // here. The click that follows makes the list box raise its own. Neither may show up among the
    // dialog's events.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(static_cast<HWND>(*list)));
    EXPECT_TRUE(list->NeedsRedraw());
    SendMessageW(*list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(*list, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(0, std::count(dialog.events.begin(), dialog.events.end(), "command " + std::to_string(LBN_SELCHANGE)));
}

}  // namespace
}  // namespace skintest
