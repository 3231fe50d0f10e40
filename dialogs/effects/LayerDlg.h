// CLayerDlg: the overlay the effects dialog lays exactly over the playing
// video. In crop mode it dims the picture outside the crop rectangle and lets the
// user move and resize it; in watermark mode it shows the watermark text with two
// guide lines and lets the user move it; in subtitle mode it shows the subtitle
// line and lets the user drag it up and down. The video shows wherever the
// overlay paints black (the player's colour key).
//
// After a crop or watermark drag the overlay tells its owner through
// ILayerOwner, in its own client pixels; while the subtitle line is dragged it
// posts WM_SUBTITLE_LINE_MOVED to its parent (the owner window) with the line's
// position in percent.
//
// The overlay never takes the activation or the keyboard focus: the dialog it
// lies on stays the active window (an activation the system gives the overlay
// anyway goes on to the owner), and while shown the overlay keeps itself above
// that dialog in the z-order.
//
// The effects dialog embeds one overlay, makes its window (an owned popup) on
// each run and sets its fields directly; the window goes with the dialog's, and
// the object can make a new one. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/Dialog.h"
#include "framework/GdiObject.h"
#include "framework/RectTracker.h"

constexpr int LAYER_MODE_CROP = 1;
constexpr int LAYER_MODE_WATERMARK = 2;
constexpr int LAYER_MODE_SUBTITLE = 3;

// Posted to the overlay's parent while the subtitle line is dragged: wParam the
// line's position in percent of the overlay's height, lParam 0.
constexpr UINT WM_SUBTITLE_LINE_MOVED = 0xBD1;

// What the overlay reports to the dialog it lies on.
class ILayerOwner {
public:
    virtual void UpdateCropFromLayer(const RECT* rect) = 0;
    virtual void UpdateWatermarkFromLayer(const RECT* rect) = 0;

protected:
    ~ILayerOwner() = default;
};

// The crop rectangle: kept inside the picture, optionally in the picture's shape.
class CCropTracker : public CRectTracker {
public:
    float m_fAspect = 0.0f;  // the picture's width / height
    CRect m_rcBounds;        // the tracker stays inside
    BOOL m_bKeepAspect = FALSE;

    void AdjustRect(int handle, LPRECT rect) override;
    void OnChangedRect(const CRect& old) override;
    // The base's drawing with the handles filled red.
    void Draw(CDC* dc) const;
};

// The watermark text box: moved only, never resized.
class CWatermarkTracker : public CCropTracker {
public:
    void AdjustRect(int, LPRECT) override {}
};

class CLayerDlg : public CDialog {
public:
    CLayerDlg();

    // The overlay's window, hidden, owned by parent.
    BOOL Create(HWND parent);
    void SetOwner(ILayerOwner* owner) { m_pOwner = owner; }

    // The whole picture: the crop tracker's bounds and rectangle, its shape, and
    // the watermark tracker's bounds.
    void SetPictureRect(const RECT* rect);
    void SetCropRect(const RECT* rect);
    // The watermark box's top-left corner; its right and bottom stay.
    void SetWatermarkPosition(int x, int y);
    // Measures the text with the overlay's own font and sizes the box to it.
    void UpdateWatermarkRect();
    // Puts the window back above its owner when the owner has come above it in
    // the z-order, without activating it.
    void KeepAboveOwner();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Enter and Escape never close the overlay.
    void OnOK() override {}
    void OnCancel() override {}

    int m_nMode = LAYER_MODE_CROP;
    CCropTracker m_cropTracker;
    CRect m_rcPicture;
    CString m_strWatermark;
    CWatermarkTracker m_wmTracker;
    int m_nSubtitlePos = 0;  // percent of the client height
    BOOL m_bDragLine = FALSE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OnPaint();
    void Paint(HDC dc, const CRect& client);
    void MakeDimPattern(HDC dc, CSize size);
    bool OnLButtonDown(CPoint point);
    void OnMouseMove(UINT keys, CPoint point);
    bool OnSetCursor(UINT hitTest);

    ILayerOwner* m_pOwner = nullptr;
    CPen m_pen;
    CBrush m_brush;
    CBitmap m_bmpDither;
};
