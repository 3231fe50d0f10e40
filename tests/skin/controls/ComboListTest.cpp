// The skinned combo box and its drop-down list in a real dialog: opening, the
// list's size and place, the highlight, choosing by mouse and keyboard,
// cancelling, and how a list reports when it goes.
#include "tests/skin/controls/ComboFixture.h"
#include "tests/skin/controls/SkinnedComboFixture.h"

#include <algorithm>

#include "framework/DC.h"

namespace combotest {
namespace {

using nsSkin::CSkinComboBox;

using ComboListTest = ComboTest;


// Follows a drop-down list from the click that opens it to the way it goes: by a choice, a
// cancelling click, a loss of focus or its deletion. A list that closes by itself posts
// WM_COMBO_SELECT to its owner, with the row and the number it was created with. The combo checks
// the row, and the dialog records an event if it is accepted, so the queue must be pumped before
// events are compared. Some tests create CSkinListPopup directly to control its owner, colours and
// result slot. The last group repeats the main paths in a dialog with a skin.
TEST_F(ComboListTest, ClickOpensAListOfTheCombosWidthUnderIt) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c", L"d", L"e"});
    Click(*combo, 5, 5);
    CSkinListPopup* list = DropList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->m_hWnd);
    const CRect anchor = combo->GetWindowRect();
    const CRect rect = list->GetWindowRect();
    EXPECT_EQ(rect.Width(), 100);
    EXPECT_EQ(rect.Height(), 5 * g_cyMenuSize);
    EXPECT_EQ(rect.left, anchor.left);
    EXPECT_EQ(rect.top, anchor.bottom);
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_EQ(GetCapture(), list->m_hWnd);
    EXPECT_EQ(g_openListPopup, nullptr);  // a clicked-open list is not a suggestion list
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(ComboListTest, WideItemsWidenTheList) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 40, 30), false), {L"a rather long item text"});
    Click(*combo, 5, 5);
    ASSERT_NE(DropList(), nullptr);
    // The combo is only 30 pixels wide, so a list that merely took over its width would fail here;
    // the text itself has to count.
    EXPECT_GT(DropList()->GetWindowRect().Width(), 30 + 2 * g_cxMenuSize);
}

TEST_F(ComboListTest, MovingHighlightsTheRowUnderTheMouseAndKeepsItOutside) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c"});
    Click(*combo, 5, 5);
    CSkinListPopup* list = DropList();
    ASSERT_NE(list, nullptr);
    // Opening highlights no row; -1 stands for none until the mouse or a key sets one.
    EXPECT_EQ(list->GetCurrent(), -1);
    Move(*list, 5, RowY(2));
    EXPECT_EQ(list->GetCurrent(), 2);
    Move(*list, 5, RowY(0));
    EXPECT_EQ(list->GetCurrent(), 0);
    // The y lies within row 1, but x = 500 is far beyond the list's width of 100, so both
    // coordinates have to be checked.
    Move(*list, 500, RowY(1));  // outside: the last highlight stays
    EXPECT_EQ(list->GetCurrent(), 0);
}

TEST_F(ComboListTest, ChoosingWithTheMouseReportsTheRow) {
    // The 3 is the combo's own index in the dialog. It differs from the chosen row on purpose of
    // the check below: the event must carry 2, the row.
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 3, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c"});
    Click(*combo, 5, 5);
    CSkinListPopup* list = DropList();
    ASSERT_NE(list, nullptr);
    // The window handle is kept because the list object may be gone once a row is chosen; IsWindow
    // can still be asked about a handle, but the pointer must no longer be used.
    HWND listWindow = list->m_hWnd;
    Move(listWindow, 5, RowY(2));
    Click(listWindow, 5, RowY(2));
    Pump();
    EXPECT_FALSE(IsWindow(listWindow));
    EXPECT_EQ(DropList(), nullptr);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetWindowText(), CString(L"c"));
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbSize 2 c"}));
}

TEST_F(ComboListTest, ChoosingTheCurrentItemAgainStillNotifies) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    // The item is already selected before the list opens, so the event below cannot come from a
    // change of selection.
    combo->SetCurSel(1);
    HWND list = OpenList(combo);
    ASSERT_TRUE(list);
    Move(list, 5, RowY(1));
    Click(list, 5, RowY(1));
    Pump();
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbSize 1 b"}));
}

TEST_F(ComboListTest, ChoosingWithTheKeyboard) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c"});
    HWND list = OpenList(combo);
    ASSERT_TRUE(list);
    // From no row, the four steps down give 0, 1, 2 and again 2, and the step up gives 1. Wrapping
    // round at the end would leave another row.
    Key(list, VK_DOWN);
    Key(list, VK_DOWN);
    Key(list, VK_DOWN);
    Key(list, VK_DOWN);  // stops at the last row
    Key(list, VK_UP);
    // The highlight has to be read before Enter, which closes the list and leaves DropList with
    // nothing to return.
    EXPECT_EQ(DropList()->GetCurrent(), 1);
    Key(list, VK_RETURN);
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbSize 1 b"}));
}

TEST_F(ComboListTest, EnterBeforeAnyRowReportsNoneWhichLeavesAChosenItem) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    // With an item selected, the -1 that the list reports is refused by OnSelect, so the selection
    // and the event log stay as they were.
    combo->SetCurSel(0);
    HWND list = OpenList(combo);
    ASSERT_TRUE(list);
    Key(list, VK_RETURN);
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(dialog.events.empty());  // -1 is refused while an item is chosen
    // The same check reached directly: with two items only 0 and 1 are valid rows, so both -1 and
    // 2 are refused.
    EXPECT_EQ(combo->OnSelect(-1, 0), static_cast<LRESULT>(E_INVALIDARG));
    EXPECT_EQ(combo->OnSelect(2, 0), static_cast<LRESULT>(E_INVALIDARG));
}

TEST_F(ComboListTest, ClickOutsideCancels) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    combo->SetCurSel(1);
    Click(*combo, 5, 5);
    CSkinListPopup* list = DropList();
    ASSERT_NE(list, nullptr);
    HWND listWindow = list->m_hWnd;
    // Row 0 is highlighted first, so the test shows that a cancelling click drops an existing
    // highlight rather than choosing it.
    Move(listWindow, 5, RowY(0));
    // The list holds the capture, so a click anywhere on the screen reaches it.
    ASSERT_EQ(GetCapture(), listWindow);
    Click(listWindow, -50, 200);
    Pump();
    EXPECT_FALSE(IsWindow(listWindow));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(ComboListTest, ARealClickOutsideReachesTheList) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    HWND listWindow = OpenList(combo);
    ASSERT_TRUE(listWindow);
    // The button events below carry no position and act where the cursor is. The dialog covers 100
    // to 500 across and 100 to 400 down, so (700, 700) lies outside it and its list.
    SetCursorPos(700, 700);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    // Real input reaches the queue with some delay, so messages are pumped for 300 ms instead of
    // once.
    Pump(300);
    EXPECT_FALSE(IsWindow(listWindow));
    EXPECT_EQ(DropList(), nullptr);
}

TEST_F(ComboListTest, LosingTheFocusElsewhereClosesWithTheHighlightedRow) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c"});
    HWND list = OpenList(combo);
    ASSERT_TRUE(list);
    Move(list, 5, RowY(2));
    // Unlike a click outside, losing the focus counts as a choice: the list closes with the
    // highlighted row 2, and the event is recorded.
    FocusElsewhere();
    Pump();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(dialog.events, std::vector<std::string>({"combo CmbSize 2 c"}));
}

TEST_F(ComboListTest, ANearlyOffScreenListOpensAbove) {
    // The combo's lower edge is 30 pixels below the dialog's top, which leaves only about 30
    // pixels of the work area's height for four rows. The list therefore has to open upwards, with
    // its bottom on the combo's top. The dialog is moved first because the place is worked out
    // when the list opens.
    dialog.SetWindowPos(nullptr, 100, GetSystemMetrics(SM_CYFULLSCREEN) - 60, 400, 300, SWP_NOZORDER);
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b", L"c", L"d"});
    Click(*combo, 5, 5);
    ASSERT_NE(DropList(), nullptr);
    const CRect anchor = combo->GetWindowRect();
    const CRect rect = DropList()->GetWindowRect();
    EXPECT_EQ(rect.bottom, anchor.top);
    EXPECT_EQ(rect.left, anchor.left);
}

TEST_F(ComboListTest, LayeredOnlyFromVersionCodeSeven) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a"});
    for (BOOL layered : {FALSE, TRUE}) {
        combo->SetLayeredList(layered);
        HWND list = OpenList(combo);
        ASSERT_TRUE(list);
        // Both conditions must hold: the combo asks for layering and the version code is at least
        // 7. With FALSE the style must be missing on every system.
        EXPECT_EQ(Layered(list), layered && GetOSVersionCode() >= 7) << layered;
        // The open list is deleted so that the next round clicks a combo without a list and gets a
        // new window with the other setting.
        delete DropList();
    }
}

TEST_F(ComboListTest, DestroyingTheComboClosesItsOpenList) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    HWND list = OpenList(combo);
    ASSERT_TRUE(list);
    // The combo goes while its list is still open. The list's window must be gone at once, and the
    // Pump afterwards shows that no late message reaches the dialog as an event.
    dialog.DestroySkinControls();
    EXPECT_FALSE(IsWindow(list));
    Pump();
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(ComboListTest, ADismissedListReportsNothing) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    CSkinListPopup* out = nullptr;
    const CRect anchor = combo->GetWindowRect();
    std::vector<CString> items = {L"x", L"y"};
    // The constructor stores the new object in the slot given as its last argument, which the next
    // line checks.
    CSkinListPopup* list = new CSkinListPopup(&anchor, &items, 7, combo, FALSE, 0, 0, 0, 0, 0, FALSE, &out);
    ASSERT_EQ(list, out);
    // A row is highlighted first; deleting the list must still not report it, in contrast to the
    // list closing by itself.
    Move(*list, 5, RowY(1));
    HWND window = list->m_hWnd;
    delete list;
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(ComboListTest, AListClosingByItselfPostsOnceAndClearsItsSlot) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a", L"b"});
    CSkinListPopup* out = nullptr;
    const CRect anchor = combo->GetWindowRect();
    std::vector<CString> items = {L"x", L"y"};
    // The dialog is the owner here instead of the combo, so the posted message stays in the
    // dialog's queue, where its parameters can be examined.
    CSkinListPopup* list = new CSkinListPopup(&anchor, &items, 7, &dialog, FALSE, 0, 0, 0, 0, 0, FALSE, &out);
    Move(*list, 5, RowY(1));
    Key(*list, VK_RETURN);
    // The slot is cleared before the key message returns, so its holder is not left with a pointer
    // to a closed list.
    EXPECT_EQ(out, nullptr);
    MSG msg;
    int posted = 0;
    // Takes out every such message for the dialog, so a list that posted twice, say for Enter and
    // again for losing the focus, would be counted as 2. No Pump may run before this loop, as it
    // would dispatch the message.
    while (PeekMessageW(&msg, dialog, WM_COMBO_SELECT, WM_COMBO_SELECT, PM_REMOVE)) {
        ++posted;
        EXPECT_EQ(static_cast<int>(msg.wParam), 1);
        EXPECT_EQ(msg.lParam, 7);
    }
    EXPECT_EQ(posted, 1);
}

// The list's client as it paints itself for WM_PRINT (background, then items).
static std::vector<COLORREF> PrintedRow(HWND list, int y) {
    CRect client;
    GetClientRect(list, &client);
    // Magenta is none of the colours given to the lists, so any magenta left in a row marks a
    // pixel the list did not paint.
    skintest::Dib dib(client.Width(), client.Height(), RGB(255, 0, 255));
    CMemDC dc(nullptr);
    CSelectObject sel(dc, dib.Handle());
    // The list paints into the given device context before the call returns, so the result does
    // not depend on what the screen shows.
    SendMessageW(list, WM_PRINT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<COLORREF> row;
    for (int x = 0; x < client.Width(); ++x) row.push_back(dib.Get(x, y));
    return row;
}

TEST_F(ComboListTest, EachListPaintsWithItsOwnColours) {
    CSkinComboBox* combo = Fill(AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false), {L"a"});
    const CRect anchor = combo->GetWindowRect();
    std::vector<CString> items = {L"WWW", L"MMM", L"WWW"};
    const COLORREF text = RGB(1, 2, 3), hotText = RGB(250, 250, 0), frame = RGB(0, 120, 0);
    // The first list goes before the second is made: the second must not paint
    // with anything the first one owned.
    for (COLORREF back : {RGB(200, 0, 0), RGB(0, 0, 200)}) {
        // The highlight background changes along with the plain one, so a brush left over from the
        // first list would show up on either kind of row in the second.
        const COLORREF hotBack = back == RGB(200, 0, 0) ? RGB(90, 90, 90) : RGB(0, 200, 200);
        CSkinListPopup* list = new CSkinListPopup(&anchor, &items, 0, combo, FALSE, text, back, hotText, hotBack,
                                                  frame, FALSE, nullptr);
        list->SetCurrent(1);
        const int width = list->GetClientRect().Width();
        const std::vector<COLORREF> plain = PrintedRow(*list, RowY(0)), hot = PrintedRow(*list, RowY(1));
        ASSERT_EQ(static_cast<int>(plain.size()), width);
        // The frame is checked at the left edge, the right edge and the top, the last in the
        // middle of pixel row 0.
        EXPECT_EQ(frame, plain[0]);
        EXPECT_EQ(frame, hot[width - 1]);
        EXPECT_EQ(frame, PrintedRow(*list, 0)[width / 2]);
        // The margins keep the list's background, on the hot row too.
        EXPECT_EQ(back, plain[g_cxBorder + 1]);
        EXPECT_EQ(back, hot[g_cxBorder + 1]);
        EXPECT_EQ(back, hot[width - g_cxBorder - 1]);
        // Inside the item boxes: background and text, hot background and hot text.
        EXPECT_EQ(back, plain[width - 4 * g_cxBorder - 2]);
        // This point lies inside the item box but near its right end, away from the text. If
        // g_cxBorder were 1 and the list 100 wide, it would be x = 94, while the margin point
        // above would be x = 98.
        EXPECT_EQ(hotBack, hot[width - 4 * g_cxBorder - 2]);
        // Looks for an exact match, so at least one pixel of the row must have the full text
        // colour; blended edge pixels do not count.
        auto has = [](const std::vector<COLORREF>& row, COLORREF c) {
            return std::find(row.begin(), row.end(), c) != row.end();
        };
        EXPECT_TRUE(has(plain, text));
        EXPECT_FALSE(has(plain, hotText));
        EXPECT_TRUE(has(hot, hotText));
        EXPECT_FALSE(has(hot, RGB(255, 0, 255)));  // nothing left unpainted
        EXPECT_FALSE(has(plain, RGB(255, 0, 255)));
        delete list;
    }
}

TEST_F(ComboListTest, OnlyTheRowsShownCanBeChosen) {
    CSkinComboBox* combo = AddCombo(L"CmbSize", 0, CRect(10, 10, 110, 30), false);
    // Fourteen items are more than the list shows, so the limit on rows decides its height.
    for (int i = 0; i < 14; ++i) combo->AddString(CString(std::to_wstring(i).c_str()));
    combo->SetCurSel(0);  // a cancelled list then changes nothing
    Click(*combo, 5, 5);
    CSkinListPopup* list = DropList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetWindowRect().Height(), CSkinListPopup::kMaxDrawnRows * g_cyMenuSize);
    Move(*list, 5, RowY(12));  // below the list now
    EXPECT_EQ(list->GetCurrent(), -1);
    Move(*list, 5, RowY(10));
    EXPECT_EQ(list->GetCurrent(), 10);
    // Row 10 is the last one shown, so two more steps down stay there; items 11 to 13 cannot be
    // reached by key or mouse.
    Key(*list, VK_DOWN);
    Key(*list, VK_DOWN);
    EXPECT_EQ(list->GetCurrent(), 10);
    HWND listWindow = *list;
    Click(listWindow, 5, RowY(12));  // outside: cancels
    Pump();
    EXPECT_FALSE(IsWindow(listWindow));
    EXPECT_TRUE(dialog.events.empty());
}

}  // namespace
}  // namespace combotest

// ---- in a dialog with a skin ----

namespace skintest {
namespace {

using namespace nsSkin;

TEST_F(SkinnedComboTest, ClickOpensASizedListAndAChosenRowIsReported) {
    CSkinComboBox* combo = MakeList();
    // The release alone opens the list; no button-down message is needed before it.
    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    CSkinListPopup* list = CapturingList();
    ASSERT_NE(nullptr, list);
    CRect r = list->GetWindowRect();
    EXPECT_EQ(100, r.Width());  // the combo's width: every text is narrower
    EXPECT_EQ(3 * g_cyMenuSize, r.Height());
    EXPECT_EQ(combo->GetWindowRect().bottom, r.top);
    SendMessageW(*list, WM_MOUSEMOVE, 0, RowPoint(2));
    EXPECT_EQ(2, list->GetCurrent());
    SendMessageW(*list, WM_LBUTTONUP, 0, RowPoint(2));
    // The chosen row is still waiting in the queue until this call; the selection and the event
    // below depend on it.
    Pump();
    EXPECT_EQ(nullptr, CapturingList());
    EXPECT_EQ(2, combo->GetCurSel());
    EXPECT_EQ((std::vector<std::string>{"combo FORMAT 2 Large"}), dialog.events);
    EXPECT_STREQ(L"Large", combo->GetWindowText().GetString());
}

TEST_F(SkinnedComboTest, KeyboardChoosesAndAClickOutsideCancels) {
    CSkinComboBox* combo = MakeList();
    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    CSkinListPopup* list = CapturingList();
    ASSERT_NE(nullptr, list);
    // As no row is current at first, the two steps lead to row 1 and not to the row after the
    // selected item.
    SendMessageW(*list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(*list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(*list, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(1, combo->GetCurSel());

    SendMessageW(*combo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    list = CapturingList();
    ASSERT_NE(nullptr, list);
    // The highlight on row 0 makes the cancel meaningful: were the highlighted row taken instead,
    // the selection would change from 1 to 0.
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
    // The keyboard choice and the repeated mouse choice each give one event, and the cancelled
    // list gives none.
    EXPECT_EQ((std::vector<std::string>{"combo FORMAT 1 Medium", "combo FORMAT 1 Medium"}), dialog.events);
}

TEST_F(SkinnedComboTest, OnSelectRejectsBadIndexesAndKeepsTypedText) {
    CSkinComboBox* combo = MakeList();
    EXPECT_EQ(E_INVALIDARG, combo->OnSelect(7, 0));
    EXPECT_EQ(E_INVALIDARG, combo->OnSelect(-1, 0));
    // The marker for typed text is accepted although it is no row, and it then becomes the current
    // selection.
    EXPECT_EQ(0, combo->OnSelect(CBitmapComboBox::kTypedText, 0));
    EXPECT_EQ(CBitmapComboBox::kTypedText, combo->GetCurSel());
    EXPECT_EQ(-1, combo->FindStringExact(0, L"small"));
    // The start index is part of the search range, which runs on to the end: from 1 the match is
    // at 2.
    EXPECT_EQ(2, combo->FindStringExact(1, L"Large"));
    EXPECT_EQ(-1, combo->FindStringExact(5, L"Large"));
    // With three items the highest valid index is 2, so 3 is refused with -1.
    EXPECT_EQ(-1, combo->SetCurSel(3));
}

}  // namespace
}  // namespace skintest
