// The skinned report list: nsSkin::CSkinListCtrl, a list view whose rows
// alternate between two background colours (a selected row shows the even
// rows' colour on the text colour) and whose header, an
// nsSkin::CSkinHeaderCtrl, is painted from three skin images (first column's
// left edge, column separator, background) off screen (CBufferedPaint).
//
// The list owns its header object (it subclasses the list view's own header
// window) and the header owns its images. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/ListCtrl.h"

namespace nsSkin {

class CSkinHeaderCtrl : public CHeaderCtrl {
public:
    CSkinHeaderCtrl() = default;
    ~CSkinHeaderCtrl() override = default;

    // Loads all three images, or changes nothing when any file is missing or
    // cannot be read.
    bool SetBitmaps(LPCWSTR first, LPCWSTR separator, LPCWSTR background);
    bool HasBitmaps() const { return !m_bmpBack.IsNull() && !m_bmpFirst.IsNull() && !m_bmpSeparator.IsNull(); }

    COLORREF m_clrText = RGB(0, 0, 0);
    UINT m_nTextFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER;

    // Paints the whole header into dc (client coordinates).
    void Paint(HDC dc);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // Called once a column while painting, after the images and before the text.
    virtual void DrawItem(DRAWITEMSTRUCT*) {}

private:
    void PaintColumn(CDC& dc, HDC source, int index, const SIZE& back, const SIZE& first, const SIZE& separator);

    CBitmap m_bmpBack;
    CBitmap m_bmpFirst;
    CBitmap m_bmpSeparator;
};

class CSkinListCtrl : public CListCtrl {
public:
    CSkinListCtrl() = default;
    ~CSkinListCtrl() override = default;

    // oddRows: rows 1, 3, ...; evenRows: rows 0, 2, ... and the list's background.
    void SetRowColors(COLORREF evenRows, COLORREF oddRows);
    bool SetHeaderBitmaps(LPCWSTR first, LPCWSTR separator, LPCWSTR background) {
        return m_header.SetBitmaps(first, separator, background);
    }
    void SetHeaderTextColor(COLORREF colour) { m_header.m_clrText = colour; }
    void SetHeaderTextFormat(UINT format) { m_header.m_nTextFormat = format; }
    COLORREF EvenRowColor() const { return m_clrRowEven; }
    COLORREF OddRowColor() const { return m_clrRowOdd; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    // Binds the skinned header to the list view's header window, once.
    void AttachHeader();
    LRESULT OnEraseBkgnd(HDC dc);

    CSkinHeaderCtrl m_header;
    COLORREF m_clrRowEven = RGB(237, 242, 249);
    COLORREF m_clrRowOdd = RGB(255, 255, 255);

private:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw) const;
};

}  // namespace nsSkin
