// The skinned edit and list box in a real dialog: notifications turned into named
// events (the dialog never sees them itself), tooltips, transparent list painting.
#include <gtest/gtest.h>

#include <algorithm>

#include "skin/controls/BitmapEdit.h"
#include "tests/skin/window/SkinDialogFixture.h"

using namespace nsSkin;
using namespace skintest;

namespace {

TEST_F(SkinDialogTest, EditReportsEveryChangeAndFocusButNeverItsNotifications) {
    Open();
    CSkinEdit* edit = dialog.AddEdit(L"NAME", 0, CRect(20, 20, 80, 40));
    ASSERT_NE(nullptr, edit);
    // A zero result means that neither style is set: the edit has no system border and is not a
    // tab stop.
    EXPECT_EQ(0u, edit->GetStyle() & (WS_BORDER | WS_TABSTOP));
    SetFocus(*edit);
    SendMessageW(*edit, WM_CHAR, L'h', 1);
    SendMessageW(*edit, WM_CHAR, L'i', 1);
    SetFocus(dialog);
    std::vector<std::string> named;
    for (const std::string& e : dialog.events) {
        // A raw notification that got through would be logged as "command" and its code. These two
        // must not appear; other commands are tolerated and merely kept out of the named list.
        EXPECT_NE("command " + std::to_string(EN_CHANGE), e);
        EXPECT_NE("command " + std::to_string(EN_SETFOCUS), e);
        if (e.rfind("command", 0) != 0) named.push_back(e);
    }
    // Cutting to four also covers a list that is too short: it is filled up with empty strings,
    // and the comparison below fails cleanly.
    named.resize(4);  // the dialog may hand the focus straight back to its only control
    EXPECT_EQ((std::vector<std::string>{"focus", "text NAME h", "text NAME hi", "blur"}), named);
    EXPECT_STREQ(L"hi", edit->m_strText.GetString());
}

TEST_F(SkinDialogTest, EditTooltipTextSetTwiceKeepsOneTool) {
    Open();
    CSkinEdit* edit = dialog.AddEdit(L"NAME", 0, CRect(20, 20, 80, 40));
    CString first = L"first", second = L"second";
    edit->SetToolTipText(&first, TRUE);
    edit->SetToolTipText(&second, TRUE);
    EXPECT_EQ(1, edit->GetToolCount());
    // A null text does not remove the tool, so the count remains 1.
    edit->SetToolTipText(nullptr, TRUE);
    EXPECT_EQ(1, edit->GetToolCount());
}

TEST_F(SkinDialogTest, ListBoxIsTransparentOverTheDialogBackground) {
    Open();
    CSkinListBox* list = dialog.AddListBox(L"FILES", 0, CRect(30, 30, 70, 50));
    ASSERT_NE(nullptr, list);
    list->AddString(L"b");
    list->AddString(L"a");
    EXPECT_STREQ(L"a", list->GetText(0).GetString());  // sorted

    // The dialog answers the list box's colour request with the hollow brush, so the list does not
    // fill its background over the skin.
    LRESULT brush = SendMessageW(dialog, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(static_cast<HWND>(*list)));
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)), brush);

    CRect client = list->GetClientRect();
    // The bitmap starts in a colour the skin does not use here, so a background that was not drawn
    // would show up at once.
    Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
    CMemDC dc(nullptr);
    CSelectObject sel(dc, dib.Handle());
    SendMessageW(*list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0);
    EXPECT_EQ(RGB(10, 20, 30), dib.Get(client.Width() - 2, client.Height() - 2));  // "Main" under the list

    list->SetCurSel(0);
    // Setting the selection from code sends no notification, so the test sends it to the dialog
    // itself. The list must take it as a reason to redraw.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(static_cast<HWND>(*list)));
    EXPECT_TRUE(list->NeedsRedraw());
    SendMessageW(*list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(*list, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Neither the notification sent by hand nor one caused by the click may reach the dialog's own
    // log.
    EXPECT_EQ(0, std::count(dialog.events.begin(), dialog.events.end(), "command " + std::to_string(LBN_SELCHANGE)));
}

}  // namespace
