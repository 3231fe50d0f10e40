// nsSkin::CBitmapSlider: a track bar whose channel, fill, marked range and thumb
// are painted from skin images and whose thumb the mouse drags directly (the drag
// is relative to where it started); nsSkin::CSkinSlider reports presses, drags,
// releases and wheel turns to its dialog with a scroll code.
//
// Owns copies of its images. The dialog owns the slider. User-interface thread only.
#pragma once

#include "framework/Controls.h"
#include "framework/GdiObject.h"
#include "skin/controls/BitmapBtn.h"

namespace nsSkin {

class CBitmapSlider : public CSliderCtrl {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT_PTR id = 0) override;
    void SetChannelBitmaps(const RECT& rect, CBitmap* channel, CBitmap* fill, CBitmap* range);
    void SetThumbBitmaps(CBitmap* thumb, CBitmap* down, CBitmap* over, CBitmap* disabled);
    // A value outside the range carries a marked range in its two high bytes.
    void SetPos(int value);
    void CalcChannel();
    void GetThumbRect(RECT* out) const;
    int PosFromPoint(int x, int y) const;
    bool IsHorizontal() const { return (GetStyle() & TBS_VERT) == 0; }
    bool IsPressed() const { return m_bPressed != FALSE; }
    bool IsHover() const { return m_bHover != FALSE; }
    int RangeFrom() const { return m_nRangeFrom; }
    int RangeTo() const { return m_nRangeTo; }

    BOOL PreTranslateMessage(MSG* msg) override;
    CToolTipCtrl m_toolTip;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc);
    void DrawThumb(HDC dc);
    void Press(POINT p);
    void Move(WPARAM flags, POINT p);
    void Release();
    void NotifyParent(int code, int pos);

    CBitmap m_bmpChannel, m_bmpFill, m_bmpRange;
    CBitmap m_bmpThumb, m_bmpThumbDown, m_bmpThumbOver, m_bmpThumbDisabled;
    POINT m_ptDragStart = {};
    int m_nDragStartPos = 0;
    POINT m_ptMaxEnd = {}, m_ptMinEnd = {};
    BOOL m_bPressed = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bCapture = FALSE;
    int m_nRangeFrom = 0, m_nRangeTo = 0;
};

class CSkinSlider : public CBitmapSlider, public SkinControlIdentity {
public:
    // The loader's form: the channel cut at rect, each thumb image without its
    // last column and row.
    void SetBitmaps(CBitmap* channel, const RECT* rect, CBitmap* thumb, CBitmap* thumbDown, CBitmap* thumbOver,
                    CBitmap* thumbDisabled);
    bool IsDragging() const { return m_bDragging != FALSE; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void Report(int code);
    BOOL m_bDragging = FALSE;
};

}  // namespace nsSkin
