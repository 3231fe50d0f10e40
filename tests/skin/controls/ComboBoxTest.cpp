// The skinned combo box and its drop-down list in a real dialog: opening, moving
// over rows, choosing with the mouse and the keyboard, cancelling by a click
// outside, typing with suggestions, Enter and the history file.
#include <gtest/gtest.h>

#include "skin/controls/BitmapComboBox.h"
#include "skin/controls/HistoryFile.h"
#include "skin/format/SkinDraw.h"
#include "tests/skin/window/SkinDialogFixture.h"

using namespace nsSkin;
using namespace skintest;

namespace {

// Drives skinned combo boxes by sending window messages straight to the combo, its edit and its
// list, then checks the selection and the events the dialog recorded. Two kinds of list appear. A
// list opened by a click takes the mouse capture, and CapturingList finds it that way; a list of
// suggestions opened by typing is reached through g_openListPopup while the focus stays in the
// edit. A chosen row travels back as a posted message, so Pump has to run before the selection or
// the events are checked.
CSkinListPopup* CapturingList() { return dynamic_cast<CSkinListPopup*>(CWnd::FromHandlePermanent(GetCapture())); }

class ComboTest : public SkinDialogTest {
protected:
    void SetUp() override {
        SkinDialogTest::SetUp();
        Open(300, 200);
    }
    void TearDown() override {
        SkinDialogTest::TearDown();
        // The pointer is global and would otherwise carry over into the next test.
        g_openListPopup = nullptr;
    }
    CSkinComboBox* MakeList() {
        CSkinComboBox* combo = dialog.AddComboBox(L"FORMAT", 0, CRect(30, 30, 130, 50), FALSE, history);
        combo->AddString(L"Small");
        combo->AddString(L"Medium");
        combo->AddString(L"Large");
        combo->SetCurSel(0);
        return combo;
    }
    void Type(CSkinComboBox* combo, const wchar_t* text) {
        // Each character is sent directly, so the edit has handled it before the next one goes out
        // and no message loop is needed.
        for (const wchar_t* c = text; *c; ++c) SendMessageW(*combo->GetEdit(), WM_CHAR, *c, 1);
    }
    // The point lies one pixel below the top edge of the row: row 2 gives y = 2 * g_cyMenuSize +
    // 1.
    static LPARAM RowPoint(int row) { return MAKELPARAM(5, row * g_cyMenuSize + 1); }

    TempFolder temp;
    // The order of these members matters: temp must exist before the path is built from it, and
    // history points into historyPath, which must stay unchanged while it is used. The config
    // folder is not created here; tests that need a file in it make it first.
    CString historyPath = temp.Path(L"config\\HistroyRecord.bin");
    const wchar_t* history = historyPath;
};

TEST_F(ComboTest, ClickOpensASizedListAndAChosenRowIsReported) {
    CSkinComboBox* combo = MakeList();
    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    CSkinListPopup* list = CapturingList();
    ASSERT_NE(nullptr, list);
    CRect r = list->GetWindowRect();
    EXPECT_EQ(100, r.Width());  // the combo's width: every text is narrower
    EXPECT_EQ(3 * g_cyMenuSize, r.Height());
    EXPECT_EQ(combo->GetWindowRect().bottom, r.top);
    // The move sets the current row, and the release at the same point then chooses it.
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(2));
    EXPECT_EQ(2, list->GetCurrent());
    SendMessageW(*list, WM_LBUTTONUP, 0, RowPoint(2));
    Pump();
    EXPECT_EQ(nullptr, CapturingList());
    EXPECT_EQ(2, combo->GetCurSel());
    EXPECT_EQ((std::vector<std::string>{"combo FORMAT 2 Large"}), dialog.events);
    EXPECT_STREQ(L"Large", combo->GetWindowText().GetString());
}

TEST_F(ComboTest, KeyboardChoosesAndAClickOutsideCancels) {
    CSkinComboBox* combo = MakeList();
    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    CSkinListPopup* list = CapturingList();
    ASSERT_NE(nullptr, list);
    // The list opens with no current row, although item 0 is selected in the combo. Two steps down
    // therefore go from -1 to 0 to 1, which is Medium; a start at the selected item would have
    // ended on Large.
    SendMessageW(*list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(*list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(*list, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(1, combo->GetCurSel());

    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    list = CapturingList();
    ASSERT_NE(nullptr, list);
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(0));
    SendMessageW(*list, WM_LBUTTONUP, 0, MAKELPARAM(-40, -40));  // outside: choice -1, rejected
    Pump();
    EXPECT_EQ(nullptr, CapturingList());
    EXPECT_EQ(1, combo->GetCurSel());

    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    list = CapturingList();
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(1));
    SendMessageW(*list, WM_LBUTTONUP, 0, RowPoint(1));  // the current item again still notifies
    Pump();
    // Three lists were opened but only two events are recorded: one for the keyboard choice and
    // one for choosing Medium again. The cancelled list in between adds none.
    EXPECT_EQ((std::vector<std::string>{"combo FORMAT 1 Medium", "combo FORMAT 1 Medium"}), dialog.events);
}

TEST_F(ComboTest, OnSelectRejectsBadIndexesAndKeepsTypedText) {
    CSkinComboBox* combo = MakeList();
    // The three items have the indexes 0 to 2, so 7 is out of range, and -1 is refused while an
    // item is selected. kTypedText is the one value outside the range that is accepted here.
    EXPECT_EQ(E_INVALIDARG, combo->OnSelect(7, 0));
    EXPECT_EQ(E_INVALIDARG, combo->OnSelect(-1, 0));
    EXPECT_EQ(0, combo->OnSelect(CBitmapComboBox::kTypedText, 0));
    EXPECT_EQ(CBitmapComboBox::kTypedText, combo->GetCurSel());
    // The search respects case and starts at the given index itself or later: from 1 it finds
    // Large at 2, and a start past the end finds nothing.
    EXPECT_EQ(-1, combo->FindStringExact(0, L"small"));
    EXPECT_EQ(2, combo->FindStringExact(1, L"Large"));
    EXPECT_EQ(-1, combo->FindStringExact(5, L"Large"));
    EXPECT_EQ(-1, combo->SetCurSel(3));
}

TEST_F(ComboTest, TypingSuggestsLongerItemsAndEnterKeepsTheEntryInTheHistory) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    // The file holds the oldest entry first while the combo lists the newest first, so the items
    // become ap, apple, apricot, banana.
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\napricot\r\napple\r\nap\r\n"));
    CSkinComboBox* combo = dialog.AddComboBox(L"SEARCH", 0, CRect(30, 30, 200, 52), TRUE, history);
    ASSERT_NE(nullptr, combo->GetEdit());
    EXPECT_EQ(4, combo->GetCount());
    SetFocus(*combo->GetEdit());
    Type(combo, L"a");
    ASSERT_NE(nullptr, g_openListPopup);
    ASSERT_EQ(3u, combo->GetMatches().size());  // ap, apple, apricot: longer than "a", in item order
    EXPECT_STREQ(L"ap", combo->GetMatches()[0].GetString());
    EXPECT_EQ(static_cast<HWND>(*combo->GetEdit()), GetFocus());
    HWND first = *g_openListPopup;
    Type(combo, L"p");  // "ap": "ap" itself is no suggestion
    ASSERT_NE(nullptr, g_openListPopup);
    EXPECT_FALSE(IsWindow(first));  // replaced
    EXPECT_EQ(2u, combo->GetMatches().size());
    // Selects the whole text, so that the next typed character replaces "ap" instead of being
    // added to it.
    SendMessageW(*combo->GetEdit(), EM_SETSEL, 0, -1);
    Type(combo, L"AP");  // the same text in other letters: no new pass
    EXPECT_EQ(2u, combo->GetMatches().size());
    // No item begins with "APx", so the list closes and the suggesting state ends with it.
    Type(combo, L"x");
    EXPECT_EQ(nullptr, g_openListPopup);
    EXPECT_FALSE(combo->IsSuggesting());

    // A sent message does not pass through a message loop, so the Enter key is built by hand and
    // given to PreTranslateMessage, where the edit handles it.
    MSG enter = {};
    enter.hwnd = *combo->GetEdit();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    enter.pt = POINT{-1000, -1000};
    EXPECT_TRUE(combo->GetEdit()->PreTranslateMessage(&enter));
    // The four loaded items hold the indexes 0 to 3, so the new entry gets 4 in the combo even
    // though the file treats it as the newest.
    EXPECT_EQ(4, combo->GetCurSel());  // appended
    EXPECT_EQ("text SEARCH APx", dialog.events.back());
    std::vector<CString> saved;
    ASSERT_TRUE(ReadHistoryFile(historyPath, saved));
    EXPECT_STREQ(L"APx", saved.front().GetString());  // written at once, as the newest
    EXPECT_EQ(5u, saved.size());
}

TEST_F(ComboTest, ChoosingASuggestionWithTheMouseSelectsTheItem) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\napricot\r\n"));
    CSkinComboBox* combo = dialog.AddComboBox(L"SEARCH", 0, CRect(30, 30, 200, 52), TRUE, history);
    SetFocus(*combo->GetEdit());
    // The items are apricot (0) and banana (1), and only banana matches. Row 0 of the suggestions
    // therefore stands for item 1, and the event below must carry the item's index, not the row's.
    Type(combo, L"ba");
    CSkinListPopup* list = g_openListPopup;
    ASSERT_NE(nullptr, list);
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(0));
    SendMessageW(*list, WM_LBUTTONUP, 0, RowPoint(0));
    Pump();
    EXPECT_EQ(nullptr, g_openListPopup);
    EXPECT_STREQ(L"banana", combo->GetEdit()->GetWindowText().GetString());
    EXPECT_EQ((std::vector<std::string>{"combo SEARCH 1 banana"}), dialog.events);
}

TEST_F(ComboTest, OneCombosTimerLeavesAnotherCombosSuggestions) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\n"));
    CSkinComboBox* a = dialog.AddComboBox(L"A", 0, CRect(30, 30, 200, 52), TRUE, history);
    CSkinComboBox* b = dialog.AddComboBox(L"B", 1, CRect(30, 100, 200, 122), TRUE, history);
    SetFocus(*a->GetEdit());
    Type(a, L"b");
    ASSERT_NE(nullptr, g_openListPopup);
    // The open list belongs to the other combo, so this timer message must leave it alone although
    // both combos use the same timer number.
    SendMessageW(*b, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_NE(nullptr, g_openListPopup);
    SendMessageW(*a, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_NE(nullptr, g_openListPopup);  // the dialog has not moved
    // The list stands at a fixed place on the screen. Once the dialog has moved away from under
    // it, the next timer message of its own combo closes it.
    dialog.SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(*a, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_EQ(nullptr, g_openListPopup);
    Pump();
    EXPECT_TRUE(dialog.events.empty());  // a list the combo deletes reports nothing
}

TEST_F(ComboTest, ANonEditableComboNeverTouchesTheHistory) {
    MakeList();
    // Taking the whole dialog down gives the combo its last chance to write, so a missing file
    // afterwards covers its full life.
    dialog.DestroyWindow();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(historyPath));
}

}  // namespace
