// CVtrEdit: a multi-line edit that paints its own text, centred and word-wrapped
// in m_crText over m_crBack, with a placeholder while it is empty and unfocused.
// It posts WM_EDIT_NOTIFY to its parent when the user clicks into it and when it
// loses the focus while empty.
//
// The owner creates the window, sets the four public members and owns the
// object; the edit owns its background brush. User-interface thread only.
#pragma once

#include "framework/Controls.h"
#include "framework/GdiObject.h"

// Posted to the edit's parent: wParam = the CVtrEdit object, lParam = one of the
// codes below. Other windows of the toolkit use the same number for messages of
// their own; a receiver tells them apart by the window that receives them.
constexpr UINT WM_EDIT_NOTIFY = WM_USER + 1000;
constexpr LPARAM EDIT_NOTIFY_CLICK = 0;
constexpr LPARAM EDIT_NOTIFY_LEFT_EMPTY = 1;

class CVtrEdit : public CEdit {
public:
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crText = RGB(255, 255, 255);
    CString m_strName;
    CString m_strPlaceholder;

    // The text as the control holds it, its lines joined with CR LF.
    static CString CollectLines(HWND edit);
    CString CollectLines() const { return CollectLines(m_hWnd); }

    // The brush of m_crBack (made on first use, remade when the colour changed).
    HBRUSH BackgroundBrush();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    HBRUSH CtlColor(HDC dc);
    void Paint(HDC dc);
    void Notify(LPARAM code) const;

    CBrush m_brBack;
    COLORREF m_crBrush = CLR_INVALID;
};
