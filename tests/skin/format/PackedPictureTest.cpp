// Packed pictures: what is unpacked is every pixel packed, alpha byte
// included, whatever the picture's runs and stretches; flat pictures pack into
// a small part of their bytes; only 32-bit DIB sections are packed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/DC.h"
#include "skin/format/PackedPicture.h"

namespace {

// A top-down 32-bit DIB section with the given pixels, row by row.
CBitmap PictureOf(int width, int height, const std::function<uint32_t(int x, int y)>& pixel) {
    CBitmap picture;
    void* bits = nullptr;
    if (!picture.CreateDIB32(width, height, &bits)) return picture;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[y * width + x] = pixel(x, y);
    return picture;
}

std::vector<uint32_t> PixelsOf(HBITMAP picture) {
    DIBSECTION section = {};
    GetObjectW(picture, sizeof(section), &section);
    const size_t count = static_cast<size_t>(section.dsBm.bmWidth) * static_cast<size_t>(section.dsBm.bmHeight);
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(section.dsBm.bmBits);
    return pixels ? std::vector<uint32_t>(pixels, pixels + count) : std::vector<uint32_t>();
}

TEST(PackedPicture, UnpacksEveryPixelItPacked) {
    struct SCase {
        const char* what;
        int width, height;
        std::function<uint32_t(int, int)> pixel;
    } cases[] = {
        {"one pixel", 1, 1, [](int, int) { return 0x12345678u; }},
        {"one colour", 37, 11, [](int, int) { return 0xFF102030u; }},
        {"every pixel another", 23, 7, [](int x, int y) { return static_cast<uint32_t>(y * 1000 + x); }},
        {"pairs, too short to be runs", 20, 3, [](int x, int y) { return static_cast<uint32_t>((x / 2) + y * 64); }},
        {"runs of three", 21, 3, [](int x, int) { return static_cast<uint32_t>(x / 3); }},
        {"stretches between runs", 40, 5,
         [](int x, int y) { return x % 10 < 6 ? 0x00FFFFFFu : static_cast<uint32_t>(x * 7 + y); }},
        {"runs across rows", 5, 9, [](int x, int y) { return (y * 5 + x) / 7 % 2 ? 0x80808080u : 0u; }},
        {"alpha bytes alone differ", 16, 2, [](int x, int) { return (x % 4 < 2 ? 0x00u : 0xFFu) << 24 | 0x00ABCDEFu; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CBitmap picture = PictureOf(c.width, c.height, c.pixel);
        ASSERT_FALSE(picture.IsNull());
        CPackedPicture packed;
        ASSERT_TRUE(packed.Pack(picture));
        EXPECT_EQ(c.width, packed.Size().cx);
        EXPECT_EQ(c.height, packed.Size().cy);
        CBitmap unpacked = packed.Unpack();
        ASSERT_FALSE(unpacked.IsNull());
        EXPECT_EQ(PixelsOf(picture), PixelsOf(unpacked));
        // Nothing needs much more room than the picture itself.
        EXPECT_LE(packed.Bytes(), static_cast<size_t>(c.width) * c.height * 4 + 8 * c.height);
    }
}

TEST(PackedPicture, AFlatPicturePacksIntoASmallPartOfItself) {
    // A dialog's face: flat areas, a frame and a line of text-like noise.
    CBitmap picture = PictureOf(800, 500, [](int x, int y) -> uint32_t {
        if (x < 4 || y < 32 || x >= 796 || y >= 496) return 0x00203040u;
        if (y >= 400 && y < 412 && x >= 16 && x < 300) return static_cast<uint32_t>((x * 31 + y * 17) % 5) * 0x111111u;
        return 0x00F3F5F9u;
    });
    CPackedPicture packed;
    ASSERT_TRUE(packed.Pack(picture));
    EXPECT_LT(packed.Bytes(), 800u * 500u * 4u / 20u);
    EXPECT_EQ(PixelsOf(picture), PixelsOf(packed.Unpack()));
}

TEST(PackedPicture, OnlyA32BitDibSectionIsPacked) {
    CPackedPicture packed;
    EXPECT_FALSE(packed.Pack(nullptr));
    CClientDC screen(nullptr);
    CBitmap device;
    ASSERT_TRUE(device.CreateCompatibleBitmap(screen, 4, 4));
    EXPECT_FALSE(packed.Pack(device));
    EXPECT_TRUE(packed.IsEmpty());
    EXPECT_TRUE(packed.Unpack().IsNull());
    // A failed pack lets go of what was packed before.
    CBitmap picture = PictureOf(3, 3, [](int, int) { return 1u; });
    ASSERT_TRUE(packed.Pack(picture));
    EXPECT_FALSE(packed.Pack(device));
    EXPECT_TRUE(packed.IsEmpty());
}

}  // namespace
