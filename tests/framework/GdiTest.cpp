// The framework's GDI wrappers: scoped selections really put back what was
// selected before, ownership moves with the wrapper, off-screen painting lands
// in place, and images decode to 32 bits.
#include <memory>

#include <gtest/gtest.h>

#include "framework/BufferedPaint.h"
#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "tests/support/SkinTestUtil.h"

namespace {

TEST(CSelectObject, RestoresThePreviousObjectOfEachKind) {
    CMemDC dc(nullptr);
    // A new memory DC already has default objects selected. They are noted here because the
    // outermost restore must bring back exactly these.
    HGDIOBJ stockBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN);
    CBitmap first, second;
    ASSERT_TRUE(first.CreateDIB32(2, 2));
    ASSERT_TRUE(second.CreateDIB32(2, 2));
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    {
        CSelectObject outer(dc, first);
        EXPECT_EQ(first.GetSafeHandle(), GetCurrentObject(dc, OBJ_BITMAP));
        {
            // This selection remembers first, not the stock bitmap, so the nested scopes have to
            // unwind in reverse order. The pen is a different kind of object and is restored
            // independently of the bitmaps.
            CSelectObject inner(dc, second);
            CSelectObject penSel(dc, pen);
            EXPECT_EQ(second.GetSafeHandle(), GetCurrentObject(dc, OBJ_BITMAP));
            EXPECT_EQ(pen.GetSafeHandle(), GetCurrentObject(dc, OBJ_PEN));
        }
        EXPECT_EQ(first.GetSafeHandle(), GetCurrentObject(dc, OBJ_BITMAP));
        EXPECT_EQ(stockPen, GetCurrentObject(dc, OBJ_PEN));
    }
    EXPECT_EQ(stockBitmap, GetCurrentObject(dc, OBJ_BITMAP));
    // Deselected objects can be deleted: a selected one could not.
    EXPECT_TRUE(first.DeleteObject());
    // DeleteObject would fail on a bitmap still held by the DC, so success confirms the restore a
    // second time.
    EXPECT_TRUE(second.DeleteObject());
}

// With a null object there is no previous object to remember, so the destructor must leave the DC
// as it is.
TEST(CSelectObject, NullObjectSelectsAndRestoresNothing) {
    CMemDC dc(nullptr);
    HGDIOBJ before = GetCurrentObject(dc, OBJ_BITMAP);
    {
        CSelectObject sel(dc, nullptr);
        EXPECT_FALSE(sel.Selected());
    }
    EXPECT_EQ(before, GetCurrentObject(dc, OBJ_BITMAP));
}

// Text colour is a DC attribute and not a selected object, so it takes a saved DC state to bring
// it back.
TEST(CSaveDC, RestoresTheDeviceContextState) {
    CMemDC dc(nullptr);
    SetTextColor(dc, RGB(1, 1, 1));
    {
        CSaveDC saved(dc);
        SetTextColor(dc, RGB(9, 9, 9));
    }
    EXPECT_EQ(RGB(1, 1, 1), GetTextColor(dc));
}

// A 60 x 60 target filled with 9, 9, 9 and 100, 100, 100 as its background colour.
class BufferedPaintTest : public testing::Test {
protected:
    void SetUp() override {
        void* bits = nullptr;
        ASSERT_TRUE(target.CreateDIB32(60, 60, &bits));
        select = std::make_unique<CSelectObject>(dc, target);
        dc.FillSolidRect(0, 0, 60, 60, RGB(9, 9, 9));
        SetBkColor(dc, RGB(100, 100, 100));
    }
    void TearDown() override { select.reset(); }
    CBitmap target;
    CMemDC dc;
    std::unique_ptr<CSelectObject> select;
};

TEST_F(BufferedPaintTest, DrawsInPlaceAndLeavesTheRestAlone) {
    const CRect area(10, 10, 50, 50);
    {
        CBufferedPaint buffer(dc, area);
        EXPECT_TRUE(buffer.IsOffScreen());
        buffer.DC()->FillSolidRect(CRect(20, 20, 30, 30), RGB(200, 0, 0));  // in the target's coordinates
        EXPECT_EQ(RGB(9, 9, 9), GetPixel(dc, 25, 25)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(RGB(200, 0, 0), GetPixel(dc, 25, 25));
    EXPECT_EQ(RGB(100, 100, 100), GetPixel(dc, 12, 12)) << "filled with the target's background";
    EXPECT_EQ(RGB(9, 9, 9), GetPixel(dc, 5, 5)) << "outside the area";
    EXPECT_EQ(RGB(9, 9, 9), GetPixel(dc, 55, 30));
}

TEST_F(BufferedPaintTest, AKeptSurfaceServesWhileTheAreaFits) {
    CBitmap surface;
    { CBufferedPaint buffer(dc, CRect(0, 0, 40, 40), surface); }
    const HGDIOBJ first = surface.GetSafeHandle();
    ASSERT_NE(nullptr, first);
    {
        CBufferedPaint buffer(dc, CRect(30, 30, 50, 50), surface);
        buffer.DC()->FillSolidRect(CRect(35, 35, 40, 40), RGB(0, 200, 0));
    }
    EXPECT_EQ(first, surface.GetSafeHandle()) << "a smaller area takes the same picture";
    EXPECT_EQ(RGB(0, 200, 0), GetPixel(dc, 37, 37));
    EXPECT_EQ(RGB(100, 100, 100), GetPixel(dc, 45, 45)) << "what an earlier paint left is filled over";
    { CBufferedPaint buffer(dc, CRect(0, 0, 60, 41), surface); }
    BITMAP made = {};
    ASSERT_TRUE(GetObjectW(surface, sizeof(made), &made));
    EXPECT_EQ(60, made.bmWidth) << "a wider area makes it again";
    EXPECT_EQ(41, made.bmHeight);
}

TEST_F(BufferedPaintTest, WithoutAnOffScreenPictureItPaintsOnTheTarget) {
    const CRect huge(0, 0, 60000, 60000);  // no bitmap of that size can be made
    {
        CBufferedPaint buffer(dc, huge);
        EXPECT_FALSE(buffer.IsOffScreen());
        EXPECT_EQ(RGB(100, 100, 100), GetPixel(dc, 5, 5)) << "the target is filled at once";
        buffer.DC()->FillSolidRect(CRect(20, 20, 30, 30), RGB(200, 0, 0));
    }
    EXPECT_EQ(RGB(200, 0, 0), GetPixel(dc, 25, 25));
    EXPECT_EQ(RGB(100, 100, 100), GetPixel(dc, 40, 40));
}

TEST(CGdiObject, OwnershipMovesAndDetachHandsBack) {
    CBrush brush(RGB(1, 2, 3));
    HGDIOBJ handle = brush.GetSafeHandle();
    ASSERT_NE(nullptr, handle);
    CBrush moved(std::move(brush));
    // The source must give up its handle, or both destructors would delete the same brush.
    EXPECT_TRUE(brush.IsNull());
    EXPECT_EQ(handle, moved.GetSafeHandle());
    HGDIOBJ detached = moved.Detach();
    EXPECT_TRUE(moved.IsNull());
    // A handle that still has a type is alive, so Detach gave it away without deleting it. Whoever
    // detaches must delete it or attach it elsewhere.
    EXPECT_EQ(OBJ_BRUSH, static_cast<int>(GetObjectType(detached)));
    CBrush again;
    again.Attach(detached);
    again.DeleteObject();
    // GetObjectType returns 0 for a handle that is no longer valid, which shows that Attach took
    // ownership and DeleteObject used it.
    EXPECT_EQ(0, static_cast<int>(GetObjectType(detached)));
}

TEST(CFont, KeepsItsLogFont) {
    LOGFONTW in = {};
    in.lfHeight = -13;
    in.lfWeight = FW_BOLD;
    wcscpy(in.lfFaceName, L"Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&in));
    LOGFONTW out = {};
    ASSERT_TRUE(font.GetLogFont(&out));
    EXPECT_EQ(-13, out.lfHeight);
    EXPECT_EQ(FW_BOLD, out.lfWeight);
}

TEST(CImage, DecodesAGeneratedBitmapTo32Bits) {
    CImage image;
    ASSERT_TRUE(image.Load(testing_support::BinFolder() + L"testskins\\managers\\ImageList.bmp"));
    EXPECT_EQ(64, image.GetWidth());
    EXPECT_EQ(16, image.GetHeight());
    // Detach passes the decoded bitmap to the wrapper, which is now the one to delete it; image is
    // left null.
    CBitmap bitmap(image.Detach());
    EXPECT_TRUE(image.IsNull());
    BITMAP info = {};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(32, info.bmBitsPixel);
    CMemDC dc(nullptr);
    // Declared last so that it is destroyed first: the bitmap is out of the DC before its wrapper
    // deletes it.
    CSelectObject sel(dc, bitmap);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(0, 0));     // the red piece, top-left
    // Row 15 is the last of 16. Together with the pixel above, it would expose an image decoded
    // upside down.
    EXPECT_EQ(RGB(255, 0, 255), dc.GetPixel(0, 15));  // the sheet's background
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(14 + 4, 4));
}

// Unreadable content, a missing file and an empty path each make Load return false, and the image
// stays null.
TEST(CImage, RejectsMissingAndGarbageFiles) {
    skintest::TempFolder temp;
    CString garbage = temp.Path(L"bad.png");
    ASSERT_TRUE(skintest::WriteFile(garbage, "not an image at all"));
    CImage image;
    EXPECT_FALSE(image.Load(garbage));
    EXPECT_FALSE(image.Load(temp.Path(L"missing.bmp")));
    EXPECT_FALSE(image.Load(L""));
    EXPECT_TRUE(image.IsNull());
}

}  // namespace
