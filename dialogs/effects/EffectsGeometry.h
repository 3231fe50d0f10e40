// The arithmetic of the effects dialog and its overlay: moving a crop between
// overlay, video and source pixels, the watermark and subtitle positions in
// percent, and the crop tracker's aspect and bounds rules (the video's fit into
// the player area is FitVideoRect of dialogs/VideoFit.h). Pure functions on
// plain values, usable on any thread.
//
// Three coordinate spaces meet here: overlay pixels (the picture rectangle the
// overlay lies on), video pixels (the player's output size) and source pixels
// (the decoded picture). A stored crop entry holds all six of its fields in
// source pixels, so left + width + right margin is the source width (and the
// same vertically); it is turned into video and overlay pixels only to be shown.
// When the player reports equal sizes the two pixel kinds are the same.
#pragma once

#include <windows.h>

#include "core/EditingRecords.h"
#include "dialogs/VideoFit.h"
#include "framework/Geometry.h"

// What the player reported of one play's picture; zeros until it is known.
struct SVideoSizes {
    int videoWidth = 0;
    int videoHeight = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;

    bool Known() const { return videoWidth > 0 && videoHeight > 0; }
    CSize Video() const { return CSize(videoWidth, videoHeight); }
};

// The crop as the panel shows it: "CropPos" and "CropSize", in video pixels.
struct SCropReport {
    CPoint pos;
    CSize size;
};

// Each coordinate of in times the target's width (x) or height (y), divided by
// from's, truncating toward zero. A from size with a zero side gives an empty
// rectangle.
CRect ScaleRect(SIZE target, const RECT& in, SIZE from);

// The user's crop rectangle r (overlay pixels, on a layer of the given size) as
// the panel's report and, when entry is given, as the stored entry. r is first
// clamped to the layer. False, and nothing changed, when r is then empty or the
// layer has a zero side.
bool CropFromLayer(const RECT& r, SIZE layer, const SVideoSizes& sizes, SCropEntry* entry, SCropReport* report);

// A stored crop placed on a layer of the given size, for the tracker. False when
// it is not shown there: a right or bottom margin of 0 (a new or reset entry) or
// an unknown video size.
bool CropToLayer(const SCropEntry& entry, const SVideoSizes& sizes, SIZE layer, CRect* layerRect);

// A stored crop shown on a newly fitted picture: the tracker's rectangle (an
// all-zero entry covers the whole picture) and the panel's report. False with an
// unknown video size.
//
// Both read the stored origin and size, and turn each into the smallest video
// and overlay value that CropFromLayer turns back into it: a crop made on the
// overlay is shown exactly where it was made, and reading it back from there
// gives the stored entry again, whatever the scale between the three pixel kinds.
bool CropForDisplay(const SCropEntry& entry, const SVideoSizes& sizes, SIZE layer, CRect* layerRect,
                    SCropReport* report);

// A stored crop that crops nothing: read as CropForDisplay reads it, it is the
// whole picture. An entry of zeros is that whatever the sizes; with an unknown
// video size no other entry can be read, so none is.
bool CropsNothing(const SCropEntry& entry, const SVideoSizes& sizes);

// The crop of w x h video pixels centred on the picture, worked out in the
// stored (source) pixels, as entry. False, and entry untouched, when the size
// asks for a reset instead: a zero side, an unknown video size, or larger than
// the video.
bool CentredCrop(int w, int h, const SVideoSizes& sizes, SCropEntry* entry);

// The watermark box's top-left corner in percent of the layer; false for a layer
// with a zero side.
bool WatermarkPercent(POINT topLeft, SIZE layer, int* horz, int* vert);
// The box's top-left corner for stored percents: on each axis the smallest
// pixel that WatermarkPercent reads back as the percent (for a layer of at
// least 100 pixels), so showing a place and reading it again never moves it.
CPoint WatermarkOrigin(int horz, int vert, SIZE layer);
// A vertical percent as stored on OK: 0 becomes 1.
inline int StoredPercent(int percent) { return percent == 0 ? 1 : percent; }

// The subtitle line's y on a layer of the given height, and back.
int SubtitleLineY(int percent, int height);
int SubtitlePercent(int y, int height);
// Within one pixel of the line, where a press picks it up.
bool NearSubtitleLine(int y, int percent, int height);

// The crop tracker's rules while the user drags handle (the tracker's hit codes:
// corners 0-3 from top-left clockwise, edges 4-7 top, right, bottom, left, 8 the
// middle). AdjustCropRect clamps a resized rectangle to bounds and, with keep
// aspect, makes it follow the bounds' shape; a move is left to KeepRectInside,
// which shifts the rectangle into bounds without changing its size. Both leave
// everything alone with empty bounds.
void AdjustCropRect(int handle, RECT* rect, const RECT& bounds, float aspect, bool keepAspect);
void KeepRectInside(RECT* rect, const RECT& bounds);

// The overlay's dim pattern: grey on every second row at every second column,
// alternating between those rows; one pixel in four.
inline bool IsDimPixel(int x, int y) { return y % 2 == 0 && x % 2 == (y / 2) % 2; }
