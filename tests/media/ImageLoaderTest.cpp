/*
 * Checks how pictures are loaded, turned by their EXIF orientation, fitted or stretched into
 * bitmaps, and replaced by an embedded EXIF thumbnail where that is allowed. Most tests write a
 * picture that is red on the left and green on the right, often splice an EXIF block into its
 * bytes, load the result and sample a few pixels. The colour found at a point tells which source
 * was drawn and where. Blue marks both the background bars and the embedded thumbnail, so a test
 * relies on only one of these meanings at a time.
 */
#include <gtest/gtest.h>

#include "framework/GdiObject.h"
#include "framework/Image.h"
#include "media/ImageLoader.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ImageFiles.h"

namespace {

using image_files::SEntry;

// Pixel of a bitmap as 0xRRGGBB, read through a 32-bit top-down DIB.
unsigned PixelAt(HBITMAP bitmap, int x, int y) {
    // The bitmap's own size drives the copy, so the caller has to pass a point inside it; x and y
    // are not checked.
    BITMAP info = {};
    GetObjectW(bitmap, sizeof(info), &info);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for rows from the top down, so row y starts at y times the width. At
    // 32 bits a pixel the rows need no padding.
    bmi.bmiHeader.biHeight = -info.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<unsigned> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // The mask drops the fourth byte, which is not part of the colour.
    return pixels[static_cast<size_t>(y) * info.bmWidth + x] & 0xFFFFFF;
}

// Compares channel by channel and allows a difference of 40 in each, since JPEG coding and scaling
// shift colours a little. Pure red 0xFF0000 is near kRed 0xDC1414, with differences of 35, 20 and
// 20, while kGreen differs from kRed by 200 in red and is not.
bool Near(unsigned rgb, unsigned expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (rgb >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
        if (abs(a - b) > 40) return false;
    }
    return true;
}

constexpr unsigned kRed = 0xDC1414, kGreen = 0x14C814, kBlue = 0x0000FF;
// The same blue as kBlue in the other byte order: a COLORREF keeps red in the lowest byte, while
// PixelAt returns red in the highest.
const COLORREF kBackground = RGB(0, 0, 255);

// Writes an ordinary JPEG, then stores its bytes again with an APP1 segment holding a single
// entry: tag 0x0112, the orientation, as one 16-bit value (type 3). The little flag picks the byte
// order of the block.
CString JpegWithOrientation(const wchar_t* name, int width, int height, bool little, unsigned orientation) {
    CString plain = image_files::TempPath(L"plain.jpg");
    image_files::Write(plain, width, height, L"image/jpeg");
    CString path = image_files::TempPath(name);
    image_files::WriteAll(path, image_files::WithApp1(image_files::ReadAll(plain),
                                                      image_files::ExifBlock(little, {{0x0112, 3, 1, orientation}})));
    return path;
}

struct RotationCase { bool little; unsigned orientation; int degrees; };

TEST(ExifRotation, OrientationsInBothByteOrders) {
    // Orientations 3, 6 and 8 are pure turns and give 180, 90 and 270 degrees. The mirrored ones
    // listed here, 2, 5 and 7, give 0, like the upright 1.
    const RotationCase cases[] = {
        {true, 1, 0}, {true, 3, 180}, {true, 6, 90}, {true, 8, 270}, {true, 2, 0}, {true, 5, 0},
        {false, 1, 0}, {false, 3, 180}, {false, 6, 90}, {false, 8, 270}, {false, 7, 0},
    };
    for (const auto& c : cases) {
        CString path = JpegWithOrientation(L"rot.jpg", 40, 30, c.little, c.orientation);
        EXPECT_EQ(c.degrees, GetExifRotation(path)) << (c.little ? "II " : "MM ") << c.orientation;
    }
}

TEST(ExifRotation, DirectoryWalkRules) {
    CString plain = image_files::TempPath(L"walk_plain.jpg");
    ASSERT_TRUE(image_files::Write(plain, 40, 30, L"image/jpeg"));
    const std::string jpeg = image_files::ReadAll(plain);
    struct Case { const char* what; std::vector<SEntry> entries; int degrees; };
    // An entry is tag, type, count and value. Text of 4 bytes fits in the value field itself; text
    // of 20 does not, so its value is an offset, which has to lie inside the file. An offset past
    // the end stops the walk, so the valid orientation behind it is never reached and the result
    // is 0. An unknown type only skips its own entry, and the next one still gives 180.
    const Case cases[] = {
        {"orientation as a long is ignored", {{0x0112, 4, 1, 6}}, 0},
        {"other tags before it are passed", {{0x010F, 2, 4, 0x41424300}, {0x0112, 3, 1, 6}}, 90},
        {"a big entry inside the file is passed", {{0x010F, 2, 20, 16}, {0x0112, 3, 1, 8}}, 270},
        {"a big entry pointing past the end stops the walk", {{0x010F, 2, 20, 0x7FFFFFF0}, {0x0112, 3, 1, 6}}, 0},
        {"an unknown type is skipped", {{0x0112, 13, 1, 6}, {0x0112, 3, 1, 3}}, 180},
    };
    for (const auto& c : cases) {
        // Every rule has to hold in both byte orders, since each field of the block is read
        // through the same choice of order.
        for (bool little : {true, false}) {
            CString path = image_files::TempPath(L"walk.jpg");
            image_files::WriteAll(path, image_files::WithApp1(jpeg, image_files::ExifBlock(little, c.entries)));
            EXPECT_EQ(c.degrees, GetExifRotation(path)) << c.what << (little ? " II" : " MM");
        }
    }
}

TEST(ExifRotation, NotAJpegWithExifGivesZero) {
    CString jpeg = image_files::TempPath(L"noexif.jpg"), png = image_files::TempPath(L"noexif.png");
    CString text = image_files::TempPath(L"text.jpg");
    ASSERT_TRUE(image_files::Write(jpeg, 40, 30, L"image/jpeg"));
    ASSERT_TRUE(image_files::Write(png, 40, 30, L"image/png"));
    // The name ends in .jpg but the content is text, so the result has to come from the bytes and
    // not from the extension.
    image_files::WriteAll(text, "just some text, not a picture");
    EXPECT_EQ(0, GetExifRotation(jpeg));
    EXPECT_EQ(0, GetExifRotation(png));
    EXPECT_EQ(0, GetExifRotation(text));
    EXPECT_EQ(0, GetExifRotation(image_files::TempPath(L"missing.jpg")));
    EXPECT_EQ(0, GetExifRotation(nullptr));
    // Reversing the bytes 12 34 56 78 gives 78 56 34 12.
    EXPECT_EQ(0x78563412u, SwapBytes32(0x12345678u));
}

// mime NULL: the picture comes from the test fixture's folder instead.
struct FormatCase { const wchar_t* mime; const wchar_t* name; };

TEST(LoadImageBitmap, EveryFormatFittedWithBarsOrStretched) {
    const FormatCase formats[] = {
        {L"image/bmp", L"fit.bmp"}, {L"image/png", L"fit.png"}, {L"image/jpeg", L"fit.jpg"}, {nullptr, L"fit.gif"},
    };
    for (const auto& f : formats) {
        CString wide = f.mime ? image_files::TempPath(f.name)
                              : testing_support::BinFolder() + L"thumbnail-images\\" + f.name;
        if (f.mime) {
            ASSERT_TRUE(image_files::Write(wide, 400, 300, f.mime)) << f.name;
        }
        // The scale is the smaller of 200/400 and 200/300, so the picture becomes 200 x 150, and
        // the 50 rows left over are split into bars of 25 above and below.
        CBitmap fitted(LoadImageBitmap(wide, 200, 200, true, kBackground, false));
        ASSERT_FALSE(fitted.IsNull()) << f.name;
        EXPECT_EQ(CSize(200, 200), fitted.GetSize());
        BITMAP info = {};
        fitted.GetBitmap(&info);
        // The result has 32 bits a pixel whatever the depth of the source format.
        EXPECT_EQ(32, info.bmBitsPixel);
        // 400 x 300 into 200 x 200: drawn at (0, 25) with size 200 x 150.
        EXPECT_TRUE(Near(PixelAt(fitted, 100, 10), kBlue)) << f.name;
        // The picture ends at row 175, so row 190 lies in the lower bar.
        EXPECT_TRUE(Near(PixelAt(fitted, 100, 190), kBlue)) << f.name;
        EXPECT_TRUE(Near(PixelAt(fitted, 50, 30), kRed)) << f.name;
        EXPECT_TRUE(Near(PixelAt(fitted, 150, 170), kGreen)) << f.name;

        // Stretching fills the whole bitmap, so rows 5 and 195, which would be bars in the fitted
        // one, show the picture. Thumbnail mode is on here, and a file without an embedded
        // thumbnail must still give its own picture.
        CBitmap stretched(LoadImageBitmap(wide, 200, 200, false, kBackground, true));
        ASSERT_FALSE(stretched.IsNull()) << f.name;
        EXPECT_TRUE(Near(PixelAt(stretched, 50, 5), kRed)) << f.name;
        EXPECT_TRUE(Near(PixelAt(stretched, 150, 195), kGreen)) << f.name;
    }
}

TEST(LoadImageBitmap, PortraitGetsSideBars) {
    CString tall = image_files::TempPath(L"tall.png");
    ASSERT_TRUE(image_files::Write(tall, 300, 400, L"image/png"));
    CBitmap fitted(LoadImageBitmap(tall, 200, 200, true, kBackground, false));
    ASSERT_FALSE(fitted.IsNull());
    // 300 x 400 into 200 x 200: drawn at (25, 0) with size 150 x 200.
    EXPECT_TRUE(Near(PixelAt(fitted, 10, 100), kBlue));
    // The picture covers columns 25 to 174 and its colours meet at column 100: 10 and 190 are in
    // the bars, 40 in the red half and 160 in the green one.
    EXPECT_TRUE(Near(PixelAt(fitted, 190, 100), kBlue));
    EXPECT_TRUE(Near(PixelAt(fitted, 40, 100), kRed));
    EXPECT_TRUE(Near(PixelAt(fitted, 160, 100), kGreen));
}

TEST(LoadImageBitmap, CameraRotationIsAppliedBeforeFitting) {
    // Stored 400 x 300 with orientation 6: shown as 300 x 400, the left half on top.
    CString rotated = JpegWithOrientation(L"rotated.jpg", 400, 300, true, 6);
    CBitmap fitted(LoadImageBitmap(rotated, 200, 200, true, kBackground, false));
    ASSERT_FALSE(fitted.IsNull());
    // Fitted without the turn, the picture would span the full width and this point would be red.
    // Blue shows that the size used for fitting was already the turned one.
    EXPECT_TRUE(Near(PixelAt(fitted, 10, 100), kBlue));
    // A quarter turn clockwise brings the stored left side to the top, so red now lies above green
    // in the same column.
    EXPECT_TRUE(Near(PixelAt(fitted, 100, 40), kRed));
    EXPECT_TRUE(Near(PixelAt(fitted, 100, 160), kGreen));
}

TEST(LoadImageBitmap, FailuresGiveNull) {
    CString good = image_files::TempPath(L"good.png"), corrupt = image_files::TempPath(L"corrupt.jpg");
    ASSERT_TRUE(image_files::Write(good, 40, 30, L"image/png"));
    // The bytes begin like a JPEG but hold nothing that can be decoded. The length is given
    // explicitly and takes in the literal's closing zero byte.
    image_files::WriteAll(corrupt, std::string("\xFF\xD8\xFF\xE0 broken", 12));
    // A zero width or height is refused even though the file is good, with fitting and with
    // stretching.
    EXPECT_EQ(nullptr, LoadImageBitmap(good, 0, 10, true, 0, false));
    EXPECT_EQ(nullptr, LoadImageBitmap(good, 10, 0, false, 0, true));
    EXPECT_EQ(nullptr, LoadImageBitmap(nullptr, 10, 10, false, 0, false));
    EXPECT_EQ(nullptr, LoadImageBitmap(image_files::TempPath(L"nothing.png"), 10, 10, false, 0, false));
    EXPECT_EQ(nullptr, LoadImageBitmap(corrupt, 10, 10, false, 0, false));
}

TEST(LoadThumbnailBitmap, ReplacesThePictureOrKeepsItOnFailure) {
    CString good = image_files::TempPath(L"thumb.bmp");
    ASSERT_TRUE(image_files::Write(good, 64, 48, L"image/bmp"));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDIB32(8, 8));
    // The raw handle is kept so that the test can tell an untouched bitmap from a replaced one; a
    // failed load must leave the very same handle in place.
    HBITMAP before = bitmap;
    LoadThumbnailBitmap(bitmap, image_files::TempPath(L"absent.bmp"), 32, 24);
    EXPECT_EQ(before, static_cast<HBITMAP>(bitmap));
    LoadThumbnailBitmap(bitmap, good, 32, 24);
    EXPECT_NE(before, static_cast<HBITMAP>(bitmap));
    EXPECT_EQ(CSize(32, 24), bitmap.GetSize());
    EXPECT_TRUE(Near(PixelAt(bitmap, 4, 12), kRed));
}

// A 400 x 300 photo (red left, green right) carrying a blue 160 x 120 EXIF
// thumbnail: thumbnail mode takes the thumbnail wherever it covers the size
// asked for, and the photo itself when it does not or the block is broken.
class ExifThumbnail : public testing::Test {
protected:
    // Keeps the photo and the thumbnail as byte strings, so each test can build its own EXIF block
    // from them without encoding pictures again.
    void SetUp() override {
        const CString photo = image_files::TempPath(L"exif_photo.jpg"), small = image_files::TempPath(L"exif_small.jpg");
        ASSERT_TRUE(image_files::Write(photo, 400, 300, L"image/jpeg"));
        ASSERT_TRUE(image_files::WriteSolid(small, 160, 120, L"image/jpeg", RGB(0, 0, 255)));
        jpeg = image_files::ReadAll(photo);
        thumbnail = image_files::ReadAll(small);
    }
    // Splices the block into the photo's bytes, not into a file already carrying one, so every
    // call starts from a clean photo.
    CString WithBlock(const std::string& block) {
        const CString path = image_files::TempPath(L"exif_with.jpg");
        image_files::WriteAll(path, image_files::WithApp1(jpeg, block));
        return path;
    }
    std::string jpeg, thumbnail;
};

TEST_F(ExifThumbnail, StandsInForThePhotoWhereItCoversTheSize) {
    for (bool little : {true, false}) {
        const CString path = WithBlock(image_files::ExifBlockWithThumbnail(little, 1, thumbnail));
        // The thumbnail must come back byte for byte, which shows that both its offset and its
        // length were read correctly.
        EXPECT_EQ(thumbnail, ReadExifThumbnail(path)) << little;
        // 120 x 90 lies within 160 x 120, so the thumbnail is enough. Blue at both the left and
        // the right edge rules out the photo, which is red and green there.
        CBitmap small(LoadImageBitmap(path, 120, 90, false, kBackground, true));
        ASSERT_FALSE(small.IsNull());
        EXPECT_TRUE(Near(PixelAt(small, 10, 45), kBlue)) << little;
        EXPECT_TRUE(Near(PixelAt(small, 110, 45), kBlue)) << little;
        std::vector<uint32_t> pixels;
        // Exactly the thumbnail's size still counts as covered. The pixels come row by row from
        // the top, so the index checked below is row 60, column 10.
        ASSERT_TRUE(LoadImagePixels(path, 160, 120, false, kBackground, true, pixels));
        ASSERT_EQ(160u * 120u, pixels.size());
        EXPECT_TRUE(Near(pixels[60 * 160 + 10], kBlue));
        // Larger than the thumbnail, or without thumbnail mode: the photo itself.
        CBitmap large(LoadImageBitmap(path, 320, 240, false, kBackground, true));
        EXPECT_TRUE(Near(PixelAt(large, 40, 120), kRed)) << little;
        EXPECT_TRUE(Near(PixelAt(large, 280, 120), kGreen)) << little;
        CBitmap whole(LoadImageBitmap(path, 120, 90, false, kBackground, false));
        EXPECT_TRUE(Near(PixelAt(whole, 10, 45), kRed)) << little;
    }
}

TEST_F(ExifThumbnail, TurnsWithThePhoto) {
    // Orientation 6: shown turned a quarter clockwise, 120 x 160.
    const CString path = WithBlock(image_files::ExifBlockWithThumbnail(true, 6, thumbnail));
    // 90 x 120 lies within the turned thumbnail of 120 x 160, although it is higher than a lying
    // 160 x 90 item would need.
    CBitmap upright(LoadImageBitmap(path, 90, 120, false, kBackground, true));
    EXPECT_TRUE(Near(PixelAt(upright, 45, 60), kBlue));
    CBitmap lying(LoadImageBitmap(path, 150, 100, false, kBackground, true));  // wider than 120: the photo
    // 150 x 100 would fit the thumbnail as stored, 160 x 120, but not as shown, 120 x 160. Getting
    // the photo proves that the turned size is the one compared.
    EXPECT_FALSE(Near(PixelAt(lying, 75, 50), kBlue));
}

TEST_F(ExifThumbnail, BrokenBlocksFallBackToThePhoto) {
    // The deltas shift the offset and length written for the thumbnail, and ifd1 stands in for the
    // position of the second directory, with 0 for no change. Moving the offset by 4 and the
    // length by -4 keeps the end where it was, so the only thing wrong is that the data no longer
    // starts with a JPEG marker. A directory at 4 would overlap the 8-byte TIFF header.
    const struct { const char* what; int offsetDelta, lengthDelta; unsigned ifd1; } cases[] = {
        {"length past the block", 0, 100000, 0},
        {"offset past the block", 100000, 0, 0},
        {"offset not at a JPEG", 4, -4, 0},
        {"second directory past the block", 0, 0, 0x7FFFFFF0},
        {"second directory inside the header", 0, 0, 4},
    };
    for (const auto& c : cases) {
        const CString path = WithBlock(image_files::ExifBlockWithThumbnail(true, 1, thumbnail, c.offsetDelta,
                                                                           c.lengthDelta, c.ifd1));
        // The reader gives an empty string for a broken block, and the loader then has to draw the
        // photo, whose left side is red.
        EXPECT_TRUE(ReadExifThumbnail(path).empty()) << c.what;
        CBitmap small(LoadImageBitmap(path, 120, 90, false, kBackground, true));
        ASSERT_FALSE(small.IsNull()) << c.what;
        EXPECT_TRUE(Near(PixelAt(small, 10, 45), kRed)) << c.what;
    }
    EXPECT_TRUE(ReadExifThumbnail(image_files::TempPath(L"exif_absent.jpg")).empty());
    EXPECT_TRUE(ReadExifThumbnail(nullptr).empty());
}

// Offset of a JPEG's first frame header (SOF0, as GDI+ writes them), npos when none.
size_t FrameHeaderAt(const std::string& jpeg) {
    // Starts behind the two bytes of the opening marker. The bound leaves at least nine bytes
    // after the position found, so callers can touch the size fields up to at + 8 without a check
    // of their own.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) return i;
    return std::string::npos;
}

// The JPEG with its frame header declaring width x height; its picture data
// stays what it was.
std::string DeclaringSize(std::string jpeg, int width, int height) {
    const size_t at = FrameHeaderAt(jpeg);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the bytes go back unchanged.
    EXPECT_NE(std::string::npos, at);
    if (at == std::string::npos) return jpeg;
    // Behind the marker come two bytes of segment length and one of sample precision, then the
    // height and the width, each with the high byte first. A width of 12000 is 0x2EE0 and is
    // stored as 2E E0.
    jpeg[at + 5] = static_cast<char>(height >> 8), jpeg[at + 6] = static_cast<char>(height & 0xFF);
    jpeg[at + 7] = static_cast<char>(width >> 8), jpeg[at + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// The JPEG marked as a lossless one (SOF3), which the decoder does not read.
std::string OfAnUnreadableKind(std::string jpeg) {
    const size_t at = FrameHeaderAt(jpeg);
    EXPECT_NE(std::string::npos, at);
    // Only the second byte of the marker changes, so the segment keeps its length and the rest of
    // the file still lines up.
    if (at != std::string::npos) jpeg[at + 1] = static_cast<char>(0xC3);
    return jpeg;
}

// The JPEG's headers with its picture data cut off.
std::string WithoutPictureData(const std::string& jpeg) {
    const size_t scan = jpeg.find("\xFF\xDA");
    EXPECT_NE(std::string::npos, scan);
    if (scan == std::string::npos) return jpeg;
    // The scan header's length has its high byte first and counts its own two bytes but not the
    // marker. The picture data therefore starts at scan + 2 + length, which is where the cut is
    // made.
    const size_t length = (static_cast<unsigned char>(jpeg[scan + 2]) << 8) | static_cast<unsigned char>(jpeg[scan + 3]);
    // The closing marker is put back so that the shortened file still ends as a JPEG does.
    return jpeg.substr(0, scan + 2 + length) + "\xFF\xD9";
}

// A thumbnail serves only when the size its header declares is sane and it
// decodes; otherwise the photo is drawn, as for a file without one. The sizes
// asked for (120 x 90) lie within the 160 x 120 thumbnail.
TEST_F(ExifThumbnail, ServesOnlyWhenItsDeclaredSizeIsSaneAndItDecodes) {
    // The declared sizes are changed in the header alone, so the thumbnails stay small in bytes
    // while claiming up to 140 million pixels, more than the 400 x 300 photo, or no rows at all.
    const struct {
        const char* what;
        std::string thumbnail;
    } photoCases[] = {
        {"declared 12000 x 9000", DeclaringSize(thumbnail, 12000, 9000)},
        {"declared 14000 x 10000", DeclaringSize(thumbnail, 14000, 10000)},
        {"declared larger than the photo, 800 x 600", DeclaringSize(thumbnail, 800, 600)},
        {"declared 160 x 0", DeclaringSize(thumbnail, 160, 0)},
        {"a kind of JPEG the decoder cannot read", OfAnUnreadableKind(thumbnail)},
    };
    for (const auto& c : photoCases) {
        const CString path = WithBlock(image_files::ExifBlockWithThumbnail(true, 1, c.thumbnail));
        // The block itself is sound and its thumbnail is still handed out unchanged. The refusal
        // comes later, when the loader looks at the header or tries to decode.
        ASSERT_EQ(c.thumbnail, ReadExifThumbnail(path)) << c.what;
        CBitmap small(LoadImageBitmap(path, 120, 90, false, kBackground, true));
        ASSERT_FALSE(small.IsNull()) << c.what;
        EXPECT_TRUE(Near(PixelAt(small, 10, 45), kRed)) << c.what;
        EXPECT_TRUE(Near(PixelAt(small, 110, 45), kGreen)) << c.what;
        std::vector<uint32_t> pixels;
        // Fitting is on here, but 120 x 90 has the photo's 4:3 shape, so there are no bars. The
        // two indexes below are columns 20 and 100 of row 45, one in each half.
        ASSERT_TRUE(LoadImagePixels(path, 120, 90, true, kBackground, true, pixels)) << c.what;
        EXPECT_TRUE(Near(pixels[45 * 120 + 20], kRed)) << c.what;
        EXPECT_TRUE(Near(pixels[45 * 120 + 100], kGreen)) << c.what;
    }

    // A photo whose own picture data is cut off still shows its whole thumbnail:
    // the thumbnail needs no more of the photo than its header.
    const CString cut = image_files::TempPath(L"exif_cut.jpg");
    image_files::WriteAll(cut, image_files::WithApp1(WithoutPictureData(jpeg),
                                                     image_files::ExifBlockWithThumbnail(true, 1, thumbnail)));
    // Blue can only come from the thumbnail, since neither stretching nor the photo's colours
    // would give it.
    CBitmap shown(LoadImageBitmap(cut, 120, 90, false, kBackground, true));
    ASSERT_FALSE(shown.IsNull());
    EXPECT_TRUE(Near(PixelAt(shown, 10, 45), kBlue));
    EXPECT_TRUE(Near(PixelAt(shown, 110, 45), kBlue));
}

// A 16:9 photo (480 x 270) whose camera letterboxed it into a 160 x 120
// thumbnail: black bars of 15 rows above and below a yellow 160 x 90 picture.
TEST(ExifThumbnailShape, OnlyThePartWithThePhotosShapeIsDrawnFittedByThePhoto) {
    const CString photo = image_files::TempPath(L"wide_photo.jpg"), small = image_files::TempPath(L"wide_small.jpg");
    ASSERT_TRUE(image_files::Write(photo, 480, 270, L"image/jpeg"));
    {
        CBitmap letterboxed;
        void* bits = nullptr;
        ASSERT_TRUE(letterboxed.CreateDIB32(160, 120, &bits));
        auto* px = static_cast<uint32_t*>(bits);
        // The bars are the same height at both ends, rows 0 to 14 and 105 to 119, so the picture
        // is the same whether the bitmap's rows run up or down.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) px[y * 160 + x] = y < 15 || y >= 105 ? 0x000000 : 0xFFFF00;
        ASSERT_TRUE(SaveJpegFile(letterboxed, small));
    }
    const CString path = image_files::TempPath(L"wide_with.jpg");
    image_files::WriteAll(path, image_files::WithApp1(image_files::ReadAll(photo),
                                                      image_files::ExifBlockWithThumbnail(true, 1, image_files::ReadAll(small))));
    constexpr unsigned kYellow = 0xFFFF00, kBlack = 0x000000;

    // Stretched over a list item: the picture without its bars.
    CBitmap item(LoadImageBitmap(path, 120, 90, false, kBackground, true));
    ASSERT_FALSE(item.IsNull());
    // Drawn with its bars, the thumbnail would have about 11 black rows at each end of the 90, so
    // rows 2 and 87 would be black.
    for (int y : {2, 45, 87}) EXPECT_TRUE(Near(PixelAt(item, 60, y), kYellow)) << y;

    // Fitted into a square: 160 x 90 in the middle, the background around it.
    CBitmap fitted(LoadImageBitmap(path, 160, 160, true, RGB(255, 255, 255), true));
    ASSERT_FALSE(fitted.IsNull());
    // The photo's 480 x 270 shrinks to 160 x 90 and sits at rows 35 to 124. Fitting by the
    // thumbnail's own 160 x 120 would start at row 20 and put a black bar at row 30 instead of the
    // white background.
    EXPECT_TRUE(Near(PixelAt(fitted, 80, 30), 0xFFFFFF));
    EXPECT_TRUE(Near(PixelAt(fitted, 80, 130), 0xFFFFFF));
    // Rows 37 and 122 lie just inside the two edges of the picture, where a remnant of the bars
    // would show first.
    for (int y : {37, 80, 122}) {
        EXPECT_TRUE(Near(PixelAt(fitted, 80, y), kYellow)) << y;
        EXPECT_FALSE(Near(PixelAt(fitted, 80, y), kBlack)) << y;
    }
}

}  // namespace

