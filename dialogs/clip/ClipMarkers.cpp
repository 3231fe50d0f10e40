#include "dialogs/clip/ClipMarkers.h"

namespace {
RECT Moved(RECT r, int dx) {
    OffsetRect(&r, dx, 0);
    return r;
}
}  // namespace

int SClipMarkerGeometry::BeginPercent(const RECT& begin) const {
    return sliderWidth > 0 ? (begin.right - ZeroX()) * 100 / sliderWidth : 0;
}

int SClipMarkerGeometry::EndPercent(const RECT& end) const {
    return sliderWidth > 0 ? (end.left - ZeroX()) * 100 / sliderWidth : 0;
}

RECT SClipMarkerGeometry::BeginAt(int percent) const { return Moved(beginHome, sliderWidth * percent / 100); }

RECT SClipMarkerGeometry::EndAt(int percent) const {
    // Without a slider no percent has a place: the marker stays at home, as the begin marker does.
    if (sliderWidth <= 0) return endHome;
    const double shift = sliderWidth * percent / 100.0 + (endHome.right - endHome.left);
    return Moved(beginHome, static_cast<int>(shift));
}

RECT SClipMarkerGeometry::DragBegin(const RECT& begin, int dx, const RECT& end) const {
    RECT r = Moved(begin, dx);
    if (r.left < beginHome.left) return Moved(r, beginHome.left - r.left);
    if (r.right > end.left) return Moved(r, end.left - r.right);
    return r;
}

RECT SClipMarkerGeometry::DragEnd(const RECT& end, int dx, const RECT& begin) const {
    RECT r = Moved(end, dx);
    if (r.left < begin.right) return Moved(r, begin.right - r.left);
    if (r.left > endHome.left) return Moved(r, endHome.left - r.left);
    return r;
}

