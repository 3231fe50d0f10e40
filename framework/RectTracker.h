// CRectTracker: a rectangle the user moves or resizes with the mouse on a
// window, drawn with an optional border, hatching and eight resize handles.
//
// Track runs a capture loop of its own until the left button goes up, Escape or
// the right button cancels, or the window loses the capture; every other message
// is dispatched as usual, so timers and posted work keep running. While it drags
// it proposes a rectangle for each mouse position, keeps it at least m_sizeMin
// (unless inversion is allowed), hands it to AdjustRect, takes it as m_rect,
// invalidates the window and calls OnChangedRect. The window paints the tracker
// itself (Draw) from m_rect.
//
// Hit codes: the corners 0-3 from the top-left clockwise, the edges 4-7 top,
// right, bottom, left, the inside 8, nothing -1. A plain value object; use it on
// the thread of the window it tracks on.
#pragma once

#include <windows.h>

#include "framework/DC.h"
#include "framework/Geometry.h"
#include "framework/Wnd.h"

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };
    static constexpr int kDefaultHandleSize = 6;

    CRectTracker() = default;
    CRectTracker(const RECT& rect, UINT style) : m_rect(rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = kDefaultHandleSize;
    CSize m_sizeMin = CSize(2 * kDefaultHandleSize, 2 * kDefaultHandleSize);

    // Border, hatching and handles as the style asks, in black.
    void Draw(CDC* dc) const;
    // The rectangle with everything Draw paints outside it.
    void GetTrueRect(LPRECT rect) const;
    // Sets the size or move cursor for the handle under the cursor; false for a
    // hit-test code other than HTCLIENT or no handle there.
    BOOL SetCursor(CWnd* window, UINT hitTest) const;
    // Drags from point (client coordinates of window); true when the rectangle
    // ended up changed and the drag was not cancelled. Nothing happens, and false
    // comes back at once, when point hits no handle. With clipTo the mouse is kept
    // inside that window's client area.
    BOOL Track(CWnd* window, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);

    // The handle or the inside at point; HitTest also counts the band that a
    // hatched border or outside handles draw around the rectangle as the inside.
    int HitTest(CPoint point) const;
    int HitTestHandles(CPoint point) const;
    // The hit code as it reads on an inverted rectangle (left and right, or top and
    // bottom, swapped).
    int NormalizeHit(int handle) const;
    // Bit n set for every handle n that Draw shows (none without a resize style).
    UINT GetHandleMask() const;
    void GetHandleRect(int handle, CRect* rect) const;

    // The rectangle that dragging handle by delta from start proposes, before
    // AdjustRect: only the handle's edges move, and without inversion each side
    // keeps at least m_sizeMin.
    CRect DraggedRect(int handle, const CRect& start, CSize delta, bool allowInvert) const;

    // Called with every proposed rectangle while handle is dragged; may change it.
    virtual void AdjustRect(int handle, LPRECT rect);
    // Called after m_rect changed during a drag (also when a drag is cancelled and
    // m_rect goes back); old is the rectangle before the change.
    virtual void OnChangedRect(const CRect& old);

private:
    bool HasHandles() const { return (m_nStyle & (resizeInside | resizeOutside)) != 0; }
    // Applies a proposed rectangle; true when m_rect changed.
    bool Apply(HWND window, int handle, CRect proposed);
};
