#include "skin/controls/AnimatedLabel.h"

#include "framework/DC.h"
#include "skin/controls/SkinControl.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

CAnimatedLabel::CAnimatedLabel() {
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    m_labelFont.CreateFontIndirect(&font);
}

CAnimatedLabel::~CAnimatedLabel() {
    if (m_hWnd) StopMarqueeTimer();
}

// Without a window the text is only stored, since measuring and the timer both need one.
void CAnimatedLabel::SetText(const CString& text) {
    m_strText = text;
    if (!m_hWnd) return;
    SetWindowText(text);
    UpdateMarquee();
    Invalidate();
}

void CAnimatedLabel::SetFont(CFont* font) {
    LOGFONTW lf = {};
    if (!font || !font->GetLogFont(&lf)) return;
    m_labelFont.CreateFontIndirect(&lf);
    if (m_hWnd) UpdateMarquee();
}

void CAnimatedLabel::SetBackground(const RECT& rect, CBitmap* source) {
    if (!source) return;
    CutBitmap(nullptr, &m_bmpBack, *source, rect);
}

void CAnimatedLabel::StartMarqueeTimer(UINT ms) {
    SetTimer(kMarqueeTimer, ms);
    m_bTimerSet = TRUE;
}

void CAnimatedLabel::StopMarqueeTimer() {
    if (!m_bTimerSet) return;  // no timer of ours to end
    KillTimer(kMarqueeTimer);
    m_bTimerSet = FALSE;
}

void CAnimatedLabel::UpdateMarquee() {
    if (!m_bMarquee) {
        StopMarqueeTimer();
        return;
    }
    if (m_bTimerOn) StopMarqueeTimer();
    // Text is measured on a memory DC of the screen: the extents are those of
    // the label's own DC, with the label's font selected into either.
    CMemDC dc(nullptr);
    CSelectObject font(dc, m_labelFont);
    SIZE w = {}, text = {};
    GetTextExtentPoint32W(dc, L"W", 1, &w);
    const int width = GetClientRect().Width();
    m_nFillChars = w.cx > 0 ? 2 * width / w.cx : 0;
    GetTextExtentPoint32W(dc, m_strText, m_strText.GetLength(), &text);
    if (text.cx > width) {
        StartMarqueeTimer(kStepMs);
        m_bTimerOn = TRUE;
    } else {
        m_bTimerOn = FALSE;
    }
    m_nScrollPos = 0;
    Invalidate();
}

void CAnimatedLabel::MarqueeStep() {
    StopMarqueeTimer();
    if (!m_bMarquee) return;
    const int length = m_strText.GetLength();
    CString rest;
    if (m_nScrollPos >= length) {
        ++m_nScrollPos;
    } else {
        rest = m_strText.Mid(m_nScrollPos);
    }
    int n = 0;
    if (!rest.IsEmpty()) {
        // A surrogate pair is one character; not every CharNextW steps over it.
        const bool pair = rest.GetLength() >= 2 && IS_HIGH_SURROGATE(rest[0]) && IS_LOW_SURROGATE(rest[1]);
        n = pair ? 2 : static_cast<int>(CharNextW(rest) - static_cast<const wchar_t*>(rest));
    }
    m_nScrollPos += n;
    if (m_nScrollPos > length) m_nScrollPos = 0;
    Invalidate();
    StartMarqueeTimer(static_cast<UINT>((n > 1 ? n : 1) * kStepMs));
}

CString CAnimatedLabel::ShownText(UINT* format) const {
    CString shown = m_strText.Mid(m_nScrollPos);
    const int length = m_strText.GetLength();
    UINT f = m_nTextFormat;
    // Text longer than the fill count is followed by whole copies of itself, so no gap scrolls in:
    // with length 10, fill count 8 and position 6, the 4 remaining characters grow to 14.
    if (m_nFillChars < length) {
        f = DT_VCENTER;
        while (shown.GetLength() < m_nFillChars) shown += m_strText;  // length > 0 here
    }
    if (m_nTextFormat & DT_WORDBREAK) f = DT_WORDBREAK | DT_CENTER;
    if (m_strText.Find(L'\n') >= 0) f = (f & ~static_cast<UINT>(DT_SINGLELINE)) | DT_WORDBREAK;
    if ((m_nTextFormat & DT_END_ELLIPSIS) && length >= m_nFillChars) {
        f |= DT_END_ELLIPSIS | DT_SINGLELINE;
    } else if ((m_nTextFormat & DT_CALCRECT) && length <= m_nFillChars) {
        f &= ~static_cast<UINT>(DT_CALCRECT);
    }
    if (format) *format = f;
    return shown;
}

void CAnimatedLabel::DrawItem(DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    CRect client = GetClientRect();
    if (!m_bmpBack.IsNull()) DrawBitmap(dc, m_bmpBack, &client, FALSE);
    UINT format = 0;
    CString shown = ShownText(&format);
    CSaveDC saved(dc);
    CSelectObject font(dc, m_labelFont);
    SetTextColor(dc, m_clrText[0]);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, shown, shown.GetLength(), &client, format);
}

LRESULT CAnimatedLabel::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // The tick must not reach the base class, which runs a fade step on WM_TIMER whatever the
    // timer's id.
    case WM_TIMER:
        if (wp == kMarqueeTimer) MarqueeStep();
        return 0;
    case WM_ERASEBKGND:
        return FALSE;
    default:
        return CBitmapBtn::WindowProc(msg, wp, lp);
    }
}

LRESULT CSkinLabel::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONUP: {
        LRESULT r = CAnimatedLabel::WindowProc(msg, wp, lp);
        if (ISkinControlOwner* owner = ControlOwner(m_hWnd)) owner->OnLabelClicked(m_nIndex);
        return r;
    }
    case WM_MOUSEMOVE: {
        // Skipping the base class here keeps the label from taking the mouse capture and starting
        // fades.
        LRESULT r = Default();  // no hover tracking for labels
        ReportMouseMove(m_hWnd, lp);
        return r;
    }
    default:
        return CAnimatedLabel::WindowProc(msg, wp, lp);
    }
}

}  // namespace nsSkin
