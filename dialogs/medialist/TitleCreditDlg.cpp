/*
 * Runs the child dialog for a movie's title and credits: multi-line edits built from the skin, and
 * two boxes that say whether each text is included. SetupSkin loads the skin, ties the boxes to
 * the command-table entries chosen through SetIncludeEntries, and creates the edits. The owner
 * then reads and writes the texts by edit name with GetText and SetText. A notification from an
 * edit ticks the box that belongs to it, while a click on a box flips it. m_edits owns the edit
 * windows until WM_DESTROY.
 */
#include "dialogs/medialist/TitleCreditDlg.h"

#include "core/ControlValues.h"
#include "skin/controls/BitmapBtn.h"
#include "skin/format/SkinFormat.h"

namespace {
bool Same(const CString& a, LPCWSTR b) { return a.CompareNoCase(b) == 0; }

// Turns each <CRLF> mark, six characters long, into the line break a multi-line edit expects. Only
// the rest after a mark is searched again, so each round shortens the text and the loop ends.
CString ExpandLineBreaks(CString text) {
    CString out;
    for (;;) {
        const int at = text.Find(L"<CRLF>");
        if (at < 0) break;
        out += text.Left(at);
        out += L"\r\n";
        text = text.Mid(at + 6);
    }
    out += text;
    return out;
}
}  // namespace

CTitleCreditDlg::CTitleCreditDlg() : CSkinDialogInfo(IDD_TITLE_CREDIT, nullptr) {}

CTitleCreditDlg::~CTitleCreditDlg() {
    // The window goes first, while the edits it reports about are still here.
    if (m_hWnd) DestroyWindow();
}

void CTitleCreditDlg::SetupSkin(LPCWSTR section) {
    if (!section || !*section) return;
    CSkinDialogEx::SetupSkin(section);
    NameIncludeBoxes();
    CreateEdits();
}

// Gives the skin's two boxes the names of the entries they work on. A box that already has its
// entry's name matches as well, so calling this again changes nothing.
void CTitleCreditDlg::NameIncludeBoxes() {
    for (const auto& button : m_buttons) {
        if (Same(button->m_strName, kTitleBox) || Same(button->m_strName, m_strTitleEntry))
            button->m_strName = m_strTitleEntry;
        else if (Same(button->m_strName, kCreditsBox) || Same(button->m_strName, m_strCreditsEntry))
            button->m_strName = m_strCreditsEntry;
    }
}

void CTitleCreditDlg::SetIncludeEntries(LPCWSTR title, LPCWSTR credits) {
    // A box still named after the entries it had is named after the new ones.
    const CString oldTitle = m_strTitleEntry, oldCredits = m_strCreditsEntry;
    // A null or empty name falls back to the skin's own box name.
    m_strTitleEntry = title && *title ? title : kTitleBox;
    m_strCreditsEntry = credits && *credits ? credits : kCreditsBox;
    for (const auto& button : m_buttons) {
        if (Same(button->m_strName, oldTitle)) button->m_strName = m_strTitleEntry;
        else if (Same(button->m_strName, oldCredits)) button->m_strName = m_strCreditsEntry;
    }
    NameIncludeBoxes();
    if (m_hWnd) {
        UpdateUI(m_strTitleEntry);
        UpdateUI(m_strCreditsEntry);
    }
}

// Reads the keys 1, 2, 3 and so on, and stops at the first one without a name, so a gap in the
// numbering hides the entries after it.
void CTitleCreditDlg::CreateEdits() {
    if (!m_hWnd) return;
    const CString section = m_strSkinSection + L"/MULTILINE_EDITS";
    for (int n = 1;; ++n) {
        CString key;
        key.Format(L"%d", n);
        CString value = SkinValue(key, kEditValueChars, section);
        // Each step takes its part off the front of value, so the calls must keep the skin line's
        // order: name, rectangle, background, text colour, placeholder.
        const CString name = PopToken(value);
        if (name.IsEmpty()) break;
        CRect rect;
        ParseRect(rect, value);
        const COLORREF back = ParseColor(value);
        const COLORREF text = ParseColor(value);
        const CString placeholder = ExpandLineBreaks(PopToken(value));
        // An edit that exists stays with its text when the skin is set up again; of two entries
        // with one name the first wins.
        if (m_edits.count(name)) continue;
        auto edit = std::make_unique<CVtrEdit>();
        // ES_WANTRETURN lets Enter start a new line; without it the key would go to the dialog's
        // default button.
        const DWORD style = WS_CHILD | WS_VISIBLE | ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN;
        if (!edit->Create(style, rect, m_hWnd, 0)) continue;
        edit->SetFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), FALSE);
        // A person may type as long a text as an item can hold.
        edit->SendMessage(EM_SETLIMITTEXT, 0, 0);
        edit->m_strName = name;
        edit->m_crBack = back;
        edit->m_crText = text;
        edit->m_strPlaceholder = GetLocalizedString(placeholder, nullptr);
        m_edits[name] = std::move(edit);
        // Kept untranslated, so that ReloadTexts can look it up again in another language.
        m_placeholders[name] = placeholder;
    }
}

void CTitleCreditDlg::DeleteEdits() { m_edits.clear(); }

CVtrEdit* CTitleCreditDlg::FindVtrEdit(const CString& name) const {
    auto it = m_edits.find(name);
    return it == m_edits.end() ? nullptr : it->second.get();
}

// Appends to text and does not replace it, so the caller passes an empty string to get the edit's
// text alone. For an unknown name it returns FALSE and leaves text as it was.
BOOL CTitleCreditDlg::GetText(const CString& name, CString& text) {
    CVtrEdit* edit = FindVtrEdit(name);
    if (!edit) return FALSE;
    // The text itself: read line by line as the edit shows it, a line it wraps
    // would come back broken where it wraps.
    text += edit->GetWindowText();
    return TRUE;
}

void CTitleCreditDlg::SetText(const CString& name, const CString& text) {
    if (CVtrEdit* edit = FindVtrEdit(name)) edit->SetWindowText(text);
}

void CTitleCreditDlg::Reset() {
    SetValue(m_strTitleEntry, 0, TRUE, FALSE);
    SetValue(m_strCreditsEntry, 0, TRUE, FALSE);
    SetText(L"MovieTitle", CString());
    SetText(L"MovieCredits", CString());
}

// With tick TRUE the box ends up checked whatever it was, so repeated notifications while typing
// do not flip it. With FALSE it changes from 0 to checked and from any other value to 0.
void CTitleCreditDlg::ToggleInclude(LPCWSTR box, BOOL tick) {
    int value = CMD_STATE_CHECKED;
    if (!tick) value = GetValue(box, 0) == 0 ? CMD_STATE_CHECKED : 0;
    SetValue(box, value, TRUE, FALSE);
}

LRESULT CTitleCreditDlg::OnEditNotify(WPARAM wp, LPARAM) {
    // The edits post their own address; only one of ours is taken at its word.
    auto* sender = reinterpret_cast<CVtrEdit*>(wp);
    for (const auto& entry : m_edits) {
        if (entry.second.get() != sender) continue;
        const CString& name = entry.first;
        if (Same(name, L"MovieTitle")) ToggleInclude(m_strTitleEntry, TRUE);
        else if (Same(name, L"MovieCredits")) ToggleInclude(m_strCreditsEntry, TRUE);
        else ToggleInclude(name, TRUE);
        break;
    }
    return 0;
}

BOOL CTitleCreditDlg::OnSkinCommand(LPCWSTR name) {
    // A box by its own name, or by the skin's.
    LPCWSTR box = nullptr;
    if (EqualNoCase(name, m_strTitleEntry) || EqualNoCase(name, kTitleBox)) box = m_strTitleEntry;
    else if (EqualNoCase(name, m_strCreditsEntry) || EqualNoCase(name, kCreditsBox)) box = m_strCreditsEntry;
    if (box) {
        ToggleInclude(box, FALSE);
        return TRUE;
    }
    return CSkinDialogEx::OnSkinCommand(name);
}

int CTitleCreditDlg::ReloadTexts(LPCWSTR section) {
    for (const auto& entry : m_edits) {
        // Translates from the stored original: the text now in the edit is already translated and
        // would not serve as a key.
        entry.second->m_strPlaceholder = GetLocalizedString(m_placeholders[entry.first], nullptr);
        entry.second->Invalidate(TRUE);
    }
    return CSkinDialogInfo::ReloadTexts(section);
}

LRESULT CTitleCreditDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCHITTEST:
        // The dialog's bare surface reports no hit, so it gets no client mouse messages of its
        // own. The edits are windows themselves and answer their own hit tests.
        return HTNOWHERE;
    case WM_EDIT_NOTIFY:
        return OnEditNotify(wp, lp);
    case WM_DESTROY:
        // Windows sends WM_DESTROY to the parent before its children are destroyed, so the edit
        // objects are released while their windows still exist.
        DeleteEdits();
        break;
    default:
        break;
    }
    return CSkinDialogInfo::WindowProc(msg, wp, lp);
}
