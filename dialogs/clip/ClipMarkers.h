// The clip dialog's geometry as pure functions: the begin and end markers that
// ride on the progress slider: the media time a marker points at, where it
// stands for a time, how far a drag may take them. (The video's fit into the
// player area is FitVideoRect of dialogs/VideoFit.h.) No state; any thread.
//
// A marker points at the pixel it stands on, counted from the slider's zero
// point; pixel x stands for the time trunc(x * length / width) in whole seconds.
// A time is shown at the smallest pixel that stands for it, so a marker placed
// for a clip's bound reads back that bound; on media longer than the slider has
// pixels a time that no pixel stands for is shown at the first pixel after it.
#pragma once

#include <windows.h>

struct SClipMarkerGeometry {
    RECT beginHome = {};  // the markers as the skin places them
    RECT endHome = {};
    int sliderWidth = 0;  // pixels of the "PlayProgress" control

    // The slider's zero point: the begin marker points with its right edge, the
    // end marker with its left edge.
    int ZeroX() const { return beginHome.right; }
    // The time pixel offset stands for; 0 without a slider width or a length.
    UINT32 TimeAt(int offset, double length) const;
    // The smallest offset (0 to the width) whose time is seconds or later.
    int OffsetOf(double seconds, double length) const;
    // The time a marker rectangle points at.
    UINT32 BeginTime(const RECT& begin, double length) const;
    UINT32 EndTime(const RECT& end, double length) const;
    // Where a marker stands for a time. The end marker takes the size of the
    // begin marker's home: a skin gives both one size. Without a slider width or
    // a length both stand at their homes.
    RECT BeginAtTime(double seconds, double length) const;
    RECT EndAtTime(double seconds, double length) const;
    // A marker moved by dx, kept between its home and the other marker.
    RECT DragBegin(const RECT& begin, int dx, const RECT& end) const;
    RECT DragEnd(const RECT& end, int dx, const RECT& begin) const;

private:
    RECT BeginAtOffset(int offset) const;
    RECT EndAtOffset(int offset) const;
};
