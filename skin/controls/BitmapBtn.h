// nsSkin::CBitmapBtn: the owner-drawn push button of the skin library (four state
// images, hover tracking through the mouse capture, optional cross-fade, window
// region, caption with its own font, colours, insets and shadow), and
// nsSkin::CSkinButton, the button a skinned dialog makes for each "/BUTTONS"
// entry, which reports to its owner by its index.
//
// The button owns copies of every image, its font and region. The dialog owns
// the button object. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/Controls.h"
#include "framework/GdiObject.h"
#include "skin/controls/SkinControl.h"

namespace nsSkin {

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
    void SetFont(const LOGFONTW* font);
    void SetShadow(BOOL shadow) { m_bShadow = shadow; }
    void SetTextFormat(UINT format) { m_nTextFormat = format; }
    void SetTextColors(const COLORREF* normal, const COLORREF* over, const COLORREF* down,
                       const COLORREF* disabled, const COLORREF* shadow);
    void SetTextMargins(const RECT* margins) { m_rcTextMargin = *margins; }
    void SetStateOffsets(const RECT* over, const RECT* down) { m_rcOverOffset = *over; m_rcDownOffset = *down; }
    void SetShadowOffset(const POINT* offset) { m_ptShadowOffset = *offset; }
    void SetFadeEnabled(BOOL enabled) { m_bFadeEnabled = enabled; }

    int GetState() const { return m_nState; }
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

}  // namespace nsSkin
