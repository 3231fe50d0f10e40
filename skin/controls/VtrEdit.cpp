/*
 * Takes over the painting of an edit control and tells its parent about clicks and about focus
 * lost while empty. WindowProc sends both paint messages to Paint, which fills the background,
 * gathers the text line by line and draws it or the placeholder. Focus changes go to the default
 * handling first and then force a repaint, because the choice of placeholder depends on the focus.
 * The colour requests reflected from the parent are answered with the same brush and colours that
 * Paint uses.
 */
#include "skin/controls/VtrEdit.h"

#include <vector>

#include "framework/DC.h"

CString CVtrEdit::CollectLines(HWND edit) {
    CString text;
    if (!edit) return text;
    const int lines = static_cast<int>(::SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < lines; ++line) {
        // Added before the checks below, so an empty line still keeps its break: "a", "", "b"
        // gives a, two breaks, b.
        if (line > 0) text += L"\r\n";
        const LRESULT start = ::SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        if (start < 0) continue;
        const int length = static_cast<int>(::SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        if (length <= 0) continue;
        // EM_GETLINE reads the buffer's size from its first word and writes no terminator.
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2, L'\0');
        // The size must fit one 16-bit word, hence the cap. A line of 5 characters gets a buffer
        // of 7 and announces 6.
        buffer[0] = static_cast<wchar_t>(std::min(length + 1, 0xFFFF));
        const int copied = static_cast<int>(
            ::SendMessageW(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data())));
        text += CString(buffer.data(), std::max(0, std::min(copied, length)));
    }
    return text;
}

HBRUSH CVtrEdit::BackgroundBrush() {
    // m_crBack is public and can change without notice, so each call compares it with the colour
    // the brush was made from.
    if (m_brBack.IsNull() || m_crBrush != m_crBack) {
        m_brBack.CreateSolidBrush(m_crBack);  // frees the brush of the old colour
        m_crBrush = m_crBack;
    }
    return m_brBack;
}

HBRUSH CVtrEdit::CtlColor(HDC dc) {
    ::SetTextColor(dc, m_crText);
    ::SetBkColor(dc, m_crBack);
    return BackgroundBrush();
}

bool CVtrEdit::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, an enabled one with
    // WM_CTLCOLOREDIT.
    if (msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) return false;
    *result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(wp)));
    return true;
}

void CVtrEdit::Notify(LPARAM code) const {
    HWND parent = GetParent();
    // Posted, so the parent handles it later: the object must still exist when the message is
    // taken from the queue.
    if (parent) ::PostMessageW(parent, WM_EDIT_NOTIFY, reinterpret_cast<WPARAM>(this), code);
}

void CVtrEdit::Paint(HDC dc) {
    CSaveDC saved(dc);
    CRect client = GetClientRect();
    // The edit control erases nowhere once its painting is replaced (Wine's does it
    // inside its own WM_PAINT), so the background is filled here.
    ::FillRect(dc, &client, BackgroundBrush());
    CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const CString text = CollectLines();
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_crText);
    const bool focused = ::GetFocus() == m_hWnd;
    const CString& shown = text.IsEmpty() ? m_strPlaceholder : text;
    // An empty edit that has the focus shows its background alone.
    if (!text.IsEmpty() || !focused) {
        if (!shown.IsEmpty()) ::DrawTextW(dc, shown, shown.GetLength(), &client, DT_CENTER | DT_WORDBREAK);
    }
}

LRESULT CVtrEdit::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        Notify(EDIT_NOTIFY_CLICK);
        return Default();
    case WM_SETFOCUS: {
        const LRESULT r = Default();
        Invalidate(TRUE);
        return r;
    }
    case WM_KILLFOCUS: {
        const LRESULT r = Default();
        if (::GetWindowTextLengthW(m_hWnd) == 0) Notify(EDIT_NOTIFY_LEFT_EMPTY);
        Invalidate(TRUE);
        return r;
    }
    case WM_ERASEBKGND:
        return 1;  // Paint fills the whole client area
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        Paint(dc);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wp));
        return 0;
    default:
        return CEdit::WindowProc(msg, wp, lp);
    }
}
