/*
 * Checks rectangle arithmetic and the unpacking of a mouse position from a message parameter.
 */
#include <gtest/gtest.h>

#include "framework/Geometry.h"

namespace {

TEST(CRect, SizesAndPointTests) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right and bottom edges are outside
    EXPECT_EQ(CPoint(60, 45), r.CenterPoint());
    r.OffsetRect(-10, -20);
    EXPECT_EQ(CRect(0, 0, 100, 50), r);
    // Each amount comes off both opposite sides, so the width shrinks by 2 and the height by 4.
    r.DeflateRect(1, 2);
    EXPECT_EQ(CRect(1, 2, 99, 48), r);
    CRect i;
    EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 5, 5), CRect(6, 6, 9, 9)));
    EXPECT_TRUE(i.IsRectEmpty());
    CRect n(5, 5, 1, 1);
    n.NormalizeRect();
    EXPECT_EQ(CRect(1, 1, 5, 5), n);
}

TEST(CPoint, FromMouseMessageKeepsNegativeCoordinates) {
    // The low word holds 0xFFFB; read without its sign, x would be 65531.
    CPoint p(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-5), 7)));
    EXPECT_EQ(-5, p.x);
    EXPECT_EQ(7, p.y);
}

}  // namespace
