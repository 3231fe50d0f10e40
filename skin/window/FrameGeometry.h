// The frame of a skinned dialog of window type 0 as pure geometry: the four edge
// parameters, the sizes derived from them, where each piece is cut from the
// "Main" image and drawn in a window of any size, the resize-border hit test,
// the border-drag rectangle, where controls move on resize and the minimum size.
//
// Plain values; the dialog (skin/window/SkinDialog.h) owns one. Any thread.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"
#include "framework/String.h"

namespace nsSkin {

enum FrameEdgeKind { kEdgeTop, kEdgeLeft, kEdgeBottom, kEdgeRight };
enum FramePiece { kPieceStart, kPieceFill1, kPieceCentre, kPieceFill2, kPieceEnd, kPieceCount };

struct FrameEdge {
    bool loaded = false;
    int thickness = 0;
    int length = 0;
    int a = 0, aw = 0, b = 0, bw = 0;  // fill-1 start and length, fill-2 start and length
    int startLength = 0, centreLength = 0, endLength = 0;
    bool hasSecondFill = false;
    CRect cut[kPieceCount];  // where each piece lies in "Main"; empty = not cut
};

class CFrameGeometry {
public:
    // One "TopParam" style value of six integers; false for an empty value.
    bool LoadEdge(FrameEdgeKind kind, const CString& value);
    const FrameEdge& Edge(FrameEdgeKind kind) const { return m_edges[kind]; }
    // What is wrong with an edge's parameters for the skin's author (a second
    // fill named but not cut, which drawing then leaves out); empty when nothing.
    CString Mismatch(FrameEdgeKind kind) const;
    // Columns Lthick..Tlen-Rthick, rows Tthick..Tthick+Llen; empty until the right edge is read.
    const CRect& BodyCut() const { return m_body; }

    int Top() const { return m_edges[kEdgeTop].thickness; }
    int Left() const { return m_edges[kEdgeLeft].thickness; }
    int Bottom() const { return m_edges[kEdgeBottom].thickness; }
    int Right() const { return m_edges[kEdgeRight].thickness; }
    int DesignWidth() const { return m_edges[kEdgeTop].length; }
    int DesignHeight() const { return Top() + m_edges[kEdgeLeft].length + Bottom(); }

    // The areas each piece is drawn over in a window of this size, in drawing
    // order; pieces drawn whole are "draw", the fills "tile".
    struct DrawStep {
        FrameEdgeKind edge;
        FramePiece piece;
        CRect area;
        bool tile;
    };
    int LayoutFrame(CSize window, DrawStep* steps, int capacity) const;
    bool HasFrame() const { return m_edges[kEdgeLeft].length + Top() + Bottom() > 0; }

    // Resize-border hit code (HTLEFT..HTBOTTOMRIGHT) or 0; cx, cy: SM_C?DLGFRAME.
    UINT HitTestBorders(const RECT& window, POINT screen, int cx, int cy) const;
    // The window rectangle a border drag asks for, and its WM_SIZING edge code
    // (0: not a sizing hit).
    static int SizingRect(UINT hit, const RECT& window, POINT cursor, POINT minTrack, POINT maxTrack, RECT* out);
    // Clamp of a top-level window's new rectangle to its tracking limits. The
    // edges a WM_SIZING code names move; the others stay (0: right and bottom move).
    static void ClampToTracking(RECT* rect, POINT minTrack, POINT maxTrack, int sizingEdge = 0);
    // Where a control designed at design moves in a window of this size.
    CRect MapControlRect(const RECT& design, CSize window) const;
    CSize MinimumSize() const;
    // Stretches the rectangles of a region to a new size; false when there are none.
    bool StretchRects(RECT* rects, int count, const RECT& bound, int newWidth, int newHeight) const;

private:
    FrameEdge m_edges[4];
    CRect m_body;
};

}  // namespace nsSkin
