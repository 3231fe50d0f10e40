/*
 * Runs the skinned combo box: a click on the button face opens a list of all items, while typing
 * in the edit child opens a list of the items that begin with the typed text. A choice comes back
 * as WM_COMBO_SELECT, directly or passed on by the edit, and OnSelect turns it into an index in
 * m_items. Enter arrives as WM_COMBO_EDIT_RETURN; the entry then waits in m_unwritten until a
 * write of the history file succeeds. The suggestion list is shared state: it belongs to a combo
 * only while g_openListPopup and its edit's popup pointer are equal.
 */
#include "skin/controls/BitmapComboBox.h"

#include <cstdlib>

#include "skin/controls/HistoryFile.h"
#include "skin/controls/SkinControl.h"

// Null while no suggestion list is registered. A click's full list is never put here; it is held
// in the combo's m_pDropList.
CSkinListPopup* g_openListPopup = nullptr;

namespace nsSkin {

namespace {

// Leaves the caret behind the last character with nothing selected: a text of 5 characters gives
// SetSel(5, 5). m_bQuietText is not set, so the resulting EN_CHANGE runs OnEditChange as if the
// user had typed.
void SetEditText(CEdit& edit, const CString& text) {
    edit.SetWindowText(text);
    edit.SetSel(text.GetLength(), text.GetLength());
    edit.ScrollCaret();
}

}  // namespace

// Enter goes to the suggestion list, as VK_F10, when the mouse is over it, and otherwise to the
// combo. Returning TRUE keeps the key from being dispatched to the edit as well.
BOOL CSearchEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        POINT cursor = msg->pt;
        // The popup pointer is compared with the registered list before it is used, so a list that
        // is no longer registered is not touched. msg->pt is in screen coordinates, as is the
        // window rectangle.
        if (m_pPopup && m_pPopup == g_openListPopup && !m_pPopup->IsClosing() && m_pPopup->GetWindowRect().PtInRect(cursor)) {
            m_pPopup->SendMessage(WM_KEYDOWN, VK_F10, 0);
        } else {
            ::SendMessageW(GetParent(), WM_COMBO_EDIT_RETURN, VK_RETURN, msg->lParam);
        }
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

// The edit is the owner given to the suggestion list, so it passes the list's messages up to the
// combo, which holds the items and the selection.
LRESULT CSearchEdit::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMBO_SELECT) {
        ::SendMessageW(GetParent(), WM_COMBO_SELECT, wp, lp);
        return 0;
    }
    if (msg == WM_COMBO_TEXT_ENTERED) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(lp);
        // The list that sent the text stays open: setting it must not start a
        // suggestion pass, which would delete that list inside its own handler.
        if (auto* combo = dynamic_cast<CBitmapComboBox*>(FromHandlePermanent(GetParent())))
            combo->SetEditTextQuietly(text);
        else
            SetWindowText(text);
        ::SendMessageW(GetParent(), WM_COMBO_TEXT_ENTERED, 0, lp);
        return 0;
    }
    return CEdit::WindowProc(msg, wp, lp);
}

// m_clrList holds, in order, list text, list background, highlighted text, highlighted background
// and frame; SetListColors fills it in the same order.
CBitmapComboBox::CBitmapComboBox()
    : m_clrList{RGB(146, 216, 211), RGB(42, 88, 133), RGB(255, 255, 255), RGB(0, 38, 73), RGB(165, 208, 205)},
      m_strHistoryFile(HistoryFilePath()) {
    m_nTextFormat = DT_VCENTER | DT_SINGLELINE;
    m_rcTextMargin = RECT{5, 0, 0, 0};
    m_clrText[0] = m_clrText[1] = m_clrText[2] = RGB(0, 0, 0);
}

// Both lists must go before the edit and the item vectors, whose addresses they were given.
// DropSuggestions also needs m_pEdit, because ownership is tested through it. A list that is
// already closing deletes itself and must not be deleted twice.
CBitmapComboBox::~CBitmapComboBox() {
    if (OwnsRegisteredList()) DropSuggestions();
    if (m_pDropList && !m_pDropList->IsClosing()) delete m_pDropList;  // silently: no one is left to tell
    m_pDropList = nullptr;
    if (m_pEdit) {
        delete m_pEdit;
        m_pEdit = nullptr;
        // Entries were saved as they were entered; only those whose write failed
        // are still owed to the file.
        if (!m_unwritten.empty()) SaveUnwritten();
    }
}

BOOL CBitmapComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    // kEditable is this class's own flag and is removed before the style reaches the button
    // window.
    const bool editable = (style & kEditable) != 0;
    style &= ~kEditable;
    BOOL created = CButton::Create(L"", style | WS_CHILD | BS_OWNERDRAW, rect, parent, id);
    if (!created) return FALSE;
    if (editable && !m_pEdit) {
        m_pEdit = new CSearchEdit;
        CRect client = GetClientRect();
        // Leaves 17 pixels free on the right, where a click still reaches the button and opens the
        // list. A client area of 200 by 24 gives an edit from (1, 0) to (183, 21).
        CRect inner(client.left + 1, client.top, client.right - 17, client.bottom - 3);
        m_pEdit->Create(0x54000080, inner, m_hWnd, kEditId);
        SetTimer(kCheckTimer, 50);
        ReadHistory(m_strHistoryFile);
    } else {
        // On an empty combo this returns -1 and changes nothing.
        SetCurSel(0);
    }
    return created;
}

// Returns the count after adding, not the new index: the first item gives 1 but sits at index 0.
int CBitmapComboBox::AddString(LPCWSTR text) {
    m_items.emplace_back(text);
    return GetCount();
}

void CBitmapComboBox::ResetContent() {
    m_nCurSel = -1;
    m_items.clear();
}

// Sends no notification. Without an edit the item becomes the face's text once the window exists;
// with an edit, only the index changes and the edit keeps its text.
int CBitmapComboBox::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) return -1;
    m_nCurSel = index;
    if (!m_pEdit && m_hWnd) SetWindowText(m_items[static_cast<size_t>(index)]);
    return index;
}

// kTypedText yields the text saved when the edit lost the focus; an index out of range yields an
// empty string.
void CBitmapComboBox::GetLBText(int index, CString& out) const {
    if (index == kTypedText) out = m_strTyped;
    else if (index >= 0 && index < GetCount()) out = m_items[static_cast<size_t>(index)];
    else out.Empty();
}

int CBitmapComboBox::FindStringExact(int start, LPCWSTR text) const {
    if (start < 0 || start >= GetCount() || !text) return -1;
    for (int i = start; i < GetCount(); ++i)
        if (m_items[static_cast<size_t>(i)] == text) return i;
    return -1;
}

int CBitmapComboBox::ItemOfText(const CString& text) const {
    return text.IsEmpty() || !GetCount() ? -1 : FindStringExact(0, text);
}

void CBitmapComboBox::SetListColors(COLORREF text, COLORREF listText, COLORREF listBack, COLORREF hotText,
                                    COLORREF hotBack, COLORREF frame) {
    m_clrText[0] = m_clrText[1] = m_clrText[2] = text;
    m_clrList[0] = listText;
    m_clrList[1] = listBack;
    m_clrList[2] = hotText;
    m_clrList[3] = hotBack;
    m_clrList[4] = frame;
}

void CBitmapComboBox::SetEditFont(CFont* font) {
    if (m_pEdit && font) m_pEdit->SetFont(*font, TRUE);
}

void CBitmapComboBox::MoveEdit(int left, int top, int right, int bottom) {
    if (m_pEdit) m_pEdit->MoveWindow(CRect(left, top, right, bottom), TRUE);
}

// The edit sends EN_CHANGE before SetWindowText returns, so holding the flag just around the call
// is enough for OnEditChange to ignore it.
void CBitmapComboBox::SetEditTextQuietly(const CString& text) {
    if (!m_pEdit) return;
    m_bQuietText = TRUE;
    m_pEdit->SetWindowText(text);
    m_bQuietText = FALSE;
}

// Replaces m_items, including what AddString added, even when the file cannot be read. A
// successful read also clears the selection, since old indices may now name other items.
BOOL CBitmapComboBox::ReadHistory(LPCWSTR path) {
    if (!path) return FALSE;
    m_items.clear();
    BOOL read = ReadHistoryFile(path, m_items);
    // Entries whose write failed are not in the file, but they stay in the history.
    for (const CString& text : m_unwritten) AddHistoryEntry(m_items, text);
    m_history = m_items;
    if (read) m_nCurSel = -1;
    return read;
}

BOOL CBitmapComboBox::WriteHistory(LPCWSTR path) {
    if (!path) return FALSE;
    return WriteHistoryFile(path, m_history);
}

BOOL CBitmapComboBox::SaveUnwritten() {
    // Merged into the file as it is now, not into this combo's copy of it:
    // another editable combo may have saved entries since this one read it.
    std::vector<CString> entries;
    // A file that does not exist passes this test, so the first save starts from an empty list and
    // creates it.
    if (!ReadHistoryFile(m_strHistoryFile, entries) && GetFileAttributesW(m_strHistoryFile) != INVALID_FILE_ATTRIBUTES)
        return FALSE;  // there but unreadable now: writing would replace what it holds
    for (const CString& text : m_unwritten) AddHistoryEntry(entries, text);
    // After a failed write m_unwritten stays as it is, and the next Enter or the destructor tries
    // again.
    if (!WriteHistoryFile(m_strHistoryFile, entries)) return FALSE;
    m_unwritten.clear();
    return TRUE;
}

void CBitmapComboBox::DropSuggestions() {
    if (OwnsRegisteredList()) {
        CSkinListPopup* list = g_openListPopup;
        // Unregistered before the delete, so code running during the list's destruction no longer
        // finds it.
        g_openListPopup = nullptr;
        if (!list->IsClosing()) delete list;  // closes it silently: nothing is posted
    }
    if (m_pEdit) m_pEdit->SetPopup(nullptr);
}

// Returns 0 for a new selection, 1 when it is unchanged and a negative code for a bad index;
// CSkinComboBox::OnSelect relies on the sign. With items "x", "abd", "abc" and matches "abd",
// "abc", suggestion row 1 becomes item 2.
LRESULT CBitmapComboBox::OnSelect(int index, LPARAM) {
    // A chosen suggestion comes as its row among the matches: it is compared
    // with the selection only as the item it names.
    bool suggestion = false;
    if (m_bSuggesting && index >= 0) {
        // Must come before the edit's text is set below: that change starts a new suggestion pass,
        // whose DropSuggestions would otherwise delete the list that reported this choice.
        if (OwnsRegisteredList()) g_openListPopup = nullptr;
        if (m_pEdit) m_pEdit->SetPopup(nullptr);
        m_bSuggesting = FALSE;
        if (index >= static_cast<int>(m_matches.size())) return E_INVALIDARG;
        const CString match = m_matches[static_cast<size_t>(index)];
        index = -1;
        for (int i = 0; i < GetCount() && index < 0; ++i)
            if (m_items[static_cast<size_t>(i)].CompareNoCase(match) == 0) index = i;
        if (index < 0) return E_INVALIDARG;
        suggestion = true;
    }
    if (index == m_nCurSel) {
        // The edit may still hold the typed beginning of the chosen item.
        if (suggestion && m_pEdit) SetEditText(*m_pEdit, m_items[static_cast<size_t>(index)]);
        return 1;
    }
    // The edit already shows the typed text, so only the index is recorded.
    if (index == kTypedText) {
        m_nCurSel = kTypedText;
        return 0;
    }
    if (index < 0 || index >= GetCount()) return E_INVALIDARG;
    m_nCurSel = index;
    if (m_pEdit) SetEditText(*m_pEdit, m_items[static_cast<size_t>(index)]);
    else SetWindowText(m_items[static_cast<size_t>(index)]);
    return 0;
}

void CBitmapComboBox::OpenList() {
    // Picks up entries that other combos have saved since the last read.
    if (m_pEdit) ReadHistory(m_strHistoryFile);
    if (m_items.empty()) return;
    // Makes OnSelect take the coming answer as an item index, not as a row among the matches.
    m_bSuggesting = FALSE;
    if (m_pDropList && !m_pDropList->IsClosing()) delete m_pDropList;
    m_pDropList = nullptr;
    CRect anchor = GetWindowRect();
    new CSkinListPopup(&anchor, &m_items, 0, this, m_bLayeredList, m_clrList[0], m_clrList[1], m_clrList[2],
                       m_clrList[3], m_clrList[4], FALSE, &m_pDropList);
}

// Offers only items longer than the typed text that begin with it, ignoring case: "ab" finds "ABC"
// but not "ab". A change of case alone starts no new pass.
void CBitmapComboBox::OnEditChange() {
    if (m_bQuietText) return;
    CString text = m_pEdit->GetWindowText();
    if (text.IsEmpty() || text.CompareNoCase(m_strLastTyped) == 0) return;
    m_strLastTyped = text;
    m_matches.clear();
    for (const CString& item : m_items)
        if (item.GetLength() > text.GetLength() && item.Left(text.GetLength()).CompareNoCase(text) == 0)
            m_matches.push_back(item);
    DropSuggestions();
    if (m_matches.empty()) {
        m_bSuggesting = FALSE;
        return;
    }
    m_bSuggesting = TRUE;
    CRect anchor = m_pEdit->GetWindowRect();
    // Kept as the reference position for OnCheckTimer.
    m_rcEdit = anchor;
    CSkinListPopup* list = new CSkinListPopup(&anchor, &m_matches, 0, m_pEdit, m_bLayeredList, m_clrList[0],
                                              m_clrList[1], m_clrList[2], m_clrList[3], m_clrList[4], TRUE,
                                              &g_openListPopup);
    ::SetFocus(*m_pEdit);
    // From here on OwnsRegisteredList is true for this combo.
    m_pEdit->SetPopup(list);
}

void CBitmapComboBox::OnEditKillFocus() {
    m_strTyped.Empty();
    CString text = m_pEdit->GetWindowText();
    m_nCurSel = ItemOfText(text);
    if (!text.IsEmpty() && m_nCurSel < 0) {
        m_strTyped = text;
        // Text that matches no item is selected as kTypedText, and GetLBText returns it from
        // m_strTyped.
        m_nCurSel = kTypedText;
    }
    HWND focus = ::GetFocus();
    // The user is still working in the combo when the focus is in the edit or the registered list,
    // so the list stays and no selection is reported.
    if (focus == m_pEdit->m_hWnd || (g_openListPopup && focus == g_openListPopup->m_hWnd)) return;
    DropSuggestions();
    m_bSuggesting = FALSE;
    // m_nCurSel is already set, so the base OnSelect returns 1 without touching the edit, yet
    // CSkinComboBox still tells its owner.
    SendMessage(WM_COMBO_SELECT, static_cast<WPARAM>(m_nCurSel), 0);
}

LRESULT CBitmapComboBox::OnEditReturn() {
    if (!m_pEdit) return E_POINTER;
    CString text = m_pEdit->GetWindowText();
    m_nCurSel = ItemOfText(text);
    if (!text.IsEmpty()) {
        if (m_nCurSel < 0) {
            m_items.push_back(text);
            m_nCurSel = GetCount() - 1;
        }
        // Kept in the history at once and as the newest entry, so neither a later
        // re-read nor the ten-entry limit loses it.
        AddHistoryEntry(m_history, text);
        m_unwritten.push_back(text);
        if (m_unwritten.size() > kMaxHistoryEntries) m_unwritten.erase(m_unwritten.begin());
        SaveUnwritten();
    }
    DropSuggestions();
    m_bSuggesting = FALSE;
    // The pointer refers to a local string; that works because SendMessage returns only after the
    // message is handled.
    SendMessage(WM_COMBO_TEXT_ENTERED, static_cast<WPARAM>(m_nCurSel), reinterpret_cast<LPARAM>(text.GetString()));
    return 0;
}

void CBitmapComboBox::OnCheckTimer() {
    // Only this combo's own suggestion list is checked: another combo's stays open.
    if (!OwnsRegisteredList()) return;
    if (g_openListPopup->IsClosing()) {
        // A closing list deletes itself, so only the references to it are dropped.
        g_openListPopup = nullptr;
        m_pEdit->SetPopup(nullptr);
        return;
    }
    // The list was placed against the edit, below it or (near the screen's bottom)
    // above it: it goes once the edit has moved 6 pixels from where it was then.
    CRect now = m_pEdit->GetWindowRect();
    if (std::abs(now.bottom - m_rcEdit.bottom) < 6 && std::abs(now.left - m_rcEdit.left) < 6) return;
    DropSuggestions();
}

LRESULT CBitmapComboBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        // The handle is compared too, so a menu or accelerator command with the same id is not
        // mistaken for the edit.
        if (LOWORD(wp) == kEditId && m_pEdit && reinterpret_cast<HWND>(lp) == m_pEdit->m_hWnd) {
            switch (HIWORD(wp)) {
            case EN_CHANGE: OnEditChange(); break;
            case EN_SETFOCUS:
                ReadHistory(m_strHistoryFile);
                // Lets the same text bring up suggestions again after the focus returns.
                m_strLastTyped.Empty();
                break;
            case EN_KILLFOCUS: OnEditKillFocus(); break;
            default: break;
            }
            return 0;
        }
        return Default();
    case WM_COMBO_EDIT_RETURN:
        return OnEditReturn();
    case WM_COMBO_SELECT:
        OnSelect(static_cast<int>(wp), lp);
        return 0;
    case WM_LBUTTONUP:
        OpenList();
        return CBitmapBtn::WindowProc(msg, wp, lp);
    case WM_SETCURSOR:
        // A child's WM_SETCURSOR is offered to its parent first; returning TRUE keeps the I-beam
        // from being replaced.
        if (m_pEdit) {
            POINT cursor;
            GetCursorPos(&cursor);
            if (m_pEdit->GetWindowRect().PtInRect(cursor)) {
                ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                return TRUE;
            }
        }
        return CBitmapBtn::WindowProc(msg, wp, lp);
    case WM_TIMER:
        if (wp == kCheckTimer) OnCheckTimer();
        return 0;
    default:
        return CBitmapBtn::WindowProc(msg, wp, lp);
    }
}

LRESULT CSkinComboBox::OnSelect(int index, LPARAM extra) {
    LRESULT result = CBitmapComboBox::OnSelect(index, extra);
    // Only errors stop here. Choosing the current item again gives 1 and is still reported to the
    // owner.
    if (result < 0) return result;
    if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnComboBoxSelChanged(m_nIndex);
    return 0;
}

LRESULT CSkinComboBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMBO_TEXT_ENTERED: {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(lp);
        // Enter in an empty edit also sends this message, with an empty string, and is not
        // reported.
        if (text && *text)
            if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnTextChanged(m_strName, text);
        return 0;
    }
    case WM_COMBO_SELECT:
        return OnSelect(static_cast<int>(wp), lp);
    default:
        return CBitmapComboBox::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
