/*
 * Lays system edit and list box controls over a copy of the dialog background by answering the
 * colour requests that reach OnChildNotify. The edit turns its copy into a pattern brush and
 * returns that; the list returns a hollow brush and paints its copy itself when told to erase.
 * Tooltip text set early waits in the pending members until EnsureToolTip has made the window.
 * CSkinEdit handles WM_COMMAND itself and leaves other notifications to its base class.
 */
#include "skin/controls/BitmapEdit.h"

#include "framework/DC.h"
#include "skin/controls/SkinControl.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

// The source stays the caller's: only a copy of its rect is kept. If both ways of copying fail,
// the previous background stays in use.
void CBitmapEdit::SetBackgroundFromParent(const RECT& rect, CBitmap* source, int) {
    if (source && !source->IsNull() && m_hWnd) {
        // A DIB section is cut from its pixels; another bitmap with the edit's own DC.
        CBitmap copy = CopyDibRect(*source, &rect);
        if (copy.IsNull()) {
            CWindowDC dc(m_hWnd);
            copy = CopyBitmapRect(dc, *source, &rect);
        }
        if (!copy.IsNull()) SetBackground(&copy);
    }
    if (m_hWnd) ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapEdit::SetBackground(CBitmap* bitmap) {
    if (!bitmap || GetObjectType(bitmap->GetSafeHandle()) != OBJ_BITMAP) return;
    // Ownership moves here: Detach leaves the caller's object empty, so a bitmap passed in cannot
    // be used by the caller afterwards.
    m_bmpBack.Attach(bitmap->Detach());
    // The brush follows the bitmap, because OnChildNotify hands out the brush and would otherwise
    // go on showing the old picture.
    m_brBack.DeleteObject();
    m_brBack.CreatePatternBrush(m_bmpBack);
    if (m_hWnd) Invalidate();
}

bool CBitmapEdit::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    // A read-only edit asks as a static control does.
    if ((msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) || m_brBack.IsNull()) return false;
    HDC dc = reinterpret_cast<HDC>(wp);
    ::SetTextColor(dc, m_clrText);
    // An opaque mode would fill a solid box behind the characters and hide the pattern.
    SetBkMode(dc, TRANSPARENT);
    *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brBack));
    return true;
}

void CBitmapEdit::SetTextColor(COLORREF colour) {
    m_clrText = colour;
    if (m_hWnd) Invalidate();
}

bool CBitmapEdit::EnsureToolTip() {
    if (m_toolTip.m_hWnd) return true;
    if (!m_hWnd || !m_toolTip.Create(m_hWnd)) return false;
    // The window starts inactive, so nothing shows before ApplyToolTipText has supplied a text and
    // the caller's activate flag.
    m_toolTip.Activate(FALSE);
    if (m_bToolTipPending) {
        m_bToolTipPending = false;
        ApplyToolTipText(m_strPendingTip, m_bPendingActivate);
    }
    return true;
}

void CBitmapEdit::ApplyToolTipText(const CString& text, BOOL activate) {
    TTTOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = m_hWnd;
    info.uId = 1;
    info.rect = GetClientRect();
    info.lpszText = const_cast<wchar_t*>(text.GetString());
    // The tool is added once and then only updated. The window handle and uId 1 together identify
    // it, so both messages must carry the same pair.
    if (m_toolTip.GetToolCount() == 0) m_toolTip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    m_toolTip.SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    m_toolTip.Activate(activate);
}

void CBitmapEdit::SetToolTipText(const CString* text, BOOL activate) {
    if (!text || !m_hWnd) return;
    if (m_toolTip.m_hWnd) {
        ApplyToolTipText(*text, activate);
        return;
    }
    // A later call before the window exists overwrites these values, so the last text wins.
    m_bToolTipPending = true;
    m_strPendingTip = *text;
    m_bPendingActivate = activate;
}

int CBitmapEdit::GetToolCount() { return EnsureToolTip() ? m_toolTip.GetToolCount() : 0; }

BOOL CBitmapEdit::PreTranslateMessage(MSG* msg) {
    // Only mouse messages mean anything to a tooltip: the window waits for the first.
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) EnsureToolTip();
    // The tool is registered without TTF_SUBCLASS, so the tooltip sees only the mouse messages
    // relayed here.
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CEdit::PreTranslateMessage(msg);
}

bool CSkinEdit::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != WM_COMMAND) return CBitmapEdit::OnChildNotify(msg, wp, lp, result);
    const UINT code = HIWORD(wp);
    if (code != EN_CHANGE && code != EN_SETFOCUS && code != EN_KILLFOCUS) return false;
    *result = 0;
    ISkinControlOwner* owner = ControlOwner(m_hWnd);
    if (code == EN_CHANGE) {
        // The text is stored before the owner is called, so m_strText is already current inside
        // OnTextChanged, and it is kept even without an owner.
        m_strText = GetWindowText();
        if (owner) owner->OnTextChanged(m_strName, m_strText);
    } else if (owner) {
        if (code == EN_SETFOCUS) owner->OnEditSetFocus();
        else owner->OnEditKillFocus();
    }
    return true;  // the owner never sees the edit's own notifications
}

void CBitmapListBox::SetBackground(const RECT& rect, CBitmap* source, int) {
    if (source) CutBitmap(nullptr, &m_bmpBack, *source, rect);
    if (m_hWnd) ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapListBox::FitBackground() {
    if (m_bmpBack.IsNull() || !m_hWnd) return;
    CRect client = GetClientRect();
    CutBitmap(nullptr, &m_bmpBack, m_bmpBack, CRect(0, 0, client.Width(), client.Height()));
}

void CBitmapListBox::SetTextColor(COLORREF colour) {
    m_clrText = colour;
    if (m_hWnd) Invalidate();
}

bool CBitmapListBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_COMMAND && HIWORD(wp) == LBN_SELCHANGE) {
        m_bNeedRedraw = TRUE;
        // Items are drawn without a background of their own, so the old highlight goes away only
        // when the whole list is erased and redrawn.
        Invalidate(TRUE);
        *result = 0;
        return true;
    }
    if (msg == WM_CTLCOLORLISTBOX) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, m_clrText);
        *result = reinterpret_cast<LRESULT>(m_brHollow);
        (void)lp;
        return true;
    }
    return false;
}

LRESULT CBitmapListBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: {
        m_pBack = &m_bmpBack;
        if (!m_bmpBack.IsNull()) {
            const CSize size = m_bmpBack.GetSize();
            CRect all(0, 0, size.cx, size.cy);
            DrawBitmap(reinterpret_cast<HDC>(wp), m_bmpBack, &all, FALSE);
        }
        return Default();
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // Default scrolling shifts pixels already on screen, background included; a full redraw
        // puts the picture back in its fixed place.
        Invalidate(TRUE);
        return Default();
    case WM_LBUTTONDOWN:
        if (m_bNeedRedraw) {
            m_bNeedRedraw = FALSE;
            Invalidate();
        }
        return Default();
    default:
        return CListBox::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
