/*
 * Converts between slider pixels and whole seconds, and shifts the marker rectangles to match.
 * TimeAt alone defines what a pixel means, and OffsetOf is its inverse, checked against it. The
 * functions keep nothing: each returns a new value for the caller to store.
 */
#include "dialogs/clip/ClipMarkers.h"

#include <cmath>

namespace {
RECT Moved(RECT r, int dx) {
    OffsetRect(&r, dx, 0);
    return r;
}
}  // namespace

UINT32 SClipMarkerGeometry::TimeAt(int offset, double length) const {
    // A negative offset must not reach the cast, which is undefined for a negative double.
    if (sliderWidth <= 0 || !(length > 0.0) || offset <= 0) return 0;
    return static_cast<UINT32>(static_cast<double>(offset) * length / sliderWidth);
}

int SClipMarkerGeometry::OffsetOf(double seconds, double length) const {
    if (sliderWidth <= 0 || !(length > 0.0) || !(seconds > 0.0)) return 0;
    // With 300 pixels for 100 seconds, 10.5 gives a guess of 32, which reads 10; the second loop
    // moves on to 33, which reads 11.
    const double guess = std::ceil(seconds * sliderWidth / length);
    int offset = guess >= sliderWidth ? sliderWidth : static_cast<int>(guess);
    // The guess is corrected with the reading itself, so that placing and reading agree.
    while (offset > 0 && TimeAt(offset - 1, length) >= seconds) --offset;
    while (offset < sliderWidth && TimeAt(offset, length) < seconds) ++offset;
    return offset;
}

UINT32 SClipMarkerGeometry::BeginTime(const RECT& begin, double length) const {
    return TimeAt(begin.right - ZeroX(), length);
}

UINT32 SClipMarkerGeometry::EndTime(const RECT& end, double length) const { return TimeAt(end.left - ZeroX(), length); }

RECT SClipMarkerGeometry::BeginAtTime(double seconds, double length) const {
    if (sliderWidth <= 0 || !(length > 0.0)) return beginHome;
    return BeginAtOffset(OffsetOf(seconds, length));
}

RECT SClipMarkerGeometry::EndAtTime(double seconds, double length) const {
    // Without a slider or a length no time has a place: the marker stays at home.
    if (sliderWidth <= 0 || !(length > 0.0)) return endHome;
    return EndAtOffset(OffsetOf(seconds, length));
}

RECT SClipMarkerGeometry::BeginAtOffset(int offset) const { return Moved(beginHome, offset); }

RECT SClipMarkerGeometry::EndAtOffset(int offset) const {
    // With a begin home from 90 to 100, an end marker 10 wide and offset 30, the result spans 130
    // to 140: its left edge is at ZeroX plus 30 only because both homes are equally wide.
    return Moved(beginHome, offset + (endHome.right - endHome.left));
}

RECT SClipMarkerGeometry::DragBegin(const RECT& begin, int dx, const RECT& end) const {
    RECT r = Moved(begin, dx);
    if (r.left < beginHome.left) return Moved(r, beginHome.left - r.left);
    // The markers may touch, both then pointing at the same pixel.
    if (r.right > end.left) return Moved(r, end.left - r.right);
    return r;
}

RECT SClipMarkerGeometry::DragEnd(const RECT& end, int dx, const RECT& begin) const {
    RECT r = Moved(end, dx);
    if (r.left < begin.right) return Moved(r, begin.right - r.left);
    if (r.left > endHome.left) return Moved(r, endHome.left - r.left);
    return r;
}

