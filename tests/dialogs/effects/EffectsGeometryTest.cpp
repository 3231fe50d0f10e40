// The effects geometry as tables: the fit, crops between overlay, video and
// source pixels in both directions, crop sizes, watermark and subtitle positions,
// and the crop tracker's rules.
#include <gtest/gtest.h>

#include "dialogs/effects/EffectsGeometry.h"

namespace {

// The right and bottom arguments are margins measured in from the picture's edges, not
// coordinates. On a 640x360 picture, Crop(64, 36, 64, 36, 512, 288) adds up as 64 + 512 + 64 = 640
// and 36 + 288 + 36 = 360.
SCropEntry Crop(int l, int t, int r, int b, int w, int h) {
    SCropEntry e;
    e.m_nLeft = l;
    e.m_nTop = t;
    e.m_nRight = r;
    e.m_nBottom = b;
    e.m_nWidth = w;
    e.m_nHeight = h;
    return e;
}

// The first pair is the picture as the player shows it, the second the one stored crops are
// measured in. They differ when the output is scaled, as with Sizes(1024, 576, 720, 576).
SVideoSizes Sizes(int vw, int vh, int sw, int sh) {
    SVideoSizes s;
    s.videoWidth = vw;
    s.videoHeight = vh;
    s.sourceWidth = sw;
    s.sourceHeight = sh;
    return s;
}

::testing::AssertionResult SameCrop(const SCropEntry& expected, const SCropEntry& actual) {
    // Both arrays must keep the order of the letters in the failure text, because the index i is
    // all that tells the reader which field differed.
    const int e[] = {expected.m_nLeft, expected.m_nTop, expected.m_nRight, expected.m_nBottom, expected.m_nWidth,
                     expected.m_nHeight};
    const int a[] = {actual.m_nLeft, actual.m_nTop, actual.m_nRight, actual.m_nBottom, actual.m_nWidth,
                     actual.m_nHeight};
    for (int i = 0; i < 6; ++i) {
        // The first difference ends the comparison. The message still prints the six actual
        // values, so a shifted or swapped entry can be recognised from one failure.
        if (e[i] != a[i]) {
            return ::testing::AssertionFailure()
                   << "field " << i << " (L,T,R,B,W,H): expected " << e[i] << ", got " << a[i] << "; entry {"
                   << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << "," << a[4] << "," << a[5] << "}";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(EffectsGeometry, FitKeepsTheVideoShapeInsideThePlayerArea) {
    // The area starts away from (0, 0), so a fit that forgets to add the area's own left and top
    // fails every row.
    const CRect area(20, 30, 340, 270);  // 320 x 240
    struct Row {
        int w, h;
        // The side that fits tighter fills the area and the slack of the other is halved. 640x360
        // becomes 320x180, leaving 60 rows, so it runs from 30 + 30 = 60 to 240. 100x100 is
        // enlarged to 240x240. 321x240 gives a height of 239, and half of the one spare row
        // truncates to 0, so the gap is at the bottom. A zero width or height gives back the whole
        // area.
        CRect expected;
    } rows[] = {
        {640, 480, CRect(20, 30, 340, 270)},  {640, 360, CRect(20, 60, 340, 240)},
        {480, 640, CRect(90, 30, 270, 270)},  {720, 576, CRect(30, 30, 330, 270)},
        {1920, 1080, CRect(20, 60, 340, 240)}, {100, 100, CRect(60, 30, 300, 270)},
        {321, 240, CRect(20, 30, 340, 269)},  {0, 480, area},
        {640, 0, area},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected, FitVideoRect(area, row.w, row.h)) << row.w << "x" << row.h;
    }
}

TEST(EffectsGeometry, ScaleRectTruncatesTowardZeroAndNeverDividesByZero) {
    // The arguments are the target size, the rectangle and the size it is measured in. Each edge
    // is scaled by itself: 64 * 333 / 720 = 29.6 gives 29, and 324 * 250 / 576 = 140.6 gives 140.
    EXPECT_EQ(CRect(29, 15, 266, 140), ScaleRect(CSize(333, 250), CRect(64, 36, 576, 324), CSize(720, 576)));
    // Negative edges tell truncation from rounding down: -3 * 1 / 2 = -1.5 must give -1, not -2.
    EXPECT_EQ(CRect(-1, -1, 1, 1), ScaleRect(CSize(1, 1), CRect(-3, -3, 3, 3), CSize(2, 2)));
    // One zero in the size scaled from empties the whole rectangle, although the other axis could
    // still be scaled.
    EXPECT_EQ(CRect(), ScaleRect(CSize(320, 180), CRect(1, 2, 3, 4), CSize(640, 0)));
    EXPECT_EQ(CRect(), ScaleRect(CSize(320, 180), CRect(1, 2, 3, 4), CSize(0, 360)));
}

TEST(EffectsGeometry, CropFromTheOverlayIsReportedInVideoPixelsAndStoredInSourcePixels) {
    struct Row {
        const char* what;
        CSize layer;
        SVideoSizes sizes;
        CRect r;
        // The report is in the pixels of the shown video. A layer of 320 for a video of 640
        // doubles the drag, so 32 to 288 is reported as position 64, width 512.
        SCropReport report;
        // Position and size are scaled to the source and truncated, and the far margin takes what
        // is left. For the 720x576 source, top 36 * 1.6 gives 57 and height 288 * 1.6 gives 460,
        // so the bottom margin is 576 - 57 - 460 = 59, though the drag was symmetrical. A
        // rectangle past the edges is first cut to the layer: -40 to 400 becomes 0 to 320.
        SCropEntry stored;
    } rows[] = {
        {"equal sizes", CSize(320, 180), Sizes(640, 360, 640, 360), CRect(32, 18, 288, 162),
         {CPoint(64, 36), CSize(512, 288)}, Crop(64, 36, 64, 36, 512, 288)},
        {"whole picture", CSize(320, 180), Sizes(640, 360, 640, 360), CRect(0, 0, 320, 180),
         {CPoint(0, 0), CSize(640, 360)}, Crop(0, 0, 0, 0, 640, 360)},
        {"centred half", CSize(320, 240), Sizes(640, 480, 640, 480), CRect(80, 60, 240, 180),
         {CPoint(160, 120), CSize(320, 240)}, Crop(160, 120, 160, 120, 320, 240)},
        {"4:5 picture", CSize(300, 240), Sizes(720, 576, 720, 576), CRect(10, 10, 110, 90),
         {CPoint(24, 24), CSize(240, 192)}, Crop(24, 24, 456, 360, 240, 192)},
        {"scaled output", CSize(320, 180), Sizes(640, 360, 1280, 720), CRect(32, 18, 288, 162),
         {CPoint(64, 36), CSize(512, 288)}, Crop(128, 72, 128, 72, 1024, 576)},
        {"anamorphic source", CSize(320, 180), Sizes(640, 360, 720, 576), CRect(32, 18, 288, 162),
         {CPoint(64, 36), CSize(512, 288)}, Crop(72, 57, 72, 59, 576, 460)},
        {"unknown source size", CSize(320, 180), Sizes(640, 360, 0, 0), CRect(32, 18, 288, 162),
         {CPoint(64, 36), CSize(512, 288)}, Crop(64, 36, 64, 36, 512, 288)},
        {"source height 0", CSize(320, 180), Sizes(640, 360, 1280, 0), CRect(32, 18, 288, 162),
         {CPoint(64, 36), CSize(512, 288)}, Crop(128, 36, 128, 36, 1024, 288)},
        {"past the picture's edges", CSize(320, 180), Sizes(640, 360, 640, 360), CRect(-40, -20, 400, 90),
         {CPoint(0, 0), CSize(640, 180)}, Crop(0, 0, 0, 180, 640, 180)},
    };
    for (const Row& row : rows) {
        SCropEntry entry;
        SCropReport report;
        ASSERT_TRUE(CropFromLayer(row.r, row.layer, row.sizes, &entry, &report)) << row.what;
        EXPECT_EQ(row.report.pos, report.pos) << row.what;
        EXPECT_EQ(row.report.size, report.size) << row.what;
        EXPECT_TRUE(SameCrop(row.stored, entry)) << row.what;
        // An unknown source size falls back to the video size for each axis separately. With a
        // source of 1280x0 the width is checked against 1280 and the height against the video's
        // 360.
        const int width = row.sizes.sourceWidth > 0 ? row.sizes.sourceWidth : row.sizes.videoWidth;
        const int height = row.sizes.sourceHeight > 0 ? row.sizes.sourceHeight : row.sizes.videoHeight;
        // Margins and size must fill the picture exactly, whatever was lost to truncation. This
        // holds the rule apart from the table's own numbers.
        EXPECT_EQ(width, entry.m_nLeft + entry.m_nWidth + entry.m_nRight) << row.what;
        EXPECT_EQ(height, entry.m_nTop + entry.m_nHeight + entry.m_nBottom) << row.what;
    }
}

TEST(EffectsGeometry, CropFromTheOverlayChangesNothingForAnEmptyRectangleOrLayer) {
    // Six different values, so that a write to any one field shows up in the comparison after the
    // four refused calls.
    const SCropEntry before = Crop(1, 2, 3, 4, 5, 6);
    SCropEntry entry = before;
    const SVideoSizes sizes = Sizes(640, 360, 640, 360);
    EXPECT_FALSE(CropFromLayer(CRect(10, 10, 10, 50), CSize(320, 180), sizes, &entry, nullptr));
    // This rectangle has an area of its own but starts at 330, beyond the layer's 320, so nothing
    // of it is left on the picture.
    EXPECT_FALSE(CropFromLayer(CRect(330, 10, 400, 50), CSize(320, 180), sizes, &entry, nullptr));
    EXPECT_FALSE(CropFromLayer(CRect(10, 10, 20, 20), CSize(0, 180), sizes, &entry, nullptr));
    EXPECT_FALSE(CropFromLayer(CRect(10, 10, 20, 20), CSize(320, 0), sizes, &entry, nullptr));
    EXPECT_TRUE(SameCrop(before, entry));
    // Without an entry only the report is made.
    SCropReport report;
    // The entry pointer may be null, just as the report pointer is in the calls above; the result
    // is still true.
    EXPECT_TRUE(CropFromLayer(CRect(32, 18, 288, 162), CSize(320, 180), sizes, nullptr, &report));
    EXPECT_EQ(CSize(512, 288), report.size);
}

TEST(EffectsGeometry, StoredCropOnTheOverlayAndBack) {
    struct Row {
        const char* what;
        SCropEntry stored;
        SVideoSizes sizes;
        CSize layer;
        // Stored values go to the layer rounded up, so that truncating on the way back finds them
        // again. On the 333-wide layer, left 64 is 29.6 and is shown at 30, and 30 * 720 / 333 =
        // 64.9 gives 64. Shown at 29 it would come back as 62.
        CRect onLayer;
        SCropEntry recomputed;
    } rows[] = {
        {"equal sizes", Crop(64, 36, 64, 36, 512, 288), Sizes(640, 360, 640, 360), CSize(320, 180),
         CRect(32, 18, 288, 162), Crop(64, 36, 64, 36, 512, 288)},
        {"4:5 picture", Crop(24, 24, 456, 360, 240, 192), Sizes(720, 576, 720, 576), CSize(300, 240),
         CRect(10, 10, 110, 90), Crop(24, 24, 456, 360, 240, 192)},
        {"no drift on an odd picture", Crop(64, 36, 144, 252, 512, 288), Sizes(720, 576, 720, 576), CSize(333, 250),
         CRect(30, 16, 267, 141), Crop(64, 36, 144, 252, 512, 288)},
        {"scaled output", Crop(128, 72, 128, 72, 1024, 576), Sizes(640, 360, 1280, 720), CSize(320, 180),
         CRect(32, 18, 288, 162), Crop(128, 72, 128, 72, 1024, 576)},
        // Dragged to (45, 27)-(301, 171) on the picture 1280x720 is shown at.
        {"a scale that is not whole", Crop(128, 77, 421, 232, 731, 411), Sizes(1280, 720, 1280, 720),
         CSize(448, 252), CRect(45, 27, 301, 171), Crop(128, 77, 421, 232, 731, 411)},
        // "480x320" centred on a 720x576 picture shown 1024x576: (119, 56)-(329, 196).
        {"anamorphic source at a scale that is not whole", Crop(191, 128, 192, 128, 337, 320),
         Sizes(1024, 576, 720, 576), CSize(448, 252), CRect(119, 56, 329, 196), Crop(191, 128, 192, 128, 337, 320)},
    };
    for (const Row& row : rows) {
        CRect onLayer;
        ASSERT_TRUE(CropToLayer(row.stored, row.sizes, row.layer, &onLayer)) << row.what;
        EXPECT_EQ(row.onLayer, onLayer) << row.what;
        SCropEntry recomputed = row.stored;
        // The rectangle just computed is fed back, so this is a true round trip: opening a stored
        // crop and taking it from the overlay again must not move it by a pixel.
        ASSERT_TRUE(CropFromLayer(onLayer, row.layer, row.sizes, &recomputed, nullptr)) << row.what;
        EXPECT_TRUE(SameCrop(row.recomputed, recomputed)) << row.what;
    }
}

TEST(EffectsGeometry, StoredCropWithAZeroMarginOrUnknownVideoIsNotApplied) {
    // A recognisable starting value: each refused call below has to leave the output rectangle as
    // it was, which the last line checks once for them together.
    CRect onLayer(1, 1, 2, 2);
    const CSize layer(320, 180);
    EXPECT_FALSE(CropToLayer(Crop(0, 0, 0, 0, 0, 0), Sizes(640, 360, 640, 360), layer, &onLayer));
    // This crop is consistent, 64 + 576 = 640, and is still refused for its right margin of 0.
    // CropForDisplay accepts the same entry, so the two functions are not interchangeable.
    EXPECT_FALSE(CropToLayer(Crop(64, 36, 0, 36, 576, 288), Sizes(640, 360, 640, 360), layer, &onLayer));
    EXPECT_FALSE(CropToLayer(Crop(64, 36, 64, 0, 512, 324), Sizes(640, 360, 640, 360), layer, &onLayer));
    EXPECT_FALSE(CropToLayer(Crop(64, 36, 64, 36, 512, 288), Sizes(0, 0, 640, 360), layer, &onLayer));
    // One unknown dimension of the video is enough to refuse the crop.
    EXPECT_FALSE(CropToLayer(Crop(64, 36, 64, 36, 512, 288), Sizes(640, 0, 640, 360), layer, &onLayer));
    EXPECT_EQ(CRect(1, 1, 2, 2), onLayer);
}

TEST(EffectsGeometry, StoredCropOnAFittedPictureIsShownFromItsEdges) {
    struct Row {
        const char* what;
        SCropEntry stored;
        SVideoSizes sizes;
        CSize layer;
        // The far edges come from position plus size, not from the stored margins. In the last row
        // the height 288 takes 125 layer rows, so the bottom is 16 + 125 = 141 even though the
        // stored bottom margin is 36. Its width 656 rounds up to 304, and 30 + 304 = 334 is held
        // to the layer's 333.
        CRect onLayer;
        // The report is converted back to video pixels, also rounding up: a stored width of 337 in
        // a 720-wide source is 479.3 of 1024 and is reported as 480.
        SCropReport report;
    } rows[] = {
        {"new entry: the whole picture", Crop(0, 0, 0, 0, 0, 0), Sizes(640, 360, 640, 360), CSize(320, 180),
         CRect(0, 0, 320, 180), {CPoint(0, 0), CSize(640, 360)}},
        {"equal sizes", Crop(64, 36, 64, 36, 512, 288), Sizes(640, 360, 640, 360), CSize(320, 180),
         CRect(32, 18, 288, 162), {CPoint(64, 36), CSize(512, 288)}},
        {"right margin 0", Crop(64, 36, 0, 36, 576, 288), Sizes(640, 360, 640, 360), CSize(320, 180),
         CRect(32, 18, 320, 162), {CPoint(64, 36), CSize(576, 288)}},
        {"scaled output", Crop(128, 72, 128, 72, 1024, 576), Sizes(640, 360, 1280, 720), CSize(320, 180),
         CRect(32, 18, 288, 162), {CPoint(64, 36), CSize(512, 288)}},
        {"anamorphic source: from the stored left and width", Crop(191, 128, 192, 128, 337, 320),
         Sizes(1024, 576, 720, 576), CSize(448, 252), CRect(119, 56, 329, 196), {CPoint(272, 128), CSize(480, 320)}},
        {"a crop that reaches the right edge stays on the picture", Crop(64, 36, 0, 36, 656, 288),
         Sizes(720, 576, 720, 576), CSize(333, 250), CRect(30, 16, 333, 141), {CPoint(64, 36), CSize(656, 288)}},
    };
    for (const Row& row : rows) {
        CRect onLayer;
        SCropReport report;
        ASSERT_TRUE(CropForDisplay(row.stored, row.sizes, row.layer, &onLayer, &report)) << row.what;
        EXPECT_EQ(row.onLayer, onLayer) << row.what;
        EXPECT_EQ(row.report.pos, report.pos) << row.what;
        EXPECT_EQ(row.report.size, report.size) << row.what;
    }
    CRect untouched(1, 1, 2, 2);
    // Zeros stand for the whole picture when the video size is known, as in the first row. Without
    // that size there is nothing to show, and the rectangle stays untouched.
    EXPECT_FALSE(CropForDisplay(Crop(0, 0, 0, 0, 0, 0), Sizes(0, 0, 0, 0), CSize(320, 180), &untouched, nullptr));
    EXPECT_EQ(CRect(1, 1, 2, 2), untouched);
}

TEST(EffectsGeometry, CropSizesAreCentredInStoredPixelsOrAskForAReset) {
    struct Row {
        int w, h;
        SVideoSizes sizes;
        // False means the size cannot be cropped: it is zero, larger than the video in at least
        // one direction, or the video size is unknown. A size equal to the video's is accepted and
        // gives zero margins.
        bool centred;
        // For 480x320 on a video of 1024x576 from a 720x576 source, the width becomes 480 * 720 /
        // 1024 = 337.5, cut to 337. The remaining 383 pixels split into 191 on the left and 192 on
        // the right.
        SCropEntry expected;
    } rows[] = {
        {320, 240, Sizes(640, 480, 640, 480), true, Crop(160, 120, 160, 120, 320, 240)},
        {480, 320, Sizes(640, 480, 640, 480), true, Crop(80, 80, 80, 80, 480, 320)},
        {640, 480, Sizes(854, 480, 854, 480), true, Crop(107, 0, 107, 0, 640, 480)},
        {480, 320, Sizes(4096, 2160, 4096, 2160), true, Crop(1808, 920, 1808, 920, 480, 320)},
        {220, 176, Sizes(1280, 720, 1280, 720), true, Crop(530, 272, 530, 272, 220, 176)},
        // An odd difference leaves the extra pixel on the right or at the bottom.
        {220, 175, Sizes(853, 480, 853, 480), true, Crop(316, 152, 317, 153, 220, 175)},
        {640, 480, Sizes(640, 480, 640, 480), true, Crop(0, 0, 0, 0, 640, 480)},
        // Picked in the player's pixels, stored in the source's.
        {480, 320, Sizes(1024, 576, 720, 576), true, Crop(191, 128, 192, 128, 337, 320)},
        {512, 288, Sizes(1024, 576, 720, 576), true, Crop(180, 144, 180, 144, 360, 288)},
        {800, 600, Sizes(640, 480, 640, 480), false, Crop(1, 2, 3, 4, 5, 6)},
        {0, 480, Sizes(640, 480, 640, 480), false, Crop(1, 2, 3, 4, 5, 6)},
        {641, 480, Sizes(640, 480, 640, 480), false, Crop(1, 2, 3, 4, 5, 6)},
        {640, 481, Sizes(640, 480, 640, 480), false, Crop(1, 2, 3, 4, 5, 6)},
        {0, 0, Sizes(640, 480, 640, 480), false, Crop(1, 2, 3, 4, 5, 6)},
        {320, 240, Sizes(0, 0, 0, 0), false, Crop(1, 2, 3, 4, 5, 6)},
    };
    for (const Row& row : rows) {
        // The refused rows expect these same values back, so a partial write before the refusal
        // would be caught.
        SCropEntry entry = Crop(1, 2, 3, 4, 5, 6);
        EXPECT_EQ(row.centred, CentredCrop(row.w, row.h, row.sizes, &entry)) << row.w << "x" << row.h;
        EXPECT_TRUE(SameCrop(row.expected, entry)) << row.w << "x" << row.h;
        if (!row.centred) continue;
        // The panel shows the size picked.
        SCropReport report;
        // The reported size has to come from the stored entry, not from layer pixels. On the
        // 4096-wide video, 480 is about 53 pixels of this layer, and scaling 53 back would give
        // 484.
        ASSERT_TRUE(CropForDisplay(entry, row.sizes, CSize(448, 252), nullptr, &report));
        EXPECT_EQ(CSize(row.w, row.h), report.size) << row.w << "x" << row.h;
    }
}

TEST(EffectsGeometry, ACropCropsNothingWhenItReadsAsTheWholePicture) {
    const SVideoSizes hd = Sizes(1280, 720, 1280, 720);
    struct Row {
        const char* what;
        SCropEntry stored;
        SVideoSizes sizes;
        // True takes either six zeros, whatever the video size, or a size equal to the source
        // picture. That comparison needs known sizes, so 1280x720 with unknown sizes counts as a
        // real crop. Margins without a size count as one too.
        bool nothing;
    } rows[] = {
        {"zeros: a new entry", Crop(0, 0, 0, 0, 0, 0), hd, true},
        {"zeros before the video size is known", Crop(0, 0, 0, 0, 0, 0), Sizes(0, 0, 0, 0), true},
        {"the whole picture by its size", Crop(0, 0, 0, 0, 1280, 720), hd, true},
        {"the whole source of a scaled output", Crop(0, 0, 0, 0, 720, 576), Sizes(1024, 576, 720, 576), true},
        {"a size from the corner", Crop(0, 0, 0, 0, 640, 360), hd, false},
        {"margins only", Crop(128, 72, 128, 72, 0, 0), hd, false},
        {"margins and size", Crop(128, 72, 128, 72, 1024, 576), hd, false},
        {"beyond the picture", Crop(1500, 800, 0, 0, 400, 300), hd, false},
        {"a size before the video size is known", Crop(0, 0, 0, 0, 1280, 720), Sizes(0, 0, 0, 0), false},
    };
    for (const Row& row : rows) EXPECT_EQ(row.nothing, CropsNothing(row.stored, row.sizes)) << row.what;
}

TEST(EffectsGeometry, WatermarkPositionsInPercent) {
    int horz = -1, vert = -1;
    ASSERT_TRUE(WatermarkPercent(CPoint(80, 45), CSize(320, 180), &horz, &vert));
    EXPECT_EQ(25, horz);
    EXPECT_EQ(25, vert);
    // The percent is turned into a pixel for each axis by itself: 25% of 320 is 80 and 50% of 180
    // is 90.
    EXPECT_EQ(CPoint(80, 90), WatermarkOrigin(25, 50, CSize(320, 180)));
    // A place is shown at the smallest pixel that reads back as it.
    ASSERT_TRUE(WatermarkPercent(CPoint(100, 99), CSize(333, 250), &horz, &vert));
    EXPECT_EQ(30, horz);
    EXPECT_EQ(39, vert);
    EXPECT_EQ(CPoint(100, 98), WatermarkOrigin(30, 39, CSize(333, 250)));
    EXPECT_EQ(CPoint(269, 51), WatermarkOrigin(60, 20, CSize(448, 252)));
    // Reset so that a refused call which still wrote its output would be noticed.
    horz = vert = -1;
    EXPECT_FALSE(WatermarkPercent(CPoint(10, 10), CSize(0, 180), &horz, &vert));
    EXPECT_FALSE(WatermarkPercent(CPoint(10, 10), CSize(320, 0), &horz, &vert));
    EXPECT_EQ(-1, horz);
    // A place of 0 is stored as 1, while 50 passes through unchanged.
    EXPECT_EQ(1, StoredPercent(0));
    EXPECT_EQ(50, StoredPercent(50));
}

TEST(EffectsGeometry, EveryWatermarkPlaceReadsBackAsItWasStored) {
    // The pictures 1280x720, 640x480, 854x480 and 4096x2160 videos are shown at
    // in the default skin, and an odd one.
    for (const CSize layer : {CSize(448, 252), CSize(341, 256), CSize(448, 251), CSize(448, 236), CSize(333, 250)}) {
        // Both ends are included, so the origin for 100% lies on the layer's far edge and must
        // still read as 100.
        for (int percent = 0; percent <= 100; ++percent) {
            const CPoint origin = WatermarkOrigin(percent, percent, layer);
            int horz = -1, vert = -1;
            ASSERT_TRUE(WatermarkPercent(origin, layer, &horz, &vert));
            EXPECT_EQ(percent, horz) << percent << "% across " << layer.cx;
            EXPECT_EQ(percent, vert) << percent << "% down " << layer.cy;
            // And it is the smallest such pixel.
            if (percent > 0) {
                // For 60% across 448 the origin is 269; pixel 268 is 59.8% and must read as 59. An
                // origin placed one pixel too far would fail here, though it might still read back
                // correctly.
                ASSERT_TRUE(WatermarkPercent(CPoint(origin.x - 1, origin.y - 1), layer, &horz, &vert));
                EXPECT_LT(horz, percent);
                EXPECT_LT(vert, percent);
            }
        }
    }
}

TEST(EffectsGeometry, SubtitleLineInPercentOfTheLayerHeight) {
    EXPECT_EQ(75, SubtitlePercent(135, 180));
    EXPECT_EQ(135, SubtitleLineY(75, 180));
    // The subtitle line truncates in both directions, unlike the watermark: 33% of 250 is 82.5 and
    // gives 82, which reads back as 32.8, cut to 32.
    EXPECT_EQ(82, SubtitleLineY(33, 250));
    EXPECT_EQ(32, SubtitlePercent(82, 250));  // the round trip drifts
    // A layer without height gives 0 instead of a division by zero.
    EXPECT_EQ(0, SubtitlePercent(50, 0));
    // The line for 75% of 180 is at y 135. One pixel to either side still counts as on it; two
    // pixels below does not.
    EXPECT_TRUE(NearSubtitleLine(134, 75, 180));
    EXPECT_TRUE(NearSubtitleLine(136, 75, 180));
    EXPECT_FALSE(NearSubtitleLine(137, 75, 180));
}

TEST(EffectsGeometry, CropTrackerFollowsTheBoundsAndTheirShape) {
    const CRect bounds(0, 0, 320, 180);
    const float aspect = 320.0f / 180.0f;
    struct Row {
        const char* what;
        // The numbers name what is dragged: 0 is the top-left corner, 2 the bottom-right corner, 5
        // the right edge, 6 the bottom edge, 7 the left edge and 8 the whole rectangle.
        int handle;
        bool keepAspect;
        CRect proposed;
        // An edge drag sets the other dimension around its centre: height 120 needs a width of
        // 213, and half of it, cut to 106, on each side of 160 gives 54 to 266. A corner drag
        // keeps the opposite corner: width 220 needs 123 rows, so the bottom is 45 + 123 = 168.
        // Clamping comes before the shape is restored, so the result may leave the bounds again,
        // as at -26.
        CRect expected;
    } rows[] = {
        {"bottom edge", 6, true, CRect(80, 45, 240, 165), CRect(54, 45, 266, 165)},
        {"bottom edge from the corner, not clamped again", 6, true, CRect(0, 0, 160, 120), CRect(-26, 0, 186, 120)},
        {"right edge", 5, true, CRect(80, 45, 280, 135), CRect(80, 34, 280, 146)},
        {"corner, too wide: the height follows", 2, true, CRect(80, 45, 300, 135), CRect(80, 45, 300, 168)},
        {"corner, too tall: the width follows", 2, true, CRect(80, 45, 200, 170), CRect(80, 45, 302, 170)},
        {"top-left corner moves its own edges", 0, true, CRect(40, 45, 240, 135), CRect(40, 23, 240, 135)},
        {"corner at the shape", 2, true, CRect(80, 45, 240, 135), CRect(80, 45, 240, 135)},
        {"corner just wider than the shape", 2, true, CRect(80, 45, 241, 135), CRect(80, 45, 241, 135)},
        {"left edge clamped first", 7, true, CRect(-10, 45, 240, 135), CRect(0, 23, 240, 157)},
        {"clamping only without keep-aspect", 2, false, CRect(-10, -5, 330, 200), CRect(0, 0, 320, 180)},
        {"a move is left alone", 8, true, CRect(180, 45, 340, 135), CRect(180, 45, 340, 135)},
        {"corner of a flat rectangle: clamping only", 2, true, CRect(80, 45, 400, 45), CRect(80, 45, 320, 45)},
    };
    for (const Row& row : rows) {
        CRect r = row.proposed;
        AdjustCropRect(row.handle, &r, bounds, aspect, row.keepAspect);
        EXPECT_EQ(row.expected, r) << row.what;
    }
    CRect unchanged(-10, -5, 330, 200);
    // With empty bounds and no shape the rectangle stays as proposed, even with keep-aspect on.
    AdjustCropRect(2, &unchanged, CRect(), 0.0f, true);
    EXPECT_EQ(CRect(-10, -5, 330, 200), unchanged);
}

TEST(EffectsGeometry, TrackedRectanglesAreShiftedIntoTheBounds) {
    const CRect bounds(0, 0, 320, 180);
    struct Row {
        // The size is kept and the position changes: 180 to 340 moves left by 20. That rectangle
        // and the one from -26 to 186 are results AdjustCropRect leaves outside the bounds, so
        // this is the step that brings them in.
        CRect proposed, expected;
    } rows[] = {
        {CRect(180, 45, 340, 135), CRect(160, 45, 320, 135)}, {CRect(-20, -10, 140, 80), CRect(0, 0, 160, 90)},
        {CRect(-26, 0, 186, 120), CRect(0, 0, 212, 120)},     {CRect(10, 100, 50, 200), CRect(10, 80, 50, 180)},
        {CRect(10, 10, 50, 50), CRect(10, 10, 50, 50)},
    };
    for (const Row& row : rows) {
        CRect r = row.proposed;
        KeepRectInside(&r, bounds);
        EXPECT_EQ(row.expected, r);
    }
    CRect r(-5, -5, 5, 5);
    // Empty bounds mean no shift; the rectangle is not pulled to (0, 0).
    KeepRectInside(&r, CRect());
    EXPECT_EQ(CRect(-5, -5, 5, 5), r);
}

TEST(EffectsGeometry, DimPatternGreysOnePixelInFour) {
    EXPECT_TRUE(IsDimPixel(0, 0));
    EXPECT_FALSE(IsDimPixel(1, 0));
    EXPECT_FALSE(IsDimPixel(0, 2));
    EXPECT_TRUE(IsDimPixel(1, 2));
    // Odd rows stay clear, and the grey pixel moves by one column between rows 0 and 2, which
    // staggers the pattern.
    EXPECT_FALSE(IsDimPixel(0, 1));
    int grey = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) grey += IsDimPixel(x, y) ? 1 : 0;
    }
    // One in four of 8 * 8 = 64 pixels is 16. The count checks the density over the whole block,
    // beyond the few positions tested above.
    EXPECT_EQ(16, grey);
}

}  // namespace
