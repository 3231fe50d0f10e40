// The skin library's single-line edit and list box: system controls with skin
// extras. nsSkin::CBitmapEdit keeps a tooltip, a background copy and a text
// colour, and paints its text in that colour over the background copy;
// nsSkin::CSkinEdit reports text and focus changes to its dialog (the
// dialog never sees the edit's own notifications). nsSkin::CBitmapListBox draws
// its items transparently over a copy of the dialog background.
//
// Each control owns its images, brush and tooltip; the dialog owns the control.
// User-interface thread only.
#pragma once

#include "framework/Controls.h"
#include "framework/GdiObject.h"
#include "skin/controls/BitmapBtn.h"

namespace nsSkin {

class CBitmapEdit : public CEdit {
public:
    void SetBackgroundFromParent(const RECT& rect, CBitmap* source, int ignored = 0);
    void SetBackground(CBitmap* bitmap);
    void SetTextColor(COLORREF colour);
    // The edit's own tooltip: one tool over the edit with this text. Its
    // window is made when the first mouse message for the edit is relayed (or
    // the tool count is asked for); until then the text waits.
    void SetToolTipText(const CString* text, BOOL activate);
    BOOL PreTranslateMessage(MSG* msg) override;
    int GetToolCount();

protected:
    bool EnsureToolTip();
    void ApplyToolTipText(const CString& text, BOOL activate);
    // The reflected colour request: the skin's text colour over the background
    // copy, so the field drawn around the edit shows through.
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    CBitmap m_bmpBack;
    CBrush m_brBack;  // a pattern of m_bmpBack
    COLORREF m_clrText = RGB(0, 0, 255);
    CToolTipCtrl m_toolTip;
    bool m_bToolTipPending = false;  // a text waits for the tooltip window
    CString m_strPendingTip;
    BOOL m_bPendingActivate = FALSE;
};

class CSkinEdit : public CBitmapEdit, public SkinControlIdentity {
public:
    CString m_strText;

protected:
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CBitmapListBox : public CListBox {
public:
    CBitmapListBox() : m_brHollow(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))) {}
    void SetBackground(const RECT& rect, CBitmap* source, int ignored = 0);
    // Replaces the background by its top-left part of the list's client size.
    void FitBackground();
    void SetTextColor(COLORREF colour);
    bool NeedsRedraw() const { return m_bNeedRedraw != FALSE; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    CBitmap m_bmpBack;
    BOOL m_bNeedRedraw = FALSE;
    HBRUSH m_brHollow;  // a stock object: never deleted
    CBitmap* m_pBack = nullptr;
    COLORREF m_clrText = RGB(0, 0, 255);
};

class CSkinListBox : public CBitmapListBox, public SkinControlIdentity {};

}  // namespace nsSkin
