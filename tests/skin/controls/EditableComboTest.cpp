// Editable combo boxes in a real dialog: typing with suggestions, choosing a
// suggestion, Enter and the history file, leaving the edit, and the suggestion
// lists of two combos side by side.
#include "tests/skin/controls/ComboFixture.h"
#include "tests/skin/controls/SkinnedComboFixture.h"

#include <algorithm>

namespace combotest {
namespace {

using nsSkin::CSkinComboBox;


class EditableComboTest : public ComboTest {
protected:
    // The history has to be on disk before a combo is made, because an editable combo reads it at
    // creation. Three of the four entries begin with "ap" in mixed case, and "banana" stands
    // between them, so matching must ignore case, skip an item and keep the order.
    void SetUp() override {
        ComboTest::SetUp();
        history = folder.Path(L"config\\HistroyRecord.bin");
        // Newest first, as the combo lists them.
        std::vector<CString> entries = {L"apple", L"Apricot", L"banana", L"apex"};
        ASSERT_TRUE(nsSkin::WriteHistoryFile(history, entries));
    }
    // Makes an editable combo with the focus in its edit. Events from creation and focusing are
    // pumped out and cleared, so a test that compares the events sees only what it caused itself.
    CSkinComboBox* Editable(const wchar_t* name = L"CmbName", int index = 0, int top = 10) {
        CSkinComboBox* combo = AddCombo(name, index, CRect(10, top, 160, top + 22), true, history);
        SetFocus(*combo->GetEdit());
        Pump();
        dialog.events.clear();
        return combo;
    }
    // Gives the suggested texts, but only if the popup has as many rows as the combo has matches.
    // A missing popup or a different count gives an empty vector, which fails the comparison in
    // the calling test.
    static std::vector<std::string> Shown(const CSkinComboBox* combo, const CSkinListPopup* list) {
        std::vector<std::string> out;
        if (!list || list->GetCount() != static_cast<int>(combo->GetMatches().size())) return out;
        for (const CString& match : combo->GetMatches()) out.push_back(Narrow(match));
        return out;
    }
    CString history;
};

TEST_F(EditableComboTest, ReadsItsHistoryAtCreation) {
    CSkinComboBox* combo = Editable();
    ASSERT_NE(combo->GetEdit(), nullptr);
    EXPECT_EQ(combo->GetCount(), 4);
    CString first;
    combo->GetLBText(0, first);
    EXPECT_EQ(first, CString(L"apple"));
    // Reading the history fills the list but selects nothing.
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(EditableComboTest, TypingSuggestsLongerItemsThatBeginWithTheText) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"AP");
    ASSERT_NE(g_openListPopup, nullptr);
    EXPECT_EQ(Shown(combo, g_openListPopup), std::vector<std::string>({"apple", "Apricot", "apex"}));
    EXPECT_EQ(combo->GetEdit()->GetPopup(), g_openListPopup);
    EXPECT_EQ(GetFocus(), combo->GetEdit()->m_hWnd);  // the user keeps typing
    EXPECT_TRUE(IsWindow(g_openListPopup->m_hWnd));
    CSkinListPopup* first = g_openListPopup;
    // The window handle is saved now because the next key replaces the popup. After that only the
    // handle may be tested, not the old pointer.
    HWND firstWindow = first->m_hWnd;
    Type(*combo->GetEdit(), L"r");
    ASSERT_NE(g_openListPopup, nullptr);
    EXPECT_FALSE(IsWindow(firstWindow));  // replaced, silently
    EXPECT_EQ(Shown(combo, g_openListPopup), std::vector<std::string>({"Apricot"}));
    Pump();
    EXPECT_TRUE(dialog.events.empty());
    // The text is now "APricot", which equals the item "Apricot" when case is ignored. Only longer
    // items are suggested, so no match is left and the list closes.
    Type(*combo->GetEdit(), L"icot");  // equal to an item: no longer suggested
    EXPECT_EQ(g_openListPopup, nullptr);
    EXPECT_FALSE(combo->IsSuggesting());
}

TEST_F(EditableComboTest, ChoosingASuggestionWithTheMouse) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    Move(list, 5, RowY(1));
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, RowY(1)));
    // The focus leaves the edit in the middle of the click. That must neither close the list
    // before the button comes up nor report "ap" as typed text, which is why exactly one event is
    // expected below.
    SetFocus(list);  // what the press activates
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(5, RowY(1)));
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(g_openListPopup, nullptr);
    EXPECT_EQ(combo->GetEdit()->GetWindowText(), CString(L"Apricot"));
    EXPECT_EQ(GetFocus(), combo->GetEdit()->m_hWnd);
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbName 1 Apricot"}));
    EXPECT_EQ(g_openListPopup, nullptr);  // the chosen text opened no new suggestions
}

TEST_F(EditableComboTest, EnterOverASuggestionEntersItsText) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    CSkinListPopup* list = g_openListPopup;
    // Both the move message and the real cursor are put on row 2, "apex", so Enter is pressed with
    // the pointer over that suggestion.
    Move(*list, 5, RowY(2));
    const POINT over = RowOnScreen(list, 2);
    SetCursorPos(over.x, over.y);
    Enter(*combo->GetEdit());
    EXPECT_EQ(combo->GetEdit()->GetWindowText(), CString(L"apex"));
    // Enter reports a "text" event even though the text came from a suggestion. A mouse choice
    // reports a "combo" event with the item's index instead.
    EXPECT_EQ(dialog.events, std::vector<std::string>({"text CmbName apex"}));
    EXPECT_EQ(g_openListPopup, list);  // the list stays open
    // Parks the cursor in the screen corner, away from the rows that later tests open.
    SetCursorPos(5, 5);
}

TEST_F(EditableComboTest, EnterWithNewTextAppendsReportsAndKeepsItAtOnce) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"cherry");
    Enter(*combo->GetEdit());
    // The new item goes to the end of the open combo, index 4 after the four read from the file,
    // while the file gets it as the first entry. The two orders agree again only once the history
    // is reread, which the end of this test checks.
    EXPECT_EQ(combo->GetCount(), 5);
    EXPECT_EQ(combo->GetCurSel(), 4);
    EXPECT_EQ(dialog.events, std::vector<std::string>({"text CmbName cherry"}));
    std::vector<CString> entries;
    // The file is read before the focus moves, so the entry can only have been written by Enter
    // itself.
    ASSERT_TRUE(nsSkin::ReadHistoryFile(history, entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), CString(L"cherry"));  // written now, as the newest
    // Focus away and back: the history is read again and the entry is first.
    FocusElsewhere();
    Pump();
    SetFocus(*combo->GetEdit());
    Pump();
    CString first;
    combo->GetLBText(0, first);
    EXPECT_EQ(first, CString(L"cherry"));
}

TEST_F(EditableComboTest, EnterWithTenItemsStillKeepsTheNewEntry) {
    std::vector<CString> ten;
    // Counting down gives "old10" first and "old1" last. The file is newest first, so "old1" is
    // the oldest entry.
    for (int i = 10; i >= 1; --i) ten.push_back(CString(L"old") + CString(std::to_wstring(i).c_str()));
    ASSERT_TRUE(nsSkin::WriteHistoryFile(history, ten));
    CSkinComboBox* combo = Editable();
    ASSERT_EQ(combo->GetCount(), 10);
    Type(*combo->GetEdit(), L"fresh");
    Enter(*combo->GetEdit());
    // The combo itself may hold an eleventh item, at index 10. The limit of ten applies to what is
    // saved.
    EXPECT_EQ(combo->GetCurSel(), 10);
    CString chosen;
    combo->GetLBText(combo->GetCurSel(), chosen);
    EXPECT_EQ(chosen, CString(L"fresh"));
    dialog.DestroySkinControls();  // the combo writes its history as it goes
    std::vector<CString> entries;
    ASSERT_TRUE(nsSkin::ReadHistoryFile(history, entries));
    // Eleven entries are cut to ten: "fresh" goes to the front and "old1" drops off the end, which
    // leaves "old2" last.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), CString(L"fresh"));
    EXPECT_EQ(entries.back(), CString(L"old2"));  // the oldest went
}

TEST_F(EditableComboTest, EnterWhenTheFileCannotBeWrittenLosesNothingOnReread) {
    CSkinComboBox* combo = Editable();
    // Hold the file open without sharing: neither write nor read can reach it.
    HANDLE lock = CreateFileW(history, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Type(*combo->GetEdit(), L"kept");
    Enter(*combo->GetEdit());
    // The lock is released only after Enter, so the save has failed but the reread can succeed.
    // The file still held its four entries while locked, so the combo must add the unsaved one in
    // front: "kept" plus four makes 5.
    CloseHandle(lock);
    ASSERT_TRUE(combo->ReadHistory(history));
    CString first;
    combo->GetLBText(0, first);
    EXPECT_EQ(first, CString(L"kept"));
    EXPECT_EQ(combo->GetCount(), 5);
}

TEST_F(EditableComboTest, LeavingWithTextThatIsNoItem) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"zzz");
    FocusElsewhere();
    Pump();
    // The typed text matches no item, so the selection becomes the special index kTypedText, which
    // the event below shows as -10. GetLBText accepts that index and returns the edit's text.
    EXPECT_EQ(combo->GetCurSel(), nsSkin::CBitmapComboBox::kTypedText);
    CString typed;
    combo->GetLBText(nsSkin::CBitmapComboBox::kTypedText, typed);
    EXPECT_EQ(typed, CString(L"zzz"));
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbName -10 zzz"}));
}

TEST_F(EditableComboTest, LeavingWithAnOpenSuggestionListClosesItSilently) {
    CSkinComboBox* combo = Editable();
    // "ban" begins "banana", so a list is open when the focus leaves. The event must carry the
    // typed "ban", not the suggestion, and the closing list must add no event of its own.
    Type(*combo->GetEdit(), L"ban");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    FocusElsewhere();
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(g_openListPopup, nullptr);
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbName -10 ban"}));
}

TEST_F(EditableComboTest, MovingTheDialogClosesTheSuggestions) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    // The position check runs every 50 ms, so this wait covers several runs. The list must survive
    // them while the dialog stays put, or its closing after the move would prove nothing.
    Pump(150);
    EXPECT_TRUE(IsWindow(list));  // still in place
    const CRect where = dialog.GetWindowRect();
    dialog.SetWindowPos(nullptr, where.left + 10, where.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(150);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(g_openListPopup, nullptr);
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(EditableComboTest, SuggestionsNearTheScreenBottomStayOpen) {
    // Puts the dialog so low that the list does not fit under the edit. It then opens upwards,
    // with its bottom on the edit's top edge, and the timer check must accept that place as well
    // as the usual one.
    dialog.SetWindowPos(nullptr, 100, GetSystemMetrics(SM_CYFULLSCREEN) - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    EXPECT_EQ(g_openListPopup->GetWindowRect().bottom, combo->GetEdit()->GetWindowRect().top);
    Pump(150);
    EXPECT_TRUE(IsWindow(list));
}

TEST_F(EditableComboTest, AnotherCombosTimerLeavesTheListOpen) {
    // The open list is held in one global pointer, while each combo runs its own timer. The check
    // of this combo, which has no list, must not close the list of the other. It is made first so
    // that the focus ends in the combo under test.
    CSkinComboBox* other = AddCombo(L"CmbOther", 1, CRect(10, 100, 160, 122), true, history);
    CSkinComboBox* combo = Editable();
    ASSERT_NE(other->GetEdit(), nullptr);
    Type(*combo->GetEdit(), L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    Pump(200);  // both combos' 50 ms checks run several times
    EXPECT_TRUE(IsWindow(list));
    EXPECT_EQ(combo->GetEdit()->GetPopup(), g_openListPopup);
}

TEST_F(EditableComboTest, TheSameTextInAnotherCaseDoesNotSuggestAgain) {
    CSkinComboBox* combo = Editable();
    Type(*combo->GetEdit(), L"zq");  // no matches: no list, the text is remembered
    EXPECT_EQ(g_openListPopup, nullptr);
    // Text set from code also counts as a change, so this reaches the suggestion code. It differs
    // from the remembered "zq" only in case and must start nothing.
    combo->GetEdit()->SetWindowText(L"ZQ");
    Pump();
    EXPECT_FALSE(combo->IsSuggesting());
    EXPECT_TRUE(combo->GetMatches().empty());
}

TEST_F(EditableComboTest, EnterWithoutAnEditIsAnError) {
    // The fourth argument makes a plain combo, which has no edit. The Enter message is sent to it
    // directly, and it must answer with an error code instead of using the absent edit.
    CSkinComboBox* combo = Fill(AddCombo(L"CmbPlain", 1, CRect(10, 100, 160, 122), false), {L"a"});
    EXPECT_EQ(combo->SendMessage(WM_COMBO_EDIT_RETURN, VK_RETURN, 0),
              static_cast<LRESULT>(E_POINTER));
}

TEST_F(EditableComboTest, APlainComboNeverTouchesTheHistory) {
    // Counts the entries beforehand. The last line expects the four from SetUp, which shows that
    // there was a readable history to leave alone.
    const std::string before = [&] {
        std::vector<CString> entries;
        nsSkin::ReadHistoryFile(history, entries);
        return std::to_string(entries.size());
    }();
    FILETIME written = {};
    HANDLE file = CreateFileW(history, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    // Lets the clock move on, so that a write after this point would give the file a later time
    // than the one just read.
    Sleep(20);
    // The combo is given the history path although it is not editable. Its count of 2 below shows
    // that none of the four entries were read in.
    CSkinComboBox* combo = Fill(AddCombo(L"CmbPlain", 1, CRect(10, 100, 160, 122), false, history), {L"a", L"b"});
    Click(*combo, 5, 5);
    ASSERT_NE(DropList(), nullptr);
    // Deleting the popup object closes the drop list, so none is open when the combos are
    // destroyed.
    delete DropList();
    EXPECT_EQ(combo->GetCount(), 2);
    // An editable combo writes its history when it is destroyed. The file time is therefore
    // compared only after this step.
    dialog.DestroySkinControls();
    FILETIME after = {};
    file = CreateFileW(history, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(file, nullptr, nullptr, &after);
    CloseHandle(file);
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
    EXPECT_EQ(before, "4");
}

// A real left click at a screen point, as the mouse gives it.
static void RealClick(POINT at) {
    // Input sent this way goes through the system queue and is routed by cursor position, capture
    // and activation, which a message sent straight to a window bypasses. It arrives later, so the
    // caller has to pump messages before checking anything.
    SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

TEST_F(EditableComboTest, WhileSuggestionsShowClicksGoWhereTheyAreAimed) {
    CSkinComboBox* combo = Editable();
    HWND edit = *combo->GetEdit();
    Type(edit, L"ap");
    ASSERT_NE(g_openListPopup, nullptr);
    HWND list = g_openListPopup->m_hWnd;
    // If the list held the mouse capture, clicks meant for other windows would go to it.
    EXPECT_NE(GetCapture(), list);
    // A click at the start of the edit's text places the caret there; the
    // suggestions stay for the text being typed.
    CRect box = combo->GetEdit()->GetWindowRect();
    // The caret stands at 2 after "ap". A click one pixel inside the left edge moves it to 0, so a
    // selection of 0 to 0 shows that the edit itself received the click.
    RealClick(CPoint(box.left + 1, box.top + box.Height() / 2));
    Pump(200);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(0u, end);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(IsWindow(list));
    // A click on another control reaches it: the focus goes there and the
    // suggestions go with it, silently.
    CRect other = s_sink->GetWindowRect();
    RealClick(other.CenterPoint());
    Pump(200);
    EXPECT_EQ(GetFocus(), s_sink->m_hWnd);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(g_openListPopup, nullptr);
    SetCursorPos(5, 5);
}

TEST_F(EditableComboTest, ASuggestionIsComparedWithTheSelectionAsTheItemItNames) {
    // No history file: focusing the edit reads nothing and keeps the selection.
    CSkinComboBox* combo = AddCombo(L"CmbName", 0, CRect(10, 10, 160, 32), true, folder.Path(L"none.bin"));
    SetFocus(*combo->GetEdit());
    Pump();
    Fill(combo, {L"ab", L"abc"});
    // The selected item and the only suggestion row must both have number 0 for this test to work.
    // If the row number were compared with the selection, the choice would look like no change and
    // nothing would be reported.
    combo->SetCurSel(0);
    dialog.events.clear();
    Type(*combo->GetEdit(), L"ab");
    ASSERT_NE(g_openListPopup, nullptr);
    ASSERT_EQ(combo->GetMatches(), std::vector<CString>({L"abc"}));
    HWND list = g_openListPopup->m_hWnd;
    // Suggestion 0 is item 1, not the selected item 0. The click leaves the
    // focus in the edit.
    const POINT row = RowOnScreen(g_openListPopup, 0);
    RealClick(row);
    Pump(200);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetFocus(), combo->GetEdit()->m_hWnd);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetEdit()->GetWindowText(), CString(L"abc"));
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbName 1 abc"}));
}

TEST_F(EditableComboTest, AComboGoingKeepsWhatAnotherComboSaved) {
    // Both combos read the same four entries when they are made. Enter in the second writes a
    // fifth, which the first does not have in its copy.
    CSkinComboBox* first = AddCombo(L"CmbFirst", 0, CRect(10, 10, 160, 32), true, history);
    CSkinComboBox* second = AddCombo(L"CmbSecond", 1, CRect(10, 100, 160, 122), true, history);
    SetFocus(*second->GetEdit());
    Pump();
    Type(*second->GetEdit(), L"cherry");
    Enter(*second->GetEdit());
    // The first combo goes with its own older copy of the history.
    auto& boxes = dialog.m_comboBoxes;
    // Erasing the element destroys the combo, since the dialog's vector owns it. Had it saved its
    // older copy over the file, "cherry" would be gone and four entries left instead of five.
    boxes.erase(std::find_if(boxes.begin(), boxes.end(), [first](const auto& b) { return b.get() == first; }));
    std::vector<CString> entries;
    ASSERT_TRUE(nsSkin::ReadHistoryFile(history, entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), CString(L"cherry"));
    EXPECT_EQ(entries.size(), 5u);
}

}  // namespace
}  // namespace combotest

// ---- in a dialog with a skin ----

namespace skintest {
namespace {

using namespace nsSkin;

TEST_F(SkinnedComboTest, TypingSuggestsLongerItemsAndEnterKeepsTheEntryInTheHistory) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    // The file lists the oldest entry first, the reverse of the combo's order. Its last line,
    // "ap", is therefore item 0 and "banana" item 3.
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\napricot\r\napple\r\nap\r\n"));
    CSkinComboBox* combo = dialog.AddComboBox({L"SEARCH", 0, CRect(30, 30, 200, 52), true, history});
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
    // Selecting everything makes the next key replace the text instead of adding to it.
    SendMessageW(*combo->GetEdit(), EM_SETSEL, 0, -1);
    Type(combo, L"AP");  // the same text in other letters: no new pass
    EXPECT_EQ(2u, combo->GetMatches().size());
    // No item begins with "APx", so the matches run out and the popup closes.
    Type(combo, L"x");
    EXPECT_EQ(nullptr, g_openListPopup);
    EXPECT_FALSE(combo->IsSuggesting());

    // The key message is handed to PreTranslateMessage directly, where the edit handles Enter
    // before normal dispatch. The point lies far off the screen, so no suggestion can be under it
    // and the typed text is what gets entered.
    MSG enter = {};
    enter.hwnd = *combo->GetEdit();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    enter.pt = POINT{-1000, -1000};
    EXPECT_TRUE(combo->GetEdit()->PreTranslateMessage(&enter));
    EXPECT_EQ(4, combo->GetCurSel());  // appended
    EXPECT_EQ("text SEARCH APx", dialog.events.back());
    std::vector<CString> saved;
    ASSERT_TRUE(ReadHistoryFile(historyPath, saved));
    EXPECT_STREQ(L"APx", saved.front().GetString());  // written at once, as the newest
    EXPECT_EQ(5u, saved.size());
}

TEST_F(SkinnedComboTest, ChoosingASuggestionWithTheMouseSelectsTheItem) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\napricot\r\n"));
    CSkinComboBox* combo = dialog.AddComboBox({L"SEARCH", 0, CRect(30, 30, 200, 52), true, history});
    SetFocus(*combo->GetEdit());
    Type(combo, L"ba");
    // "ba" matches only "banana". It is row 0 of the popup but item 1 of the combo, because it is
    // the older of the two entries. The event below must give the item's index, not the row's.
    CSkinListPopup* list = g_openListPopup;
    ASSERT_NE(nullptr, list);
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(0));
    SendMessageW(*list, WM_LBUTTONUP, 0, RowPoint(0));
    Pump();
    EXPECT_EQ(nullptr, g_openListPopup);
    EXPECT_STREQ(L"banana", combo->GetEdit()->GetWindowText().GetString());
    EXPECT_EQ((std::vector<std::string>{"combo SEARCH 1 banana"}), dialog.events);
}

TEST_F(SkinnedComboTest, OneCombosTimerLeavesAnotherCombosSuggestions) {
    CreateDirectoryW(temp.Path(L"config"), nullptr);
    ASSERT_TRUE(skintest::WriteFile(historyPath, "banana\r\n"));
    CSkinComboBox* a = dialog.AddComboBox({L"A", 0, CRect(30, 30, 200, 52), true, history});
    CSkinComboBox* b = dialog.AddComboBox({L"B", 1, CRect(30, 100, 200, 122), true, history});
    SetFocus(*a->GetEdit());
    Type(a, L"b");
    ASSERT_NE(nullptr, g_openListPopup);
    // The timer messages are sent by hand, so each check runs exactly when the test wants it and
    // no waiting is needed. First comes the combo without a list, then the owner with the dialog
    // unmoved, then the owner after the move. Only the last may close the list.
    SendMessageW(*b, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_NE(nullptr, g_openListPopup);
    SendMessageW(*a, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_NE(nullptr, g_openListPopup);  // the dialog has not moved
    dialog.SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(*a, WM_TIMER, CBitmapComboBox::kCheckTimer, 0);
    EXPECT_EQ(nullptr, g_openListPopup);
    // Posted messages are handled before the events are checked, so a late report from the deleted
    // list would still be noticed.
    Pump();
    EXPECT_TRUE(dialog.events.empty());  // a list the combo deletes reports nothing
}

TEST_F(SkinnedComboTest, ANonEditableComboNeverTouchesTheHistory) {
    MakeList();
    // The window is destroyed first because that is when an editable combo would save. The failed
    // attribute query then means that no history file was created at any stage.
    dialog.DestroyWindow();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(historyPath));
}

}  // namespace
}  // namespace skintest
