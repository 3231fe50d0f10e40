// nsSkin::CBitmapProgress: a progress and seek bar painted from skin images
// (background, fill, fill up to a reachable limit, optional thumb), moved by
// click and drag unless read-only; nsSkin::CSkinProgress reports the chosen
// position to its dialog by index.
//
// Owns copies of its images. The dialog owns the bar. User-interface thread only.
#pragma once

#include "skin/controls/BitmapBtn.h"

namespace nsSkin {

class CBitmapProgress : public CBitmapBtn {
public:
    CBitmapProgress() { m_bDrawText = FALSE; }
    void SetBitmaps(const RECT& rect, CBitmap* back, CBitmap* fill, CBitmap* limitFill);
    void SetThumbBitmap(CBitmap* thumb);
    void SetPos(UINT pos);
    UINT GetPos() const { return m_nPos; }
    void SetPosLimit(UINT limit) { m_nPosLimit = limit; }
    void SetNotifyDrag(BOOL notify) { m_bNotifyDrag = notify; }
    void SetMax(UINT max) { m_nMax = max; }
    bool IsDragging() const { return m_bDragging != FALSE; }

    BOOL m_bHorizontal = FALSE;
    BOOL m_bSeekable = TRUE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint(HDC dc);
    int PosAt(POINT p) const;
    bool HasLimit() const { return m_nPosLimit != 0 && m_nPosLimit != 65535; }
    void Press(POINT p);
    void Release(POINT p);
    void Drag(POINT p);
    void MoveTo(POINT p);

    UINT m_nPos = 0;
    UINT m_nPosLimit = 0;
    RECT m_rcThumb = {};
    UINT m_nMax = 100;
    BOOL m_bDragging = FALSE;
    BOOL m_bAccepted = TRUE;
    BOOL m_bNotifyDrag = TRUE;
    BOOL m_bPressCapture = FALSE;  // the capture was taken by the press, not the hover
};

class CSkinProgress : public CBitmapProgress, public SkinControlIdentity {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace nsSkin
