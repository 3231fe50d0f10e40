// The process's decoded skin pictures behind LoadImageFile: one decode a file,
// copies of their own for every caller, a changed or another file decoded
// anew (also one replaced at the same size and time), the cap on what is kept,
// and nothing kept after FreeSkinImageCache.
#include <gtest/gtest.h>

#include <vector>

#include "framework/DC.h"
#include "framework/Image.h"
#include "skin/format/SkinDraw.h"
#include "tests/skin/format/FileTimes.h"
#include "tests/support/SkinTestUtil.h"
#include "tests/support/TestPaths.h"

using skintest::Dib;
using skintest::PixelOf;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

// A width x height picture of colour with one red pixel at (1, 0), as a file.
void WritePicture(const CString& path, int width, int height, COLORREF colour) {
    Dib dib(width, height, colour);
    dib.Set(1, 0, kRed);
    ASSERT_TRUE(skintest::WriteBitmapFile(path, dib));
}

// Every pixel of a 32-bit picture as GDI reads it, top row first.
std::vector<DWORD> PixelsOf(HBITMAP picture) {
    BITMAP info = {};
    if (!picture || !GetObjectW(picture, sizeof(info), &info)) return {};
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = info.bmWidth;
    request.bmiHeader.biHeight = -info.bmHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    CMemDC dc(nullptr);
    if (GetDIBits(dc, picture, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &request, DIB_RGB_COLORS) !=
        info.bmHeight)
        return {};
    return pixels;
}

// A width x height picture whose pixels all differ (it packs into no less than
// itself), as a file.
void WriteNoise(const CString& path, int width, int height) {
    Dib dib(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dib.Set(x, y, RGB(x * 8, y * 8, (x + y) % 2 ? 255 : 0));
    ASSERT_TRUE(skintest::WriteBitmapFile(path, dib));
}

class SkinImageCache : public ::testing::Test {
protected:
    void SetUp() override { FreeSkinImageCache(); }
    void TearDown() override { FreeSkinImageCache(); }
    skintest::TempFolder temp;
};

TEST_F(SkinImageCache, AFileIsDecodedOnceAndEveryCallerGetsACopyOfItsOwn) {
    const CString path = temp.Path(L"Main.bmp");
    WritePicture(path, 8, 4, kBlue);
    const int decodes = SkinImageDecodeCount();
    CBitmap first, second;
    SIZE size = {};
    ASSERT_TRUE(LoadImageFile(path, &first, &size));
    EXPECT_EQ(8, size.cx);
    EXPECT_EQ(4, size.cy);
    // The same file by another spelling of its path.
    CString other = path;
    other.MakeLower();
    ASSERT_TRUE(LoadImageFile(other, &second, nullptr));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount());
    EXPECT_EQ(1, SkinImageCacheCount());
    EXPECT_EQ(5u * 4u, SkinImageCacheBytes());  // packed: blue and red, then a run of 30 blue
    ASSERT_NE(static_cast<HBITMAP>(first), static_cast<HBITMAP>(second));
    EXPECT_EQ(kRed, PixelOf(second, 1, 0));
    EXPECT_EQ(kBlue, PixelOf(second, 7, 3));

    // Drawing on one copy changes neither the other nor what the next caller gets.
    {
        CMemDC dc(nullptr);
        CSelectObject sel(dc, first);
        dc.FillSolidRect(0, 0, 8, 4, kGreen);
    }
    CBitmap third;
    ASSERT_TRUE(LoadImageFile(path, &third, nullptr));
    EXPECT_EQ(kGreen, PixelOf(first, 1, 0));
    EXPECT_EQ(kRed, PixelOf(second, 1, 0));
    EXPECT_EQ(kRed, PixelOf(third, 1, 0));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount());
    // A copy outlives the kept picture.
    FreeSkinImageCache();
    EXPECT_EQ(0, SkinImageCacheCount());
    EXPECT_EQ(0u, SkinImageCacheBytes());
    EXPECT_EQ(kRed, PixelOf(third, 1, 0));
}

TEST_F(SkinImageCache, AChangedFileOrAnotherSkinsFileIsDecodedAnew) {
    const CString path = temp.Path(L"Main.bmp");
    WritePicture(path, 8, 4, kBlue);
    CBitmap picture;
    ASSERT_TRUE(LoadImageFile(path, &picture, nullptr));
    const int decodes = SkinImageDecodeCount();

    // Rewritten with the same size, only its time tells: the new pixels.
    const FILETIME written = skintest::WriteTimeOf(path);
    WritePicture(path, 8, 4, kGreen);
    skintest::SetWriteTime(path, skintest::SecondsAfter(written, 20));
    ASSERT_TRUE(LoadImageFile(path, &picture, nullptr));
    EXPECT_EQ(kGreen, PixelOf(picture, 7, 3));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount());

    // Another size, and another skin's file of the same name.
    WritePicture(path, 5, 3, kBlue);
    SIZE size = {};
    ASSERT_TRUE(LoadImageFile(path, &picture, &size));
    EXPECT_EQ(5, size.cx);
    EXPECT_EQ(kBlue, PixelOf(picture, 4, 2));
    CreateDirectoryW(temp.Path(L"other"), nullptr);
    const CString otherSkin = temp.Path(L"other\\Main.bmp");
    WritePicture(otherSkin, 6, 6, kGreen);
    ASSERT_TRUE(LoadImageFile(otherSkin, &picture, nullptr));
    EXPECT_EQ(kGreen, PixelOf(picture, 5, 5));
    EXPECT_EQ(decodes + 3, SkinImageDecodeCount());
    EXPECT_EQ(2, SkinImageCacheCount());

    // A file that went, or never was a picture: FALSE, the bitmap kept.
    const HBITMAP kept = picture;
    DeleteFileW(otherSkin);
    EXPECT_FALSE(LoadImageFile(otherSkin, &picture, nullptr));
    ASSERT_TRUE(skintest::WriteFile(temp.Path(L"broken.bmp"), "not a picture"));
    EXPECT_FALSE(LoadImageFile(temp.Path(L"broken.bmp"), &picture, nullptr));
    EXPECT_EQ(kept, static_cast<HBITMAP>(picture));
    EXPECT_FALSE(LoadImageFile(path, nullptr, nullptr));
}

// Every copy holds exactly the pixels a decode of the file gives (the alpha
// byte included), for the default skin's pictures of every kind.
TEST_F(SkinImageCache, ACopyHoldsThePixelsADecodeOfTheFileGives) {
    const CString folder = testing_support::BinFolder() + L"skins\\default\\";
    int which = 0;
    for (const wchar_t* name : {L"EffectsMain.bmp", L"EffectsMask.bmp", L"ImageList.bmp", L"ItemDelete.bmp",
                                L"ItemPlaceholder.bmp", L"RingChecks.bmp", L"ListBack.bmp"}) {
        SCOPED_TRACE(testing::Message() << "picture " << which++ << " of the list");
        CImage image;
        ASSERT_TRUE(image.Load(folder + name));
        CBitmap decoded;
        decoded.Attach(image.Detach());
        const std::vector<DWORD> expected = PixelsOf(decoded);
        ASSERT_FALSE(expected.empty());
        for (int load = 0; load < 2; ++load) {  // decoded into the cache, then from it
            CBitmap copy;
            ASSERT_TRUE(LoadImageFile(folder + name, &copy, nullptr));
            EXPECT_EQ(expected, PixelsOf(copy));
        }
    }
}

// A skin picture replaced by a copy that kept its source's time: pictures of one
// size have one file size, so neither size nor time tells; the pixels do.
TEST_F(SkinImageCache, AFileReplacedAtTheSameSizeAndTimeShowsItsNewPixels) {
    const CString path = temp.Path(L"Main.bmp");
    WritePicture(path, 8, 4, kBlue);
    const FILETIME written = skintest::WriteTimeOf(path);
    CBitmap picture;
    ASSERT_TRUE(LoadImageFile(path, &picture, nullptr));
    EXPECT_EQ(kBlue, PixelOf(picture, 7, 3));

    for (COLORREF colour : {kGreen, kBlue}) {
        WritePicture(path, 8, 4, colour);
        skintest::SetWriteTime(path, written);
        ASSERT_TRUE(LoadImageFile(path, &picture, nullptr));
        EXPECT_EQ(colour, PixelOf(picture, 7, 3));
        EXPECT_EQ(kRed, PixelOf(picture, 1, 0));
    }
    EXPECT_EQ(1, SkinImageCacheCount());
}

// The kept pictures stay within the cap, counted in packed bytes, the least
// recently used going first; a picture larger than the cap is handed out whole
// and not kept, and takes no other picture's place.
TEST_F(SkinImageCache, KeptPicturesStayWithinTheCap) {
    constexpr size_t kPicture = (1 + 8 * 4) * 4;  // one 8 x 4 picture of all different pixels, packed
    const size_t previousCap = SetSkinImageCacheCap(3 * kPicture);
    const CString a = temp.Path(L"A.bmp"), b = temp.Path(L"B.bmp"), c = temp.Path(L"C.bmp"),
                  d = temp.Path(L"D.bmp"), large = temp.Path(L"Large.bmp");
    for (const CString* path : {&a, &b, &c, &d}) WriteNoise(*path, 8, 4);
    WriteNoise(large, 16, 8);  // nearly four pictures' worth
    CBitmap picture;
    for (const CString* path : {&a, &b, &c}) ASSERT_TRUE(LoadImageFile(*path, &picture, nullptr));
    EXPECT_EQ(3, SkinImageCacheCount());
    EXPECT_EQ(3 * kPicture, SkinImageCacheBytes());

    ASSERT_TRUE(LoadImageFile(a, &picture, nullptr));  // a is used again, b is now the oldest
    ASSERT_TRUE(LoadImageFile(d, &picture, nullptr));
    EXPECT_EQ(3, SkinImageCacheCount());
    EXPECT_EQ(3 * kPicture, SkinImageCacheBytes());
    int decodes = SkinImageDecodeCount();
    for (const CString* kept : {&a, &c, &d}) ASSERT_TRUE(LoadImageFile(*kept, &picture, nullptr));
    EXPECT_EQ(decodes, SkinImageDecodeCount()) << "a, c and d were kept";
    ASSERT_TRUE(LoadImageFile(b, &picture, nullptr));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount()) << "b went";  // and now a goes: b, d and c are kept

    SIZE size = {};
    ASSERT_TRUE(LoadImageFile(large, &picture, &size));
    EXPECT_EQ(16, size.cx);
    EXPECT_EQ(RGB(15 * 8, 7 * 8, 0), PixelOf(picture, 15, 7));
    EXPECT_EQ(3, SkinImageCacheCount());
    EXPECT_EQ(3 * kPicture, SkinImageCacheBytes());
    decodes = SkinImageDecodeCount();
    ASSERT_TRUE(LoadImageFile(large, &picture, nullptr));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount()) << "the large picture was not kept";
    for (const CString* kept : {&b, &c, &d}) ASSERT_TRUE(LoadImageFile(*kept, &picture, nullptr));
    EXPECT_EQ(decodes + 1, SkinImageDecodeCount()) << "nor did it push out the others";

    // A lower cap lets the oldest go at once.
    SetSkinImageCacheCap(kPicture);
    EXPECT_EQ(1, SkinImageCacheCount());
    EXPECT_EQ(kPicture, SkinImageCacheBytes());
    SetSkinImageCacheCap(previousCap);
}

// The cut of a 32-bit DIB section is made from its pixels, and a rectangle
// leaving the picture falls back to the device's copy.
TEST(CopyDibRect, CopiesTheRectangleOfATopDownOrBottomUpPicture) {
    Dib topDown(6, 4, kBlue);
    topDown.Set(2, 1, kRed);
    const CRect part(2, 1, 5, 3);
    CBitmap piece = CopyDibRect(topDown.Handle(), &part);
    ASSERT_FALSE(piece.IsNull());
    EXPECT_EQ(CSize(3, 2), piece.GetSize());
    EXPECT_EQ(kRed, PixelOf(piece, 0, 0));
    EXPECT_EQ(kBlue, PixelOf(piece, 2, 1));

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 6;
    info.bmiHeader.biHeight = 4;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap bottomUp;
    bottomUp.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_FALSE(bottomUp.IsNull());
    {
        CMemDC dc(nullptr);
        CSelectObject sel(dc, bottomUp);
        dc.FillSolidRect(0, 0, 6, 4, kBlue);
        ::SetPixel(dc, 2, 1, kRed);
    }
    piece = CopyDibRect(bottomUp, &part);
    ASSERT_FALSE(piece.IsNull());
    EXPECT_EQ(kRed, PixelOf(piece, 0, 0));
    EXPECT_EQ(kBlue, PixelOf(piece, 0, 1));

    const CRect outside(4, 2, 8, 4);
    EXPECT_TRUE(CopyDibRect(topDown.Handle(), &outside).IsNull());
    CClientDC screen(nullptr);
    CBitmap fallback = CopyBitmapRect(screen, topDown.Handle(), &outside);
    ASSERT_FALSE(fallback.IsNull());
    EXPECT_EQ(CSize(4, 2), fallback.GetSize());
    CBitmap device;
    ASSERT_TRUE(device.CreateCompatibleBitmap(screen, 4, 4));
    EXPECT_TRUE(CopyDibRect(device, nullptr).IsNull());
}

// One reading of a picture cuts every rectangle as CopyDibRect copies it, from a
// top-down or a bottom-up picture; a rectangle leaving it gives nothing.
TEST(CDibRows, CutsWhatCopyDibRectCopies) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 9;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    for (int height : {-7, 7}) {  // top-down, bottom-up
        SCOPED_TRACE(height < 0 ? "top-down" : "bottom-up");
        info.bmiHeader.biHeight = height;
        void* bits = nullptr;
        CBitmap picture;
        picture.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        ASSERT_FALSE(picture.IsNull());
        for (int i = 0; i < 9 * 7; ++i) static_cast<DWORD*>(bits)[i] = 0x01000000u * (i % 3) + 0x010101u * i;
        const CDibRows rows(picture);
        for (const RECT& rect : {RECT{0, 0, 9, 7}, RECT{2, 1, 5, 3}, RECT{0, 6, 9, 7}, RECT{8, 0, 9, 7},
                                 RECT{3, 3, 4, 4}}) {
            CBitmap cut = rows.Cut(rect), copy = CopyDibRect(picture, &rect);
            ASSERT_FALSE(copy.IsNull());
            EXPECT_EQ(PixelsOf(copy), PixelsOf(cut)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                     << rect.bottom;
        }
        for (const RECT& rect : {RECT{4, 2, 10, 4}, RECT{-1, 0, 2, 2}, RECT{3, 3, 3, 5}, RECT{0, 5, 9, 8}})
            EXPECT_TRUE(rows.Cut(rect).IsNull());
    }
    CClientDC screen(nullptr);
    CBitmap device;
    ASSERT_TRUE(device.CreateCompatibleBitmap(screen, 4, 4));
    EXPECT_TRUE(CDibRows(device).Cut(RECT{0, 0, 2, 2}).IsNull());
}

}  // namespace
