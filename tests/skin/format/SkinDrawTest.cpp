// The drawing helpers, checked by reading pixels back from 32-bit memory bitmaps.
#include <gtest/gtest.h>

#include "framework/DC.h"
#include "skin/format/SkinDraw.h"
#include "tests/support/SkinTestUtil.h"

using skintest::Dib;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
// The tolerance is a colour too: 0x10, or 16, for each of the three channels.
const COLORREF kWhite = RGB(255, 255, 255), kTolerance = 0x101010;

// The region is made of the pixels that are not key. A pixel counts as key when every channel lies
// between the key's value and that value plus the tolerance, capped at 255.
TEST(CreateRgnFromBitmap, LeavesOutKeyColourWithOneSidedTolerance) {
    Dib dib(8, 4, kWhite);
    dib.Set(1, 0, kBlue);                 // opaque
    dib.Set(2, 1, RGB(240, 240, 240));    // below the key: opaque
    dib.Set(3, 2, RGB(250, 250, 250));    // within key + tolerance of 250,250,250
    CRgn rgn(CreateRgnFromBitmap(dib.Handle(), RGB(250, 250, 250), kTolerance));
    ASSERT_FALSE(rgn.IsNull());
    EXPECT_TRUE(rgn.PtInRegion(1, 0));
    EXPECT_TRUE(rgn.PtInRegion(2, 1));
    EXPECT_FALSE(rgn.PtInRegion(3, 2));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));   // pure white is within 250..255
    CRect box;
    rgn.GetRgnBox(&box);
    // The opaque pixels are (1,0) and (2,1). Right and bottom are exclusive, so the box ends at 3
    // and 2.
    EXPECT_EQ(CRect(1, 0, 3, 2), box);
}

// Red can only be 255, as there is no room above it, while green and blue may be 0 to 16. A
// tolerance that worked both ways would also take in 239, which is 255 - 16.
TEST(CreateRgnFromBitmap, RedKeyAllowsOnlyUpwardTolerance) {
    Dib dib(4, 1, kRed);
    dib.Set(1, 0, RGB(255, 16, 16));  // transparent
    dib.Set(2, 0, RGB(255, 17, 0));   // opaque
    dib.Set(3, 0, RGB(239, 0, 0));    // opaque: the range does not reach below the key
    CRgn rgn(CreateRgnFromBitmap(dib.Handle(), kRed, kTolerance));
    ASSERT_FALSE(rgn.IsNull());
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(1, 0));
    EXPECT_TRUE(rgn.PtInRegion(2, 0));
    EXPECT_TRUE(rgn.PtInRegion(3, 0));
}

// A picture without opaque pixels gives a valid region that is empty, which callers can tell from
// the null returned when there is no bitmap.
TEST(CreateRgnFromBitmap, AllKeyGivesEmptyRegionAndNullGivesNull) {
    Dib dib(5, 5, kWhite);
    CRgn rgn(CreateRgnFromBitmap(dib.Handle(), kWhite, kTolerance));
    ASSERT_FALSE(rgn.IsNull());
    CRect box;
    EXPECT_EQ(NULLREGION, rgn.GetRgnBox(&box));
    EXPECT_EQ(nullptr, CreateRgnFromBitmap(nullptr, kWhite, kTolerance));
}

TEST(CreateRgnFromBitmap, ManyRunsAcrossSeveralBatchesFormOneRegion) {
    // A checkerboard: 60 x 100 / 2 = 3000 runs, more than one batch of 2000.
    Dib dib(60, 100, kWhite);
    // Blue goes where x + y is even, so no two blue pixels touch in a row and each is a run of its
    // own, 30 to a row. The 2000th run falls in row 66, and the check below covers rows on both
    // sides of it.
    for (int y = 0; y < 100; ++y)
        for (int x = (y & 1); x < 60; x += 2) dib.Set(x, y, kBlue);
    CRgn rgn(CreateRgnFromBitmap(dib.Handle(), kWhite, kTolerance));
    ASSERT_FALSE(rgn.IsNull());
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(((x + y) & 1) == 0, rgn.PtInRegion(x, y)) << x << "," << y;
}

TEST(CreateRgnFromBitmap, TopRowOfTheImageIsRowZeroOfTheRegion) {
    // A bottom-up device-dependent bitmap must come out the same way up.
    CClientDC screen(nullptr);
    CBitmap ddb;
    ASSERT_TRUE(ddb.CreateCompatibleBitmap(screen, 4, 4));
    {
        // The inner scope ends the selection before the bitmap is handed on: GDI lets a bitmap be
        // selected into one DC at a time, and GetDIBits wants it selected into none.
        CMemDC dc(screen);
        CSelectObject sel(dc, ddb);
        dc.FillSolidRect(0, 0, 4, 4, kWhite);
        dc.FillSolidRect(0, 0, 4, 1, kBlue);
    }
    CRgn rgn(CreateRgnFromBitmap(ddb, kWhite, kTolerance));
    EXPECT_TRUE(rgn.PtInRegion(2, 0));
    // Row 3 is checked as well, because in a flipped region the blue row would turn up there.
    EXPECT_FALSE(rgn.PtInRegion(2, 3));
}

TEST(TransparentBlit, LeavesExactKeyPixelsOfTheDestination) {
    Dib source(4, 4, kBlue);
    source.Set(1, 1, kRed);
    source.Set(2, 2, RGB(254, 0, 0));  // not exactly the key: drawn
    Dib target(8, 8, kGreen);
    CMemDC dc(nullptr);
    CSelectObject sel(dc, target.Handle());
    // Source pixel (x, y) lands on (x + 2, y + 3), so the key at (1,1) leaves (3,4) green and the
    // near-key at (2,2) is drawn at (4,5). Unlike the region, the blit has no tolerance. The
    // points (1,3) and (6,6) lie just outside the picture.
    TransparentBlit(dc, source.Handle(), kRed, 2, 3);
    EXPECT_EQ(kGreen, target.Get(1, 3));
    EXPECT_EQ(kBlue, target.Get(2, 3));
    EXPECT_EQ(kGreen, target.Get(3, 4));       // the key pixel
    EXPECT_EQ(RGB(254, 0, 0), target.Get(4, 5));
    EXPECT_EQ(kBlue, target.Get(5, 6));
    EXPECT_EQ(kGreen, target.Get(6, 6));
    // The source bitmap is given back unchanged.
    EXPECT_EQ(kRed, source.Get(1, 1));
    EXPECT_EQ(kBlue, source.Get(0, 0));
}

TEST(DrawMaskedBitmap, DrawsAndStretchesWithoutKeyPixels) {
    Dib source(4, 2, kBlue);
    source.Set(0, 0, kRed);
    // White is the value a mask is most likely to disturb, so a white pixel that is not the key
    // has to come through unchanged.
    source.Set(3, 1, kWhite);
    CMemDC sourceDC(nullptr);
    CSelectObject selSource(sourceDC, source.Handle());
    Dib target(10, 10, kGreen);
    CMemDC dc(nullptr);
    CSelectObject sel(dc, target.Handle());

    DrawMaskedBitmap(dc, 1, 1, 4, 2, sourceDC, 0, 0, 4, 2, kRed);
    EXPECT_EQ(kGreen, target.Get(1, 1));
    EXPECT_EQ(kBlue, target.Get(2, 1));
    EXPECT_EQ(kWhite, target.Get(4, 2));

    target.Fill(kGreen);
    // Each source pixel becomes a 2x2 block at (2x, 4 + 2y). The key at (0,0) leaves (0,4) to
    // (1,5) green, the white one at (3,1) fills (6,6) to (7,7), and row 8 is already past the
    // picture.
    DrawMaskedBitmap(dc, 0, 4, 8, 4, sourceDC, 0, 0, 4, 2, kRed);  // twice the size
    EXPECT_EQ(kGreen, target.Get(0, 4));
    EXPECT_EQ(kGreen, target.Get(1, 5));
    EXPECT_EQ(kBlue, target.Get(2, 4));
    EXPECT_EQ(kWhite, target.Get(7, 7));
    EXPECT_EQ(kGreen, target.Get(0, 8));
}

// The controls draw into buffers made compatible with the screen, and their
// pictures are cut from images loaded from files as screen-compatible bitmaps
// whose pixels carry an opaque alpha byte: the keys must hold there too.
class ColourKeyBlits : public ::testing::TestWithParam<COLORREF> {
protected:
    // A 6x6 picture of the key with a 2x2 block of ink at (2, 2), loaded from a
    // file as a skin's image list is, then cut against the screen.
    CBitmap Picture(COLORREF key) {
        Dib dib(6, 6, key);
        dib.Set(2, 2, kInk);
        dib.Set(3, 2, kInk);
        dib.Set(2, 3, kInk);
        dib.Set(3, 3, kInk);
        CString path = temp.Path(L"picture.bmp");
        // This helper returns a bitmap, and the ASSERT macros work only in functions returning
        // void, so its checks are EXPECTs and it carries on after a failure.
        EXPECT_TRUE(skintest::WriteBitmapFile(path, dib));
        CBitmap loaded;
        EXPECT_TRUE(LoadImageFile(path, &loaded, nullptr));
        CRect all(0, 0, 6, 6);
        CBitmap cut = CopyBitmapRect(screen, loaded, &all);
        EXPECT_FALSE(cut.IsNull());
        return cut;
    }
    // A green screen-compatible canvas selected into dc.
    void Canvas(CMemDC& dc, CBitmap& canvas) {
        // A failed ASSERT leaves this helper only, not the test that called it. The canvas is
        // passed in so that it outlives the selection made here.
        ASSERT_TRUE(canvas.CreateCompatibleBitmap(screen, 10, 10));
        ::SelectObject(dc, canvas);  // dc goes before canvas
        dc.FillSolidRect(0, 0, 10, 10, kGreen);
    }
    // Both tests draw the picture at (1,1), so its corners (0,0) and (5,5), which are key, fall on
    // (1,1) and (6,6), and the ink from (2,2) to (3,3) falls on (3,3) to (4,4).
    void ExpectDrawnOnGreen(CDC& dc, COLORREF key) {
        EXPECT_EQ(kGreen, dc.GetPixel(1, 1)) << std::hex << key;
        EXPECT_EQ(kInk, dc.GetPixel(3, 3)) << std::hex << key;
        EXPECT_EQ(kInk, dc.GetPixel(4, 4)) << std::hex << key;
        EXPECT_EQ(kGreen, dc.GetPixel(6, 6)) << std::hex << key;
    }

    // The ink must differ from the green canvas and from every key in the list below, or a wrong
    // result could look right.
    static constexpr COLORREF kInk = RGB(47, 111, 235);
    skintest::TempFolder temp;
    CClientDC screen{nullptr};
};

TEST_P(ColourKeyBlits, TransparentBlitLeavesTheBackground) {
    const COLORREF key = GetParam();
    CBitmap picture = Picture(key), canvas;
    // Declared after the canvas, so the DC is destroyed first and the canvas is no longer selected
    // when it is deleted.
    CMemDC dc(screen);
    Canvas(dc, canvas);
    TransparentBlit(dc, picture, key, 1, 1);
    ExpectDrawnOnGreen(dc, key);
}

TEST_P(ColourKeyBlits, DrawMaskedBitmapLeavesTheBackground) {
    const COLORREF key = GetParam();
    CBitmap picture = Picture(key), canvas;
    CMemDC dc(screen);
    Canvas(dc, canvas);
    CMemDC source(screen);
    // DrawMaskedBitmap takes a source DC where TransparentBlit takes a bitmap, so the picture has
    // to be selected first. The selection and the DCs go before the bitmaps, in reverse order of
    // declaration.
    CSelectObject selSource(source, picture);
    DrawMaskedBitmap(dc, 1, 1, 6, 6, source, 0, 0, 6, 6, key);
    ExpectDrawnOnGreen(dc, key);
}

// The keys of the default skin: slider thumbs, progress thumbs, button regions
// and window masks.
INSTANTIATE_TEST_SUITE_P(SkinKeys, ColourKeyBlits,
                         ::testing::Values(kBlue, RGB(0, 0, 0), kRed, kWhite));

TEST(CopyBitmapRect, CopiesARectangleOrTheWhole) {
    Dib source(6, 4, kBlue);
    source.Set(2, 1, kRed);
    CClientDC screen(nullptr);
    // The rectangle is 5 - 2 = 3 wide and 3 - 1 = 2 high, and its corner (2,1) becomes (0,0) of
    // the copy. A null rectangle means the whole bitmap.
    CRect part(2, 1, 5, 3);
    CBitmap piece = CopyBitmapRect(screen, source.Handle(), &part);
    ASSERT_FALSE(piece.IsNull());
    EXPECT_EQ(CSize(3, 2), piece.GetSize());
    CMemDC dc(screen);
    {
        CSelectObject sel(dc, piece);
        EXPECT_EQ(kRed, dc.GetPixel(0, 0));
        EXPECT_EQ(kBlue, dc.GetPixel(1, 0));
    }
    CBitmap whole = CopyBitmapRect(screen, source.Handle(), nullptr);
    ASSERT_FALSE(whole.IsNull());
    EXPECT_EQ(CSize(6, 4), whole.GetSize());
    {
        CSelectObject sel(dc, whole);
        EXPECT_EQ(kRed, dc.GetPixel(2, 1));
    }
    // Without a DC or a source the result is a null bitmap, so callers have to test for it.
    EXPECT_TRUE(CopyBitmapRect(nullptr, source.Handle(), nullptr).IsNull());
    EXPECT_TRUE(CopyBitmapRect(screen, nullptr, nullptr).IsNull());
}

TEST(DrawBitmap, StretchesOrCopiesTheTopLeft) {
    Dib source(2, 2, kBlue);
    source.Set(1, 1, kRed);
    Dib target(8, 8, kGreen);
    CMemDC dc(nullptr);
    CSelectObject sel(dc, target.Handle());
    CRect into(0, 0, 4, 4);
    // With TRUE the 2x2 picture fills the 4x4 rectangle, so the red pixel at (1,1) covers (2,2) to
    // (3,3).
    ASSERT_TRUE(DrawBitmap(dc, source.Handle(), &into, TRUE));
    EXPECT_EQ(kBlue, target.Get(1, 1));
    EXPECT_EQ(kRed, target.Get(3, 3));
    target.Fill(kGreen);
    CRect one(5, 5, 6, 6);
    // With FALSE the rectangle limits what is copied. It is one pixel in size, so only the
    // source's (0,0) arrives, and (6,6), where red would land in a full copy, stays green.
    ASSERT_TRUE(DrawBitmap(dc, source.Handle(), &one, FALSE));
    EXPECT_EQ(kBlue, target.Get(5, 5));
    EXPECT_EQ(kGreen, target.Get(6, 6));
    EXPECT_FALSE(DrawBitmap(dc, nullptr, &one, FALSE));
    EXPECT_FALSE(DrawBitmap(dc, source.Handle(), nullptr, FALSE));
    EXPECT_FALSE(DrawBitmap(nullptr, source.Handle(), &one, FALSE));
    // The DC's stretch mode is given back.
    EXPECT_NE(0, GetStretchBltMode(dc));
}

TEST(GetOSVersionCode, MapsPlatformsAndVersions) {
    // Versions without a code of their own share one per platform: NT 3.51, 5.2 and 10.0 all give
    // 5, and 5.10 on the older Windows platform gives 2 although its minor number matches that of
    // 4.10.
    const struct { DWORD platform, major, minor; int code; } cases[] = {
        {VER_PLATFORM_WIN32s, 3, 1, 1},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 2}, {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 3},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 4}, {VER_PLATFORM_WIN32_WINDOWS, 5, 10, 2},
        {VER_PLATFORM_WIN32_NT, 3, 51, 5}, {VER_PLATFORM_WIN32_NT, 4, 0, 6},
        {VER_PLATFORM_WIN32_NT, 5, 0, 7}, {VER_PLATFORM_WIN32_NT, 5, 1, 8},
        {VER_PLATFORM_WIN32_NT, 5, 2, 5}, {VER_PLATFORM_WIN32_NT, 6, 0, 9},
        {VER_PLATFORM_WIN32_NT, 6, 3, 9}, {VER_PLATFORM_WIN32_NT, 10, 0, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, OSVersionCodeFor(c.platform, c.major, c.minor)) << c.major << "." << c.minor;
    // The answer depends on the machine running the test, so only the range of the NT codes, 5 to
    // 9, can be checked.
    int code = GetOSVersionCode();
    EXPECT_GE(code, 5);
    EXPECT_LE(code, 9);
}

TEST(CachedMetrics, AreReadAtLoad) {
    // The globals hold values taken once, so they match the live metrics only while the system's
    // settings stay as they were when the program was loaded.
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUSIZE), g_cyMenuSize);
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUSIZE), g_cxMenuSize);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), g_cxBorder);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), g_cyBorder);
}

}  // namespace
