// The twelve effects of the transition renderer. Each paints the second picture
// step by step over the working copy of the first and captures a frame after
// every step; progress values are single precision and truncated, so frame k of
// F always shows the same geometry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/GdiObject.h"
#include "media/TransitionRenderer.h"
#include "media/TransitionCanvas.h"

namespace {

constexpr int kTile = 20;     // mosaic tiles, pixels a side
constexpr int kBlind = 60;    // shutter blinds, pixels
constexpr double kPi = 3.1415926535;

// Copies the second picture into the working one where region lies (all of it
// for NULL).
void CopyInside(CImageSpecific::SCanvas& c, HRGN region, int x, int y, int w, int h) {
    // GDI copies the region into the DC, so the caller still owns its own. The clip is taken off
    // again below because later drawing into the working DC would otherwise be cut by it.
    SelectClipRgn(c.work.dc, region);
    BitBlt(c.work.dc, x, y, w, h, c.to.dc, x, y, SRCCOPY);
    SelectClipRgn(c.work.dc, nullptr);
}

}  // namespace

float NextSweepAngle(float theta, float step) {
    volatile float next = theta + step;  // stored: rounded to single precision
    return next;
}

// Returns the part of a w by h picture swept clockwise from twelve o'clock by theta degrees; the
// caller owns the region. The polygon runs from the top middle to the centre, out to where the ray
// at theta meets the border, then back over the corners already passed to the top right. NULL
// means nothing is swept yet or the angle is out of range.
HRGN CreateClockwiseRgn(int w, int h, float theta) {
    if (theta <= 0.0f || theta > 360.0f) return nullptr;
    if (theta == 360.0f) return CreateRectRgn(0, 0, w, h);
    const int cx = w / 2, cy = h / 2, hw = w / 2, hh = h / 2;
    std::vector<POINT> points = {{cx, 0}, {cx, cy}};
    auto add = [&](double x, double y) { points.push_back({static_cast<LONG>(x), static_cast<LONG>(y)}); };
    auto tangent = [](double degrees) { return std::tan(degrees * kPi / 180.0); };
    if (theta < 90.0f) {
        const double t = tangent(theta);
        // Decides whether the ray leaves through the right edge or the top. For 200 x 100, theta
        // 60 gives 50 * 1.732 = 86, not over 100, so it meets the top at (186, 0); theta 80 gives
        // 283, so it meets the right edge at (200, 33).
        if (static_cast<int>(hh * t) > hw) {
            add(w, cy - static_cast<int>(hw / t));
            add(w, 0);
        } else {
            add(hh * t + cx, 0);
        }
    } else if (theta == 90.0f) {
        add(w, cy), add(w, 0);
    } else if (theta < 180.0f) {
        // From here on the angle is measured from the axis just passed, so width and height swap
        // roles from one quarter to the next. For 200 x 100 and theta 120, t is tan 30 = 0.577;
        // 100 * t exceeds 50, so the ray meets the bottom at x = 50 / 0.577 + 100 = 186.
        const double t = tangent(theta - 90.0);
        if (hh < hw * t)
            add(hh / t + cx, h), add(w, h), add(w, 0);
        else
            add(w, hw * t + cy), add(w, 0);
    } else if (theta == 180.0f) {
        add(cx, h), add(w, h), add(w, 0);
    } else if (theta < 270.0f) {
        const double t = tangent(theta - 180.0);
        if (hw < hh * t)
            add(0, hw / t + cy), add(0, h), add(w, h), add(w, 0);
        else
            add(cx - hh * t, h), add(w, h), add(w, 0);
    } else if (theta == 270.0f) {
        add(0, cy), add(0, h), add(w, h), add(w, 0);
    } else {
        // In the last quarter the ray meets the left edge first and then the top. For 200 x 100
        // and theta 300 it meets the top at x = 100 - 86.6, cut to 13.
        const double t = tangent(theta - 270.0);
        if (hh < hw * t)
            add(cx - hh / t, 0), add(0, 0), add(0, h), add(w, h), add(w, 0);
        else
            add(0, cy - static_cast<int>(hw * t)), add(0, h), add(w, h), add(w, 0);
    }
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
}

// Opens a growing disc of the second picture from the centre. The full radius reaches the corners,
// and k leaves out both ends because MakeTransition saves the two plain pictures itself. For 640 x
// 480 and 24 frames the radius is 400 and the step 17.39, so r runs from 17 to 382.
bool CImageSpecific::CircleIn(SCanvas& c) {
    const int cx = c.w / 2, cy = c.h / 2;
    const int radius = static_cast<int>(std::sqrt(static_cast<double>(cy * cy + cx * cx)));
    const float step = static_cast<float>(radius) / static_cast<float>(c.frames - 1);
    for (int k = 1; k <= c.frames - 2; ++k) {
        const int r = static_cast<int>(static_cast<float>(k) * step);
        CRgn circle(CreateEllipticRgn(cx - r, cy - r, cx + r, cy + r));
        CopyInside(c, circle, cx - r, cy - r, 2 * r, 2 * r);
        if (!NextFrame(c)) return false;
    }
    return true;
}

// The reverse of CircleIn: the radius shrinks and the second picture is copied outside the disc,
// closing in on the centre. The small disc left after k = 1 goes with the closing picture.
bool CImageSpecific::CircleOut(SCanvas& c) {
    const int cx = c.w / 2, cy = c.h / 2;
    const int radius = static_cast<int>(std::sqrt(static_cast<double>(cy * cy + cx * cx)));
    const float step = static_cast<float>(radius) / static_cast<float>(c.frames - 1);
    for (int k = c.frames - 2; k >= 1; --k) {
        const int r = static_cast<int>(static_cast<float>(k) * step);
        CRgn outside(CreateRectRgn(0, 0, c.w, c.h));
        CRgn circle(CreateEllipticRgn(cx - r, cy - r, cx + r, cy + r));
        outside.CombineRgn(outside, circle, RGN_DIFF);
        CopyInside(c, outside, 0, 0, c.w, c.h);
        if (!NextFrame(c)) return false;
    }
    return true;
}

bool CImageSpecific::Mosaic(SCanvas& c) {
    // Rounded up so that a partial tile at the right or bottom edge counts as well.
    const int columns = (c.w + kTile - 1) / kTile, rows = (c.h + kTile - 1) / kTile;
    const int tiles = columns * rows;
    // The share of tiles for one frame, taken from the size and raised by one. At 640 x 480 with
    // 24 frames it is 768 / 23 + 1 = 34, and 768 tiles then give 22 captures; at 650 x 480 there
    // are 792 tiles and 23 captures, so the frame count varies with the size.
    const float perFrame = static_cast<float>((c.w / kTile) * c.h / kTile) / static_cast<float>(c.frames - 1) + 1.0f;
    const int tilesPerFrame = std::max(1, static_cast<int>(perFrame));
    std::vector<bool> shown(static_cast<size_t>(tiles), false);
    int sinceFrame = 0;
    for (int left = tiles; left > 0; --left) {
        if (IsCancelled()) return false;
        // Random gives 15 bits, so two draws are joined when there are more tiles than that can
        // reach. If the tile is already shown, the search moves on to the next free one, wrapping
        // at the end; it ends because left > 0 means one is still free.
        int t = tiles > 0x7FFF ? ((Random() << 15) | Random()) % tiles : Random() % tiles;
        while (shown[static_cast<size_t>(t)]) t = (t + 1) % tiles;
        const int x = (t % columns) * kTile, y = (t / columns) * kTile;
        BitBlt(c.work.dc, x, y, std::min(kTile, c.w - x), std::min(kTile, c.h - y), c.to.dc, x, y, SRCCOPY);
        shown[static_cast<size_t>(t)] = true;
        // One pause a frame rather than a tile: a tile's pause would stretch a
        // transition to a whole second where the system timer ticks every 15 ms.
        if (++sinceFrame == tilesPerFrame) {
            // A last batch smaller than tilesPerFrame gets no capture of its own; its tiles appear
            // with the closing picture.
            sinceFrame = 0;
            if (!NextFrame(c)) return false;
        }
    }
    return true;
}

// Both pictures slide by d = (int)min(k * step, extent) towards (dx, dy): the
// first leaves on one side while the second comes in from the other.
bool CImageSpecific::Move(SCanvas& c, int dx, int dy) {
    const int extent = dx ? c.w : c.h;
    const float step = static_cast<float>(extent) / static_cast<float>(c.frames - 1);
    for (int k = 1; k <= c.frames - 2; ++k) {
        const int d = static_cast<int>(std::min(static_cast<float>(k) * step, static_cast<float>(extent)));
        // Drawn from the untouched first picture, since the working one already holds the previous
        // step.
        BitBlt(c.work.dc, dx * d, dy * d, c.w, c.h, c.from.dc, 0, 0, SRCCOPY);
        // The second picture joins the first without a gap. Moving left at width 640 with 24
        // frames, k = 1 gives d = 27: the first lies at x = -27 and the second at 613. The axis
        // that does not move is multiplied by zero.
        BitBlt(c.work.dc, dx * (d - c.w), dy * (d - c.h), c.w, c.h, c.to.dc, 0, 0, SRCCOPY);
        if (!NextFrame(c)) return false;
    }
    return true;
}

bool CImageSpecific::MoveLeft(SCanvas& c) { return Move(c, -1, 0); }
bool CImageSpecific::MoveRight(SCanvas& c) { return Move(c, 1, 0); }
bool CImageSpecific::MoveUp(SCanvas& c) { return Move(c, 0, -1); }
bool CImageSpecific::MoveDown(SCanvas& c) { return Move(c, 0, 1); }

// Blinds of 60 pixels across (vertical) or down the picture, each opening
// s = (int)(k * step) pixels from its start, cut at the picture's edge.
bool CImageSpecific::Shutter(SCanvas& c, bool vertical) {
    const float step = static_cast<float>(kBlind) / static_cast<float>(c.frames - 1);
    const int extent = vertical ? c.w : c.h;
    const int blinds = (extent + kBlind - 1) / kBlind;
    for (int k = 1; k <= c.frames - 2; ++k) {
        const int s = static_cast<int>(static_cast<float>(k) * step);
        for (int b = 0; b < blinds; ++b) {
            // The last blind may be narrower than the rest: an extent of 640 makes 11 blinds, and
            // the one starting at 600 opens 40 pixels at most. With 24 frames s grows from 2 to
            // 57.
            const int start = kBlind * b, open = std::min(s, extent - start);
            if (vertical)
                BitBlt(c.work.dc, start, 0, open, c.h, c.to.dc, start, 0, SRCCOPY);
            else
                BitBlt(c.work.dc, 0, start, c.w, open, c.to.dc, 0, start, SRCCOPY);
        }
        if (!NextFrame(c)) return false;
    }
    return true;
}

bool CImageSpecific::ShutterVert(SCanvas& c) { return Shutter(c, true); }
bool CImageSpecific::ShutterHori(SCanvas& c) { return Shutter(c, false); }

bool CImageSpecific::FadeInOut(SCanvas& c) {
    const int n = c.frames - 2;
    if (n < 1) return true;  // two frames: the photos alone
    const size_t pixels = static_cast<size_t>(c.w) * static_cast<size_t>(c.h);
    // quotient[v] = v / n for every weighted sum v = second * (n - a) + first * a.
    std::vector<uint8_t> quotient(static_cast<size_t>(255 * n + 1));
    for (size_t v = 0; v < quotient.size(); ++v) quotient[v] = static_cast<uint8_t>(v / static_cast<size_t>(n));
    GdiFlush();
    for (int k = 1; k <= n; ++k) {
        const uint32_t a = static_cast<uint32_t>(std::max(n - k, 0));
        const uint32_t b = static_cast<uint32_t>(n) - a;
        for (size_t i = 0; i < pixels; ++i) {
            const uint32_t first = c.from.bits[i], second = c.to.bits[i];
            c.work.bits[i] = quotient[(second & 0xFF) * b + (first & 0xFF) * a] |
                             quotient[((second >> 8) & 0xFF) * b + ((first >> 8) & 0xFF) * a] << 8 |
                             quotient[((second >> 16) & 0xFF) * b + ((first >> 16) & 0xFF) * a] << 16;
        }
        if (!NextFrame(c)) return false;
    }
    return true;
}

bool CImageSpecific::Deasil(SCanvas& c) {
    const float step = 360.0f / static_cast<float>(c.frames - 1);
    for (float theta = 0.0f; theta <= 360.0f; theta = NextSweepAngle(theta, step)) {
        CRgn sector(CreateClockwiseRgn(c.w, c.h, theta));
        if (!sector.IsNull()) CopyInside(c, sector, 0, 0, c.w, c.h);
        if (!NextFrame(c)) return false;
    }
    return true;
}

bool CImageSpecific::AntiClockWise(SCanvas& c) {
    const float step = 360.0f / static_cast<float>(c.frames - 1);
    for (float theta = 0.0f; theta <= 360.0f; theta = NextSweepAngle(theta, step)) {
        CRgn sector(CreateRectRgn(0, 0, c.w, c.h));
        CRgn clockwise(CreateClockwiseRgn(c.w, c.h, 360.0f - theta));
        if (!clockwise.IsNull()) sector.CombineRgn(sector, clockwise, RGN_XOR);
        CopyInside(c, sector, 0, 0, c.w, c.h);
        if (!NextFrame(c)) return false;
    }
    return true;
}
