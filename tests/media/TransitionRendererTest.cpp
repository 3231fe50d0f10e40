// The transition renderer: each effect's frames captured losslessly through the
// save step and checked against the effect's geometry, the file structure of a
// transition, and the real JPEG files with their clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/Image.h"
#include "media/TransitionRenderer.h"
#include "media/TransitionEffects.h"
#include "tests/support/FramePixels.h"

using frame_pixels::CCapturingRenderer;
using frame_pixels::MakeBitmap;
using frame_pixels::Rgb;
using frame_pixels::SPicture;

namespace {

const uint32_t kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

// The two photos of a transition, drawn pixel by pixel from a function of x and y and equal in
// size.
struct SPair {
    CBitmap a, b;
    SPair(int w, int h, std::function<uint32_t(int, int)> fa, std::function<uint32_t(int, int)> fb)
        : a(MakeBitmap(w, h, fa)), b(MakeBitmap(w, h, fb)) {}
};

// Renders one transition of F frames between solid red and solid blue.
std::vector<CCapturingRenderer::SFrame> RenderSolid(int effect, int w, int h, int frames, BOOL* result = nullptr,
                                                     unsigned seed = 1) {
    SPair pair(w, h, [](int, int) { return kRed; }, [](int, int) { return kBlue; });
    CCapturingRenderer renderer;
    renderer.SetSize(w, h);
    renderer.SeedRandom(seed);
    BOOL ok = renderer.MakeTransition(pair.a, pair.b, effect, frames, L"C:\\photos\\first.jpg");
    // The outcome is reported through result instead of asserted, because some callers expect a
    // failure.
    if (result) *result = ok;
    return renderer.saved;
}

// Pixels showing the second picture (blue) in a red/blue frame; every pixel
// must be one of the two.
std::vector<bool> BlueMask(const SPicture& p, int* blue = nullptr) {
    std::vector<bool> mask(p.px.size());
    int count = 0;
    for (size_t i = 0; i < p.px.size(); ++i) {
        EXPECT_TRUE(p.px[i] == kRed || p.px[i] == kBlue) << "pixel " << i;
        mask[i] = p.px[i] == kBlue;
        count += mask[i];
    }
    if (blue) *blue = count;
    return mask;
}

int MosaicFrames(int w, int h, int frames) {
    const int tiles = ((w + 19) / 20) * ((h + 19) / 20);
    const int per = static_cast<int>(static_cast<float>((w / 20) * h / 20) / static_cast<float>(frames - 1) + 1.0f);
    return tiles / per;
}

// Files of one transition of F frames, as each effect makes them.
int ExpectedFiles(int effect, int w, int h, int frames) {
    switch (effect) {
    case EFFECT_DEASIL:
    case EFFECT_ANTI_CLOCK_WISE: {
        int n = 0;
        const float step = 360.0f / static_cast<float>(frames - 1);
        for (float t = 0.0f; t <= 360.0f; t = NextSweepAngle(t, step)) ++n;
        return n + 2;
    }
    case EFFECT_MASCO: return MosaicFrames(w, h, frames) + 2;
    default: return frames;
    }
}

}  // namespace

// An effect's id must equal its index in the table. The tests below rely on that when they loop
// from 0 to the count and pass the index as the effect.
TEST(TransitionEffects, TwelveInTableOrderWithTheirNames) {
    const char* names[] = {"EFFECT_IN_CIRCLE", "EFFECT_OUT_CIRCLE", "EFFECT_MASCO", "EFFECT_MOVE_LEFT",
                           "EFFECT_MOVE_RIGHT", "EFFECT_MOVE_UP", "EFFECT_MOVE_DOWN", "EFFECT_SHUTTER_VERT",
                           "EFFECT_SHUTTER_HORI", "EFFECT_FADE_IN_OUT", "EFFECT_DEASIL", "EFFECT_ANTI_CLOCK_WISE"};
    ASSERT_EQ(12, g_transitionEffectCount);
    for (int i = 0; i < g_transitionEffectCount; ++i) {
        EXPECT_EQ(i, g_transitionEffects[i].id);
        EXPECT_EQ(CStringFromCodePage(names[i], CP_ACP), g_transitionEffects[i].name);
    }
}

// Every effect at an even and an odd size: file count, names and numbers, first
// frame the first photo, last the second, every frame the full size.
TEST(TransitionRenderer, EachEffectsFramesRunFromTheFirstPhotoToTheSecond) {
    // 64 x 48 halves evenly; 101 x 77 has no whole centre pixel and leaves cut-off tiles at the
    // right and bottom.
    const SIZE sizes[] = {{64, 48}, {101, 77}};
    for (SIZE size : sizes) {
        for (int effect = 0; effect < g_transitionEffectCount; ++effect) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " at " << size.cx << "x" << size.cy);
            BOOL ok = FALSE;
            auto frames = RenderSolid(effect, size.cx, size.cy, 24, &ok);
            EXPECT_TRUE(ok);
            // An assertion that stops the test, since front() and back() below need at least one
            // frame.
            ASSERT_EQ(static_cast<size_t>(ExpectedFiles(effect, size.cx, size.cy, 24)), frames.size());
            for (size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(CString(L"first"), frames[i].name);
                EXPECT_EQ(static_cast<int>(i), frames[i].number);
                EXPECT_EQ(size.cx, frames[i].picture.w);
                EXPECT_EQ(size.cy, frames[i].picture.h);
            }
            // Starts at a value no count can have, so a count left unset cannot pass for 0.
            int blue = -1;
            BlueMask(frames.front().picture, &blue);
            EXPECT_EQ(0, blue);
            BlueMask(frames.back().picture, &blue);
            EXPECT_EQ(size.cx * size.cy, blue);
        }
    }
}

TEST(TransitionRenderer, MosaicAt640x480CapturesEvery34Tiles) {
    // 32 * 24 = 768 tiles, and 768 / 23 + 1 = 34.4 gives 34 per frame; 768 / 34 rounds down to 22
    // frames.
    EXPECT_EQ(22, MosaicFrames(640, 480, 24));
    auto frames = RenderSolid(EFFECT_MASCO, 640, 480, 24);
    ASSERT_EQ(24u, frames.size());
    int blue = 0;
    BlueMask(frames[22].picture, &blue);
    // Both sides are multiples of 20, so each tile has its full 400 pixels. 22 * 34 = 748 tiles
    // are blue here, and the 20 left over appear with the closing picture.
    EXPECT_EQ(22 * 34 * 400, blue);
}

TEST(TransitionRenderer, FadeBlendsEveryPixelByItsWeight) {
    // n is the number of frames between the two photos, and also the divisor of the blend.
    const int w = 37, h = 23, F = 24, n = F - 2;
    // Noise from a fixed seed gives neighbouring pixels unrelated colours, so a shifted row or
    // swapped channel shows up, and a failure can be repeated.
    std::mt19937 noise(7);
    std::vector<uint32_t> a(w * h), b(w * h);
    for (auto& p : a) p = noise() & 0xFFFFFF;
    for (auto& p : b) p = noise() & 0xFFFFFF;
    SPair pair(w, h, [&](int x, int y) { return a[y * w + x]; }, [&](int x, int y) { return b[y * w + x]; });
    CCapturingRenderer renderer;
    renderer.SetSize(w, h);
    ASSERT_TRUE(renderer.MakeTransition(pair.a, pair.b, EFFECT_FADE_IN_OUT, F, L"x.png"));
    ASSERT_EQ(static_cast<size_t>(F), renderer.saved.size());
    for (int k = 1; k <= n; ++k) {
        // The weights sum to n. With n = 22, frame 1 is 21 parts first photo and 1 part second,
        // and frame 22 is the second photo alone.
        const unsigned wa = static_cast<unsigned>(std::max(n - k, 0)), wb = static_cast<unsigned>(n) - wa;
        const SPicture& frame = renderer.saved[k].picture;
        int wrong = 0;
        for (int i = 0; i < w * h; ++i) {
            // Each channel is blended in integers and rounded down: 200 over 101 at frame 11 gives
            // (200 * 11 + 101 * 11) / 22 = 150.5, so 150. Rounding to nearest would fail this
            // test.
            uint32_t expected = 0;
            for (int s = 0; s < 24; s += 8)
                expected |= ((((b[i] >> s) & 0xFF) * wb + ((a[i] >> s) & 0xFF) * wa) / static_cast<unsigned>(n)) << s;
            // Mismatches are counted so that a bad frame gives one message instead of up to 851.
            wrong += frame.px[i] != expected;
        }
        EXPECT_EQ(0, wrong) << "frame " << k;
    }
    // Three frames: the one frame between is the second photo already.
    CCapturingRenderer three;
    // With three frames n is 1, so at frame 1 the first photo's weight is already max(1 - 1, 0) =
    // 0.
    three.SetSize(w, h);
    ASSERT_TRUE(three.MakeTransition(pair.a, pair.b, EFFECT_FADE_IN_OUT, 3, L"x.png"));
    ASSERT_EQ(3u, three.saved.size());
    EXPECT_EQ(b, three.saved[1].picture.px);
}

// Coordinate-coded photos (red = x, green = y, blue = which photo) show where
// every pixel of a moving frame came from.
TEST(TransitionRenderer, MovesShiftBothPhotosByTheStep) {
    // Both sides must stay at or below 256, because x and y are each stored in one colour byte.
    const int w = 200, h = 150, F = 24;
    SPair pair(w, h, [](int x, int y) { return Rgb(x, y, 1); }, [](int x, int y) { return Rgb(x, y, 2); });
    struct SCase {
        int effect;
        // The source pixel of (x, y) at shift d.
        std::function<uint32_t(int x, int y, int d)> source;
        int extent;
    };
    // Each formula splits the frame at the moving seam. Moving left with d = 60, x = 139 shows
    // column 199 of the first photo and x = 140 shows column 0 of the second.
    const SCase cases[] = {
        {EFFECT_MOVE_LEFT, [](int x, int y, int d) { return x < w - d ? Rgb(x + d, y, 1) : Rgb(x - (w - d), y, 2); }, w},
        {EFFECT_MOVE_RIGHT, [](int x, int y, int d) { return x >= d ? Rgb(x - d, y, 1) : Rgb(x + w - d, y, 2); }, w},
        {EFFECT_MOVE_UP, [](int x, int y, int d) { return y < h - d ? Rgb(x, y + d, 1) : Rgb(x, y - (h - d), 2); }, h},
        {EFFECT_MOVE_DOWN, [](int x, int y, int d) { return y >= d ? Rgb(x, y - d, 1) : Rgb(x, y + h - d, 2); }, h},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect);
        CCapturingRenderer renderer;
        renderer.SetSize(w, h);
        ASSERT_TRUE(renderer.MakeTransition(pair.a, pair.b, c.effect, F, L"x.png"));
        ASSERT_EQ(static_cast<size_t>(F), renderer.saved.size());
        const float step = static_cast<float>(c.extent) / static_cast<float>(F - 1);
        for (int k : {1, 7, 12, 22}) {
            // The shift is calculated from k afresh and then cut to whole pixels: 7 * 200 / 23 =
            // 60.9 moves 60 pixels. Rounding the step first would give 7 * 8 = 56 and drift
            // further with each frame.
            const int d = static_cast<int>(std::min(static_cast<float>(k) * step, static_cast<float>(c.extent)));
            const SPicture& frame = renderer.saved[k].picture;
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) wrong += frame.At(x, y) != c.source(x, y, d);
            EXPECT_EQ(0, wrong) << "frame " << k << " shift " << d;
        }
    }
}

TEST(TransitionRenderer, ShuttersOpenEachBlindByTheStep) {
    const int w = 150, h = 130, F = 24;
    for (int effect : {EFFECT_SHUTTER_VERT, EFFECT_SHUTTER_HORI}) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        auto frames = RenderSolid(effect, w, h, F);
        ASSERT_EQ(static_cast<size_t>(F), frames.size());
        for (int k : {1, 5, 11, 22}) {
            // Blinds are 60 pixels wide and all open together. At frame 5 the opening is 5 * 60 /
            // 23 = 13.04, so 13 pixels, and at frame 22 it is 57.
            const int s = static_cast<int>(static_cast<float>(k) * (60.0f / static_cast<float>(F - 1)));
            const SPicture& frame = frames[k].picture;
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int along = effect == EFFECT_SHUTTER_VERT ? x : y;
                    // The remainder gives the position within a blind, measured from its left or
                    // top edge. At a width of 150 the third blind is cut to 30 pixels but opens at
                    // the same pace as the others.
                    wrong += frame.At(x, y) != ((along % 60) < s ? kBlue : kRed);
                }
            EXPECT_EQ(0, wrong) << "frame " << k << " opening " << s;
        }
    }
    // Two frames leave no room for a blind's step.
    EXPECT_EQ(2u, RenderSolid(EFFECT_SHUTTER_VERT, w, h, 2).size());
}

// The disc of radius (int)(k * step) around the centre, told apart by pixel
// centres: only pixels on its rim may differ (ellipse rasterising varies).
TEST(TransitionRenderer, CirclesRevealTheSecondPhotoInsideOrOutsideTheRadius) {
    const int w = 160, h = 120, F = 24;
    const int cx = w / 2, cy = h / 2;
    // The full radius is half the diagonal, sqrt(80 * 80 + 60 * 60) = 100, so that the circle
    // reaches the corners; the step is 100 / 23 = 4.35.
    const float step = static_cast<float>(static_cast<int>(std::sqrt(double(cx * cx + cy * cy)))) / float(F - 1);
    for (int effect : {EFFECT_IN_CIRCLE, EFFECT_OUT_CIRCLE}) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        auto frames = RenderSolid(effect, w, h, F);
        ASSERT_EQ(static_cast<size_t>(F), frames.size());
        int previous = -1;
        for (int i = 1; i <= F - 2; ++i) {
            // The outside variant runs its radius backwards, from 95 at frame 1 down to 4 at frame
            // 22, so in both effects the second photo gains area.
            const int k = effect == EFFECT_IN_CIRCLE ? i : F - 1 - i;
            const int r = static_cast<int>(static_cast<float>(k) * step);
            int blue = 0;
            auto mask = BlueMask(frames[i].picture, &blue);
            int offRim = 0, onRim = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Half a pixel is added to measure from the pixel's centre; otherwise the disc
                    // would seem shifted towards the top left.
                    const double dist = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                    const bool inside = dist < r;
                    const bool expected = effect == EFFECT_IN_CIRCLE ? inside : !inside;
                    if (mask[y * w + x] == expected) continue;
                    // Sorts a mismatch by its distance from the circle: beyond 1.5 pixels it is an
                    // error, nearer it is put down to rasterising.
                    ++(std::fabs(dist - r) > 1.5 ? offRim : onRim);
                }
            EXPECT_EQ(0, offRim) << "frame " << i << " radius " << r;
            // At most about one ring of the rim differs.
            EXPECT_LE(onRim, static_cast<int>(2 * 3.1416 * r) + 4) << "frame " << i << " radius " << r;
            EXPECT_GE(blue, previous) << "the revealed area only grows";
            previous = blue;
        }
    }
}

TEST(TransitionRenderer, ClockwiseSectorAtNinetyDegreesIsTheTopRightQuarter) {
    const int w = 120, h = 90;
    // At 90 degrees both edges lie along the axes, so the sector is a plain rectangle and can be
    // checked to the pixel, without a tolerance.
    CRgn quarter(CreateClockwiseRgn(w, h, 90.0f));
    ASSERT_FALSE(quarter.IsNull());
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += quarter.PtInRegion(x, y) != (x >= w / 2 && y < h / 2);
    EXPECT_EQ(0, wrong);
    // An angle of 0 and one past the full turn yield a null handle instead of an empty or full
    // region, so a caller has to be ready for null.
    EXPECT_EQ(nullptr, CreateClockwiseRgn(w, h, 0.0f));
    EXPECT_EQ(nullptr, CreateClockwiseRgn(w, h, 360.5f));
}

// The sweeps reveal the pixels whose angle (clockwise from 12 o'clock) is below
// theta; only pixels along the two edges of the sector may differ.
TEST(TransitionRenderer, SweepsRevealTheSectorOfTheirAngle) {
    const int w = 120, h = 100, F = 24;
    auto deasil = RenderSolid(EFFECT_DEASIL, w, h, F);
    auto anti = RenderSolid(EFFECT_ANTI_CLOCK_WISE, w, h, F);
    ASSERT_EQ(26u, deasil.size());
    ASSERT_EQ(26u, anti.size());
    const float step = 360.0f / float(F - 1);
    float theta = 0.0f;
    int previous = -1;
    for (size_t i = 1; i + 1 < deasil.size(); ++i, theta = NextSweepAngle(theta, step)) {
        int blue = 0;
        auto mask = BlueMask(deasil[i].picture, &blue);
        auto mirrored = BlueMask(anti[i].picture);
        int wrong = 0, unmirrored = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = x + 0.5 - w / 2, dy = y + 0.5 - h / 2;
                double angle = std::atan2(dx, -dy) * 180.0 / 3.14159265358979;
                if (angle < 0) angle += 360.0;
                // Distance to the two edge rays (12 o'clock and theta).
                const double rad = theta * 3.14159265358979 / 180.0;
                const double toStart = dy <= 0 ? std::fabs(dx) : std::hypot(dx, dy);
                const double along = dx * std::sin(rad) - dy * std::cos(rad);
                const double toEnd = along >= 0 ? std::fabs(dx * std::cos(rad) + dy * std::sin(rad)) : std::hypot(dx, dy);
                const bool expected = angle < theta;
                if (mask[y * w + x] != expected && std::min(toStart, toEnd) > 1.5) ++wrong;
                // The anti-clockwise sweep mirrors the clockwise one left to right.
                if (mask[y * w + x] != mirrored[y * w + (w - 1 - x)]) ++unmirrored;
            }
        EXPECT_EQ(0, wrong) << "frame " << i << " angle " << theta;
        EXPECT_LE(unmirrored, 2 * (w + h)) << "frame " << i;
        EXPECT_GE(blue, previous);
        previous = blue;
    }
}

// Tiles of 20 x 20 appear whole, (int)p more each frame, none taken back, in an
// order the seed fixes.
TEST(TransitionRenderer, MosaicShowsWholeTilesInAGrowingSet) {
    const int w = 150, h = 110, F = 24;
    // Rounded up from 7.5 and 5.5, so the last column is 10 pixels wide and the last row 10 pixels
    // high.
    const int columns = 8, rows = 6;
    const int per = static_cast<int>(static_cast<float>((w / 20) * h / 20) / float(F - 1) + 1.0f);
    auto frames = RenderSolid(EFFECT_MASCO, w, h, F, nullptr, 42);
    ASSERT_EQ(static_cast<size_t>(MosaicFrames(w, h, F) + 2), frames.size());
    std::vector<bool> before(columns * rows, false);
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        const SPicture& p = frames[i].picture;
        std::vector<bool> now(columns * rows);
        int shown = 0;
        for (int t = 0; t < columns * rows; ++t) {
            const int x0 = (t % columns) * 20, y0 = (t / columns) * 20;
            // The tile's top-left pixel stands for the whole tile; the loops below check that the
            // rest agrees, clipped at the picture's edge.
            const uint32_t first = p.At(x0, y0);
            bool whole = true;
            for (int y = y0; y < std::min(y0 + 20, h); ++y)
                for (int x = x0; x < std::min(x0 + 20, w); ++x) whole = whole && p.At(x, y) == first;
            EXPECT_TRUE(whole) << "tile " << t << " of frame " << i;
            now[t] = first == kBlue;
            shown += now[t];
            if (before[t]) {
                EXPECT_TRUE(now[t]) << "tile " << t << " hidden again";
            }
        }
        // With two tiles a frame, frame 5 shows 10 and frame 24 shows all 48. An exact count also
        // rules out a tile being drawn twice, which would leave the total short.
        EXPECT_EQ(static_cast<int>(i) * per, shown);
        before = now;
    }
    // The same seed gives the same order; another seed another one.
    auto again = RenderSolid(EFFECT_MASCO, w, h, F, nullptr, 42);
    auto other = RenderSolid(EFFECT_MASCO, w, h, F, nullptr, 43);
    // Frame 5 is early enough to tell orders apart: 10 of 48 tiles are shown, whereas near the end
    // any order looks much the same.
    EXPECT_EQ(frames[5].picture.px, again[5].picture.px);
    EXPECT_NE(frames[5].picture.px, other[5].picture.px);
}

// The shortest transitions, F = 0 to 3 (a slideshow of 12 or 13 photos over one
// second gives F = 2): every effect ends with the two photos, each frame between
// shows only the two photos' pixels, and the fade at F = 2 makes no frame between.
TEST(TransitionRenderer, EveryEffectRunsAtTheShortestLengths) {
    for (int effect = 0; effect < g_transitionEffectCount; ++effect) {
        for (int F = 0; F <= 3; ++F) {
            SCOPED_TRACE(testing::Message() << g_transitionEffects[effect].name.GetString() << " F = " << F);
            BOOL ok = FALSE;
            auto frames = RenderSolid(effect, 40, 30, F, &ok);
            EXPECT_TRUE(ok);
            ASSERT_EQ(static_cast<size_t>(F < 2 ? 2 : ExpectedFiles(effect, 40, 30, F)), frames.size());
            int blue = 0;
            BlueMask(frames.front().picture, &blue);
            EXPECT_EQ(0, blue);
            BlueMask(frames.back().picture, &blue);
            EXPECT_EQ(40 * 30, blue);
            for (size_t i = 1; i + 1 < frames.size(); ++i) BlueMask(frames[i].picture);
        }
    }
    EXPECT_EQ(2u, RenderSolid(EFFECT_FADE_IN_OUT, 40, 30, 2).size());
}

// 12 and 13 photos over one second: 24 / 11 and 24 / 12 frames a transition.
TEST(TransitionRenderer, ManyPhotosInOneSecondMakeEveryTransition) {
    const CString folder = frame_pixels::NewTempFolder(L"many");
    std::vector<CString> photos;
    for (int i = 0; i < 13; ++i) {
        CString path;
        path.Format(L"%s\\p%d.bmp", folder.GetString(), i);
        frame_pixels::WriteBmp(path, 40, 30, [i](int, int) { return Rgb(i * 19, 255 - i * 19, 40); });
        photos.push_back(path);
    }
    for (size_t count : {12u, 13u}) {
        const std::vector<CString> show(photos.begin(), photos.begin() + static_cast<ptrdiff_t>(count));
        for (int effect = 0; effect < g_transitionEffectCount; ++effect) {
            SCOPED_TRACE(testing::Message() << count << " photos, " << g_transitionEffects[effect].name.GetString());
            CCapturingRenderer renderer;
            std::vector<CString> frames;
            ASSERT_TRUE(renderer.MakeSlideshow(frames, show, effect, 40, 30, 1, TRUE));
            const int F = 24 / static_cast<int>(count - 1);
            EXPECT_EQ(2, F);
            EXPECT_EQ(static_cast<size_t>(ExpectedFiles(effect, 40, 30, F)) * (count - 1), frames.size());
            EXPECT_EQ(frames.size(), renderer.saved.size());
        }
    }
}

TEST(TransitionRenderer, ShortTransitionsAndBadInputEndCleanly) {
    // Under two frames (a transition under one second): the two photos only.
    for (int effect = 0; effect < g_transitionEffectCount; ++effect) {
        BOOL ok = FALSE;
        // Zero and one frame are the counts for which a step divided by frames - 1 would be
        // negative or infinite.
        EXPECT_EQ(2u, RenderSolid(effect, 40, 30, 0, &ok).size()) << effect;
        EXPECT_TRUE(ok);
        EXPECT_EQ(2u, RenderSolid(effect, 40, 30, 1).size()) << effect;
    }
    // An effect outside the table fails after the first frame.
    BOOL ok = TRUE;
    // ok starts as TRUE, so the FALSE expected next must come from the renderer.
    EXPECT_EQ(1u, RenderSolid(g_transitionEffectCount, 40, 30, 24, &ok).size());
    EXPECT_FALSE(ok);
    // Fewer than two photos.
    CCapturingRenderer renderer;
    std::vector<CString> frames;
    EXPECT_FALSE(renderer.MakeSlideshow(frames, {}, EFFECT_FADE_IN_OUT, 40, 30, 1, TRUE));
    // A photo that cannot be loaded is shown black and does not fail a slideshow, so it is the
    // number of photos that is refused here, before a frame is saved.
    EXPECT_FALSE(renderer.MakeSlideshow(frames, {L"a.png"}, EFFECT_FADE_IN_OUT, 40, 30, 1, TRUE));
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(renderer.saved.empty());
}
