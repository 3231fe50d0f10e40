// nsSkin::CAnimatedLabel: a text label drawn over a piece of the dialog's
// background whose text scrolls sideways one character at a time (a marquee)
// when it is wider than the label; nsSkin::CSkinLabel reports clicks and mouse
// moves to its dialog.
//
// Owns its font and background copy. The dialog owns the label. User-interface
// thread only.
#pragma once

#include "skin/controls/BitmapBtn.h"

namespace nsSkin {

class CAnimatedLabel : public CBitmapBtn {
public:
    static constexpr UINT_PTR kMarqueeTimer = 1;
    static constexpr UINT kStepMs = 150;

    CAnimatedLabel();
    ~CAnimatedLabel() override;

    void SetText(const CString& text);
    const CString& GetText() const { return m_strText; }
    void SetFont(CFont* font);
    void SetMarquee(BOOL marquee) { m_bMarquee = marquee; }
    void SetBackground(const RECT& rect, CBitmap* source);
    int GetScrollPos() const { return m_nScrollPos; }
    bool IsTimerOn() const { return m_bTimerOn != FALSE; }
    // The text and format DrawItem uses now (exposed for the marquee tests).
    CString ShownText(UINT* format) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void UpdateMarquee();
    void MarqueeStep();
    void StartMarqueeTimer(UINT ms);
    void StopMarqueeTimer();

    CString m_strText;
    CBitmap m_bmpBack;
    int m_nScrollPos = 0;
    int m_nFillChars = 0;
    BOOL m_bMarquee = TRUE;
    BOOL m_bTimerOn = FALSE;
    BOOL m_bTimerSet = FALSE;  // the marquee timer may be running: it was set and not killed since
    CFont m_labelFont;
};

class CSkinLabel : public CAnimatedLabel, public SkinControlIdentity {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace nsSkin
