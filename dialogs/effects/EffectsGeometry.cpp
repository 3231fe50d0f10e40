#include "dialogs/effects/EffectsGeometry.h"

#include <cstdlib>

namespace {

// v * num / den in 64 bits, truncating toward zero; den is never 0 here.
int MulDiv0(long long v, long long num, long long den) { return static_cast<int>(v * num / den); }

// The smallest x whose v = x * den / num, truncated, gives back v (for v >= 0):
// v * num / den rounded up. den is never 0 here.
int MulDivUp(long long v, long long num, long long den) {
    const long long p = v * num;
    return static_cast<int>(p >= 0 ? (p + den - 1) / den : p / den);
}

// One axis between video and source pixels. An axis whose video or source side
// is unknown (0) is not scaled: the two are taken as equal. Video to source
// truncates; source back to video takes the smallest video value that truncates
// to it again, so a crop the overlay made is shown where it was made.
bool Scales(int video, int source) { return video > 0 && source > 0 && video != source; }
int ToSource(int v, int video, int source) { return Scales(video, source) ? MulDiv0(v, source, video) : v; }
int ToVideo(int s, int video, int source) { return Scales(video, source) ? MulDivUp(s, video, source) : s; }
// The extent the stored margins are measured against.
int StoredExtent(int video, int source) { return Scales(video, source) ? source : video; }

// One axis of a stored crop in video pixels: its origin and its extent, taken
// from the stored origin and size. An entry without a size (new, or made by
// someone who wrote only margins) reads its extent from the margins; one
// without either covers the whole axis.
void StoredAxis(int origin, int size, int margin, int video, int source, int* videoOrigin, int* videoSize) {
    if (size <= 0) size = StoredExtent(video, source) - origin - margin;
    *videoOrigin = ToVideo(origin, video, source);
    *videoSize = size > 0 ? ToVideo(size, video, source) : video - *videoOrigin;
}

// A stored crop in video pixels, as the panel reports it, and on the overlay:
// each origin and size the smallest overlay value that CropFromLayer turns back
// into it, so showing a crop and reading it back changes nothing.
void StoredCropShown(const SCropEntry& entry, const SVideoSizes& sizes, SIZE layer, CRect* layerRect,
                     SCropReport* report) {
    int left = 0, top = 0, width = 0, height = 0;
    StoredAxis(entry.m_nLeft, entry.m_nWidth, entry.m_nRight, sizes.videoWidth, sizes.sourceWidth, &left, &width);
    StoredAxis(entry.m_nTop, entry.m_nHeight, entry.m_nBottom, sizes.videoHeight, sizes.sourceHeight, &top, &height);
    if (report) {
        report->pos = CPoint(left, top);
        report->size = CSize(width, height);
    }
    if (layerRect) {
        const int x = MulDivUp(left, layer.cx, sizes.videoWidth);
        const int y = MulDivUp(top, layer.cy, sizes.videoHeight);
        CRect shown(x, y, x + MulDivUp(width, layer.cx, sizes.videoWidth),
                    y + MulDivUp(height, layer.cy, sizes.videoHeight));
        // A crop that reaches an edge stays on the picture.
        if (!layerRect->IntersectRect(shown, CRect(0, 0, layer.cx, layer.cy))) layerRect->SetRectEmpty();
    }
}

}  // namespace

CRect ScaleRect(SIZE target, const RECT& in, SIZE from) {
    if (from.cx == 0 || from.cy == 0) return CRect();
    return CRect(MulDiv0(in.left, target.cx, from.cx), MulDiv0(in.top, target.cy, from.cy),
                 MulDiv0(in.right, target.cx, from.cx), MulDiv0(in.bottom, target.cy, from.cy));
}

bool CropFromLayer(const RECT& r, SIZE layer, const SVideoSizes& sizes, SCropEntry* entry, SCropReport* report) {
    if (layer.cx <= 0 || layer.cy <= 0) return false;
    // A tracker rectangle may lie partly outside the picture; only what lies on it counts.
    CRect clamped;
    if (!clamped.IntersectRect(r, CRect(0, 0, layer.cx, layer.cy))) return false;
    const int vw = sizes.videoWidth;
    const int vh = sizes.videoHeight;
    SCropReport shown;
    shown.pos = CPoint(MulDiv0(clamped.left, vw, layer.cx), MulDiv0(clamped.top, vh, layer.cy));
    shown.size = CSize(MulDiv0(clamped.Width(), vw, layer.cx), MulDiv0(clamped.Height(), vh, layer.cy));
    if (report) *report = shown;
    if (entry) {
        const int sw = sizes.sourceWidth;
        const int sh = sizes.sourceHeight;
        entry->m_nLeft = ToSource(shown.pos.x, vw, sw);
        entry->m_nTop = ToSource(shown.pos.y, vh, sh);
        entry->m_nWidth = ToSource(shown.size.cx, vw, sw);
        entry->m_nHeight = ToSource(shown.size.cy, vh, sh);
        entry->m_nRight = StoredExtent(vw, sw) - entry->m_nLeft - entry->m_nWidth;
        entry->m_nBottom = StoredExtent(vh, sh) - entry->m_nTop - entry->m_nHeight;
    }
    return true;
}

bool CropToLayer(const SCropEntry& entry, const SVideoSizes& sizes, SIZE layer, CRect* layerRect) {
    if (entry.m_nRight == 0 || entry.m_nBottom == 0 || !sizes.Known()) return false;
    StoredCropShown(entry, sizes, layer, layerRect, nullptr);
    return true;
}

bool CropForDisplay(const SCropEntry& entry, const SVideoSizes& sizes, SIZE layer, CRect* layerRect,
                    SCropReport* report) {
    if (!sizes.Known()) return false;
    StoredCropShown(entry, sizes, layer, layerRect, report);
    return true;
}

bool CropsNothing(const SCropEntry& entry, const SVideoSizes& sizes) {
    if (entry.m_nLeft == 0 && entry.m_nTop == 0 && entry.m_nRight == 0 && entry.m_nBottom == 0 &&
        entry.m_nWidth == 0 && entry.m_nHeight == 0) {
        return true;
    }
    if (!sizes.Known()) return false;
    SCropReport shown;
    StoredCropShown(entry, sizes, CSize(sizes.videoWidth, sizes.videoHeight), nullptr, &shown);
    return shown.pos == CPoint(0, 0) && shown.size == sizes.Video();
}

bool CentredCrop(int w, int h, const SVideoSizes& sizes, SCropEntry* entry) {
    if (w <= 0 || h <= 0 || !sizes.Known() || w > sizes.videoWidth || h > sizes.videoHeight) return false;
    if (!entry) return true;
    const int extentX = StoredExtent(sizes.videoWidth, sizes.sourceWidth);
    const int extentY = StoredExtent(sizes.videoHeight, sizes.sourceHeight);
    entry->m_nWidth = ToSource(w, sizes.videoWidth, sizes.sourceWidth);
    entry->m_nHeight = ToSource(h, sizes.videoHeight, sizes.sourceHeight);
    entry->m_nLeft = (extentX - entry->m_nWidth) / 2;
    entry->m_nTop = (extentY - entry->m_nHeight) / 2;
    entry->m_nRight = extentX - entry->m_nLeft - entry->m_nWidth;
    entry->m_nBottom = extentY - entry->m_nTop - entry->m_nHeight;
    return true;
}

bool WatermarkPercent(POINT topLeft, SIZE layer, int* horz, int* vert) {
    if (layer.cx == 0 || layer.cy == 0) return false;
    if (horz) *horz = MulDiv0(topLeft.x, 100, layer.cx);
    if (vert) *vert = MulDiv0(topLeft.y, 100, layer.cy);
    return true;
}

CPoint WatermarkOrigin(int horz, int vert, SIZE layer) {
    return CPoint(MulDivUp(horz, layer.cx, 100), MulDivUp(vert, layer.cy, 100));
}

int SubtitleLineY(int percent, int height) { return MulDiv0(height, percent, 100); }

int SubtitlePercent(int y, int height) { return height == 0 ? 0 : MulDiv0(y, 100, height); }

bool NearSubtitleLine(int y, int percent, int height) { return std::abs(y - SubtitleLineY(percent, height)) <= 1; }

void AdjustCropRect(int handle, RECT* rect, const RECT& bounds, float aspect, bool keepAspect) {
    const CRect b(bounds);
    if (!rect || b.IsRectEmpty() || handle == 8) return;
    RECT& r = *rect;
    if (r.left < b.left) r.left = b.left;
    if (r.right > b.right) r.right = b.right;
    if (r.top < b.top) r.top = b.top;
    if (r.bottom > b.bottom) r.bottom = b.bottom;
    if (!keepAspect) return;
    const int bw = b.Width();
    const int bh = b.Height();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    switch (handle) {
    case 4:  // top or bottom edge: the width follows
    case 6: {
        const int d = (MulDiv0(h, bw, bh) - w) / 2;
        r.left -= d;
        r.right += d;
        break;
    }
    case 5:  // right or left edge: the height follows
    case 7: {
        const int d = (MulDiv0(w, bh, bw) - h) / 2;
        r.top -= d;
        r.bottom += d;
        break;
    }
    case 0:
    case 1:
    case 2:
    case 3: {
        if (h == 0) break;
        const float ratio = static_cast<float>(static_cast<double>(w) / h);
        const bool topCorner = handle == 0 || handle == 1;
        const bool leftCorner = handle == 0 || handle == 3;
        if (ratio > aspect + 0.001) {
            const int followed = MulDiv0(w, bh, bw);
            if (topCorner) r.top = r.bottom - followed;
            else r.bottom = r.top + followed;
        } else {
            const int followed = MulDiv0(h, bw, bh);
            if (leftCorner) r.left = r.right - followed;
            else r.right = r.left + followed;
        }
        break;
    }
    default:
        break;
    }
}

void KeepRectInside(RECT* rect, const RECT& bounds) {
    if (!rect || CRect(bounds).IsRectEmpty()) return;
    CRect r(*rect);
    if (r.left < bounds.left) r.OffsetRect(bounds.left - r.left, 0);
    if (r.top < bounds.top) r.OffsetRect(0, bounds.top - r.top);
    if (r.right > bounds.right) r.OffsetRect(bounds.right - r.right, 0);
    if (r.bottom > bounds.bottom) r.OffsetRect(0, bounds.bottom - r.bottom);
    *rect = r;
}
