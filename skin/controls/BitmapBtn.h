// nsSkin::CBitmapBtn: the owner-drawn push button of the skin library (four state
// images, hover tracking through the mouse capture, optional cross-fade, window
// region, caption with its own font, colours, insets and shadow), and
// nsSkin::CSkinButton, the button a skinned dialog makes for each "/BUTTONS"
// entry, which reports to its dialog by name and index.
//
// The button owns copies of every image, its font and region. The dialog owns
// the button object. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/Controls.h"
#include "framework/GdiObject.h"

namespace nsSkin {

class CSkinDialog;

class CBitmapBtn : public CButton {
public:
    CBitmapBtn();
    ~CBitmapBtn() override;

    enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };
    static constexpr UINT_PTR kFadeTimer = 0;

    // Creates the owner-drawn button window.
    bool CreateButton(const wchar_t* text, const RECT& rect, HWND parent, DWORD extraStyle = 0);

    void SetBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled);
    void SetBitmapsFromRect(const RECT& rect, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled);
    void SetBitmapStrip(CBitmap* strip);
    int SetRegion(HRGN rgn, BOOL redraw);
    void SetCheck(int check);
    int GetCheck() const { return m_nCheck; }
    void SetLatched(BOOL latched) { m_bLatched = latched; }
    void SetFont(const LOGFONTW* font);
    void SetShadow(BOOL shadow) { m_bShadow = shadow; }
    void SetTextFormat(UINT format) { m_nTextFormat = format; }
    void SetTextColors(const COLORREF* normal, const COLORREF* over, const COLORREF* down,
                       const COLORREF* disabled, const COLORREF* shadow);
    void SetTextMargins(const RECT* margins) { m_rcTextMargin = *margins; }
    void SetStateOffsets(const RECT* over, const RECT* down) { m_rcOverOffset = *over; m_rcDownOffset = *down; }
    void SetShadowOffset(const POINT* offset) { m_ptShadowOffset = *offset; }
    void SetFadeEnabled(BOOL enabled) { m_bFadeEnabled = enabled; }
    void SetDrawText(BOOL draw) { m_bDrawText = draw; }

    int GetState() const { return m_nState; }
    int GetPrevState() const { return m_nPrevState; }
    bool IsFading() const { return m_bFading != FALSE; }
    int GetFadeStep() const { return m_nFadeStep; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void DrawButtonText(HDC dc, int left, int top, int right, int bottom, COLORREF colour, UINT format);

    void OnMouseMoveTracking(WPARAM flags, POINT point);
    void StartFade();
    void FadeStep();
    void ChangeState(int state) { m_nPrevState = m_nState; m_nState = state; }
    HBITMAP StateImage(int state) const;
    static bool PointOverOtherWindow(HWND self, POINT client);

    int m_nCheck = 0;
    BOOL m_bLatched = FALSE;
    CToolTipCtrl m_toolTip;
    CRgn m_rgn;
    BOOL m_bDrawText = TRUE;
    BOOL m_bSkinCursor = TRUE;
    CBitmap m_bmpNormal, m_bmpOver, m_bmpDown, m_bmpDisabled;
    CFont m_font;
    COLORREF m_clrText[4];
    COLORREF m_clrShadow;
    BOOL m_bShadow = FALSE;
    UINT m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    RECT m_rcTextMargin = {};
    RECT m_rcOverOffset = {};
    RECT m_rcDownOffset = {};
    BOOL m_bFading = FALSE;
    BOOL m_bFadeEnabled = FALSE;
    int m_nFadeStep = 0;
    int m_nState = kNormal;
    int m_nPrevState = kNormal;
    POINT m_ptShadowOffset = {};
};

// What every skin class carries: the control's name, its index in its dialog's
// array (the key number minus 1) and its rectangle as the skin designed it.
struct SkinControlIdentity {
    CString m_strName;
    int m_nIndex = 0;
    RECT m_rcSkin = {};

    // Tells the parent dialog that the mouse moved over the control.
    void ReportMouseMove(HWND control, LPARAM point) const;
};

class CSkinButton : public CBitmapBtn, public SkinControlIdentity {
public:
    CString m_strImageEnum;
    int m_nLastValue = -1;
    CString m_strTipEnum;
    CString m_strTextEnum;
    BOOL m_bImageGroup = FALSE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

// Handles WM_PAINT and WM_PRINTCLIENT for a control that paints its whole client
// area itself; true when the message was one of them.
template <typename Paint>
bool HandleOwnPaint(HWND window, UINT msg, WPARAM wp, Paint paint) {
    if (msg == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wp));
        return true;
    }
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint(dc);
    EndPaint(window, &ps);
    return true;
}

// The skinned dialog a control reports to: its parent window's object, or NULL.
CSkinDialog* ParentSkinDialog(HWND control);
// Copy of a rectangle of a bitmap into target (replaced only when the copy works).
BOOL CutBitmap(HDC dc, CBitmap* target, HBITMAP source, const RECT& rect);
// Cursor of the current skin for buttons and sliders; NULL: the arrow stays.
extern HCURSOR g_hSkinCursor;

}  // namespace nsSkin
