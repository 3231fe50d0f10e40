// The clip dialog's geometry as pure functions: the begin and end markers that
// ride on the progress slider: their percents, where they stand for a percent,
// how far a drag may take them. (The video's fit into the player area is
// FitVideoRect of dialogs/VideoFit.h.) No state; any thread.
#pragma once

#include <windows.h>

struct SClipMarkerGeometry {
    RECT beginHome = {};  // the markers as the skin places them
    RECT endHome = {};
    int sliderWidth = 0;  // pixels of the "PlayProgress" control

    // The slider's zero point: the begin marker points with its right edge.
    int ZeroX() const { return beginHome.right; }
    // The percent a marker rectangle points at; 0 while the slider has no width.
    int BeginPercent(const RECT& begin) const;
    int EndPercent(const RECT& end) const;
    // Where a marker stands for a percent. The end marker takes the size of the
    // begin marker's home: a skin gives both one size. Without a slider width
    // both stand at their homes.
    RECT BeginAt(int percent) const;
    RECT EndAt(int percent) const;
    // A marker moved by dx, kept between its home and the other marker.
    RECT DragBegin(const RECT& begin, int dx, const RECT& end) const;
    RECT DragEnd(const RECT& end, int dx, const RECT& begin) const;
};
