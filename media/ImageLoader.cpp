#include "media/ImageLoader.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/GdiObject.h"
#include "framework/Image.h"

uint32_t SwapBytes32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { if (f) fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Reads a 16- or 32-bit number in the file's byte order; false at the end.
bool Read16(FILE* f, bool littleEndian, uint16_t* out) {
    unsigned char b[2];
    if (fread(b, 1, 2, f) != 2) return false;
    *out = littleEndian ? static_cast<uint16_t>(b[0] | (b[1] << 8)) : static_cast<uint16_t>((b[0] << 8) | b[1]);
    return true;
}

bool Read32(FILE* f, bool littleEndian, uint32_t* out) {
    uint32_t raw;
    if (fread(&raw, 1, 4, f) != 4) return false;
    *out = littleEndian ? raw : SwapBytes32(raw);  // the target is little-endian
    return true;
}

// Orientation tag of the first APP1 block's first directory, 0 when none.
int ReadOrientation(FILE* f, long fileLength) {
    for (;;) {
        unsigned char marker[2];
        if (fread(marker, 1, 2, f) != 2 || marker[0] != 0xFF) return 0;
        if (marker[1] == 0xE1) break;
        // The start-of-image marker has no length field, so the next marker follows at once.
        if (marker[1] == 0xD8) continue;
        uint16_t length;
        if (!Read16(f, false, &length)) return 0;
        // A segment's length counts its own two bytes, which have been read already.
        if (fseek(f, static_cast<long>(length) - 2, SEEK_CUR) != 0) return 0;
        // Seeking past the end succeeds, so the position is compared with the file's length.
        if (ftell(f) >= fileLength) return 0;
    }
    // Segment length and the 6-byte identifier, whatever it says.
    if (fseek(f, 2 + 6, SEEK_CUR) != 0) return 0;
    char order[2];
    if (fread(order, 1, 2, f) != 2) return 0;
    // "II" means little-endian; anything else is read as big-endian.
    const bool little = order[0] == 'I' && order[1] == 'I';
    // The number 42 and the first directory's offset: the directory is taken to
    // follow the header directly.
    if (fseek(f, 2 + 4, SEEK_CUR) != 0) return 0;
    uint16_t count;
    if (!Read16(f, little, &count)) return 0;
    // Bytes per value for the TIFF field types 1 to 12; slot 0 is a filler that the type check
    // below keeps from being used.
    static const int kTypeSize[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    for (int i = 0; i < count; ++i) {
        uint16_t tag, type;
        uint32_t values;
        unsigned char field[4];
        if (!Read16(f, little, &tag) || !Read16(f, little, &type) || !Read32(f, little, &values) ||
            fread(field, 1, 4, f) != 4)
            return 0;
        if (type < 1 || type > 12) continue;
        // Computed in 64 bits, because eight times a 32-bit count would overflow 32.
        const uint64_t size = static_cast<uint64_t>(kTypeSize[type]) * values;
        // Values of more than four bytes lie elsewhere and the field holds their offset. Such an
        // entry is not the orientation; an offset beyond the file's end marks damaged data and
        // stops the search.
        if (size > 4) {
            uint32_t offset;
            memcpy(&offset, field, 4);
            if (!little) offset = SwapBytes32(offset);
            if (offset > static_cast<uint32_t>(fileLength)) return 0;
            continue;
        }
        // Tag 0x0112 is the orientation. A 16-bit value fills the first two of the four field
        // bytes in either byte order, so big-endian 00 06 00 00 gives 6.
        if (tag == 0x0112 && type == 3)
            return little ? (field[0] | (field[1] << 8)) : ((field[0] << 8) | field[1]);
    }
    return 0;
}

}  // namespace

int GetExifRotation(LPCWSTR path) {
    if (!path) return 0;
    FilePtr f(_wfopen(path, L"rb"));
    if (!f) return 0;
    if (fseek(f.get(), 0, SEEK_END) != 0) return 0;
    long length = ftell(f.get());
    rewind(f.get());
    // The mirrored orientations 2, 4, 5 and 7 count as no rotation, like 1 and a missing tag.
    switch (ReadOrientation(f.get(), length)) {
    case 3: return 180;
    case 6: return 90;
    case 8: return 270;
    default: return 0;
    }
}

namespace {

// Reads a 16- or 32-bit number at offset of a buffer in its byte order.
uint32_t Get16(const std::string& b, size_t at, bool little) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return little ? static_cast<uint32_t>(p[0] | (p[1] << 8)) : static_cast<uint32_t>((p[0] << 8) | p[1]);
}

uint32_t Get32(const std::string& b, size_t at, bool little) {
    return little ? Get16(b, at, true) | (Get16(b, at + 2, true) << 16) : (Get16(b, at, false) << 16) | Get16(b, at + 2, false);
}

// Where a JPEG's header is read from: the file of a photo, or the bytes of a
// thumbnail in memory.
class CFileBytes {
public:
    explicit CFileBytes(FILE* f) : m_f(f) {}
    bool Read(void* out, size_t n) { return fread(out, 1, n, m_f) == n; }
    bool Skip(size_t n) { return fseek(m_f, static_cast<long>(n), SEEK_CUR) == 0; }

private:
    FILE* m_f;
};

class CMemoryBytes {
public:
    explicit CMemoryBytes(const std::string& bytes) : m_bytes(bytes) {}
    bool Read(void* out, size_t n) {
        if (n > m_bytes.size() - m_at) return false;
        memcpy(out, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }
    bool Skip(size_t n) {
        if (n > m_bytes.size() - m_at) return false;
        m_at += n;
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// What a JPEG's segments before its picture data tell: the TIFF data of its
// first "Exif" APP1 block (when asked for) and the size its frame header
// declares (0 x 0 when none was found).
struct SJpegHead {
    std::string exif;
    int width = 0, height = 0;
};

bool IsFrameHeader(unsigned char marker) {
    // SOF0 to SOF15; C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // conditioning) share the range without being frame headers.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

template <typename Bytes>
SJpegHead ReadJpegHead(Bytes& in, bool wantExif) {
    SJpegHead head;
    unsigned char start[2];
    if (!in.Read(start, 2) || start[0] != 0xFF || start[1] != 0xD8) return head;
    for (int segment = 0; segment < 64; ++segment) {
        unsigned char marker[4];
        if (!in.Read(marker, 4) || marker[0] != 0xFF) return head;
        if (marker[1] == 0xDA || marker[1] == 0xD9) return head;  // the picture data or the end
        const size_t length = (static_cast<size_t>(marker[2]) << 8) | marker[3];
        if (length < 2) return head;
        if (IsFrameHeader(marker[1]) && head.width == 0 && head.height == 0) {
            unsigned char frame[5];  // precision, height, width
            if (length < 2 + 5 || !in.Read(frame, 5)) return head;
            head.height = (frame[1] << 8) | frame[2];
            head.width = (frame[3] << 8) | frame[4];
            if (!wantExif || !head.exif.empty() || !in.Skip(length - 2 - 5)) return head;
            continue;
        }
        if (wantExif && head.exif.empty() && marker[1] == 0xE1 && length >= 2 + 6 + 8) {
            std::string body(length - 2, '\0');
            if (!in.Read(&body[0], body.size())) return head;
            if (body.compare(0, 6, std::string("Exif\0\0", 6)) == 0) head.exif = body.substr(6);
            if (!head.exif.empty() && head.width > 0) return head;
            continue;
        }
        if (!in.Skip(length - 2)) return head;
    }
    return head;
}

// The JPEG that the second directory (IFD1) of the TIFF data points at, with
// every offset checked against the data; empty when there is none.
std::string ExifThumbnailOf(const std::string& tiff) {
    if (tiff.size() < 8) return {};
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return {};
    if (Get16(tiff, 2, little) != 42) return {};
    const size_t first = Get32(tiff, 4, little);
    // The size is at least 8 here, so the subtraction cannot wrap; two bytes must remain for the
    // entry count.
    if (first < 8 || first > tiff.size() - 2) return {};
    const size_t firstCount = Get16(tiff, first, little);
    // The next directory's offset follows the 12-byte entries: a directory at 8 with 10 entries
    // has it at 8 + 2 + 120 = 130.
    const size_t link = first + 2 + firstCount * 12;
    if (link > tiff.size() - 4) return {};
    const size_t second = Get32(tiff, link, little);
    // An offset of 0 means that there is no second directory, and it fails this test too.
    if (second < 8 || second > tiff.size() - 2) return {};
    const size_t count = Get16(tiff, second, little);
    // With the whole entry table known to be inside the data, the loop can read without further
    // checks.
    if (second + 2 + count * 12 > tiff.size()) return {};
    size_t offset = 0, length = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = second + 2 + i * 12;
        const uint32_t tag = Get16(tiff, entry, little), type = Get16(tiff, entry + 2, little);
        // A 16-bit value sits in the first two bytes of the field; read as 32 bits in big-endian
        // data it would come out 65536 times too large.
        const uint32_t value = type == 3 ? Get16(tiff, entry + 8, little) : Get32(tiff, entry + 8, little);
        if (type != 3 && type != 4) continue;
        // 0x0201 is the embedded JPEG's offset and 0x0202 its length in bytes; both count from the
        // start of the TIFF data.
        if (tag == 0x0201) offset = value;
        if (tag == 0x0202) length = value;
    }
    // The length is compared with what remains after offset, as offset + length could overflow a
    // 32-bit size_t. Entries that were not found are still 0 and fail here.
    if (offset < 8 || length < 4 || offset > tiff.size() || length > tiff.size() - offset) return {};
    std::string jpeg = tiff.substr(offset, length);
    if (static_cast<unsigned char>(jpeg[0]) != 0xFF || static_cast<unsigned char>(jpeg[1]) != 0xD8) return {};
    return jpeg;
}

// A GDI+ bitmap over bytes in memory; the stream lives as long as the bitmap.
struct SMemoryPicture {
    IStream* stream = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    explicit SMemoryPicture(const std::string& bytes) {
        // The stream takes its own copy of the bytes, so the string may go away afterwards.
        stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        if (stream) bitmap.reset(Gdiplus::Bitmap::FromStream(stream, FALSE));
    }
    ~SMemoryPicture() {
        // GDI+ may still read from the stream while the bitmap exists, so the bitmap goes first.
        bitmap.reset();
        if (stream) stream->Release();
    }
    SMemoryPicture(const SMemoryPicture&) = delete;
    SMemoryPicture& operator=(const SMemoryPicture&) = delete;
};

// Where a picture of srcW x srcH goes in width x height: fitted and centred
// with keepAspect, else over all of it.
Gdiplus::Rect Destination(int srcW, int srcH, int width, int height, bool keepAspect) {
    if (!keepAspect) return Gdiplus::Rect(0, 0, width, height);
    const float w = static_cast<float>(srcW), h = static_cast<float>(srcH);
    const int fitW = static_cast<int>(static_cast<float>(height) * w / h);
    const int fitH = static_cast<int>(static_cast<float>(width) * h / w);
    if (fitW >= width) return Gdiplus::Rect(0, (height - fitH) / 2, width, fitH);
    return Gdiplus::Rect((width - fitW) / 2, 0, fitW, height);
}

void Rotate(Gdiplus::Image& picture, int rotation) {
    switch (rotation) {
    case 90: picture.RotateFlip(Gdiplus::Rotate90FlipNone); break;
    case 180: picture.RotateFlip(Gdiplus::Rotate180FlipNone); break;
    case 270: picture.RotateFlip(Gdiplus::Rotate270FlipNone); break;
    default: break;
    }
}

// The width x height target with picture drawn at dest over *fill (transparent
// without one); NULL when it cannot be made or drawn.
std::unique_ptr<Gdiplus::Bitmap> Compose(Gdiplus::Image* picture, const Gdiplus::Rect& dest, int width, int height,
                                         const Gdiplus::Color* fill) {
    auto target = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    if (target->GetLastStatus() != Gdiplus::Ok) return nullptr;
    {
        Gdiplus::Graphics graphics(target.get());
        if (fill) graphics.Clear(*fill);
        if (graphics.DrawImage(picture, dest) != Gdiplus::Ok) return nullptr;
    }
    return target;
}

// A thumbnail larger than this on either side is no thumbnail: decoding what
// such a header declares could take a gigabyte.
constexpr int kMaxThumbnailSide = 1024;

// What a file's EXIF thumbnail gave: there is none, it could not serve, or the
// picture was drawn from it.
enum class EThumbnail { None, Unusable, Drawn };

// The file's EXIF thumbnail drawn as the photo would be: used only when the size
// its header declares is sane (at least 1 x 1, no larger than the photo's and
// within kMaxThumbnailSide), it decodes to that size, and the part of it with
// the photo's shape (a camera letterboxes a photo of another shape) covers the
// rectangle it is drawn into; that part is fitted by the photo's size.
EThumbnail RenderExifThumbnail(LPCWSTR path, int width, int height, bool keepAspect, int rotation,
                               const Gdiplus::Color* fill, std::unique_ptr<Gdiplus::Bitmap>& target) {
    SJpegHead photo;
    {
        FilePtr f(_wfopen(path, L"rb"));
        if (!f) return EThumbnail::None;
        CFileBytes bytes(f.get());
        photo = ReadJpegHead(bytes, true);
    }
    const std::string jpeg = ExifThumbnailOf(photo.exif);
    if (jpeg.empty()) return EThumbnail::None;
    CMemoryBytes thumbnailBytes(jpeg);
    const SJpegHead declared = ReadJpegHead(thumbnailBytes, false);
    const int w = declared.width, h = declared.height;
    if (photo.width < 1 || photo.height < 1 || w < 1 || h < 1 || w > photo.width || h > photo.height ||
        w > kMaxThumbnailSide || h > kMaxThumbnailSide)
        return EThumbnail::Unusable;
    SMemoryPicture small(jpeg);
    if (!small.bitmap || small.bitmap->GetLastStatus() != Gdiplus::Ok ||
        static_cast<int>(small.bitmap->GetWidth()) != w || static_cast<int>(small.bitmap->GetHeight()) != h)
        return EThumbnail::Unusable;

    // The centre part with the photo's shape, in the stored orientation.
    int partW = w, partH = h;
    const long long wide = static_cast<long long>(w) * photo.height, tall = static_cast<long long>(photo.width) * h;
    if (wide > tall)
        partW = static_cast<int>((static_cast<long long>(h) * photo.width + photo.height / 2) / photo.height);
    else if (wide < tall)
        partH = static_cast<int>((static_cast<long long>(w) * photo.height + photo.width / 2) / photo.width);
    partW = std::max(1, std::min(partW, w));
    partH = std::max(1, std::min(partH, h));
    std::unique_ptr<Gdiplus::Bitmap> part(
        small.bitmap->Clone((w - partW) / 2, (h - partH) / 2, partW, partH, PixelFormat32bppARGB));
    if (!part || part->GetLastStatus() != Gdiplus::Ok) return EThumbnail::Unusable;

    const bool sideways = rotation == 90 || rotation == 270;
    Rotate(*part, rotation);
    const int photoW = sideways ? photo.height : photo.width, photoH = sideways ? photo.width : photo.height;
    const int shownW = sideways ? partH : partW, shownH = sideways ? partW : partH;
    const Gdiplus::Rect dest = Destination(photoW, photoH, width, height, keepAspect);
    if (shownW < dest.Width || shownH < dest.Height) return EThumbnail::Unusable;
    target = Compose(part.get(), dest, width, height, fill);
    return target ? EThumbnail::Drawn : EThumbnail::Unusable;
}

// The picture of path drawn at width x height: fitted and centred with
// keepAspect (the bars left transparent, or filled with *fill when given),
// else stretched. Thumbnail mode takes the file's EXIF thumbnail where it
// serves, so that a camera photo is not decoded whole for a list item; else the
// GDI+ thumbnail of the photo, or the photo itself when the file's thumbnail
// could not serve (GDI+ might reach for that same thumbnail).
std::unique_ptr<Gdiplus::Bitmap> RenderPicture(LPCWSTR path, int width, int height, bool keepAspect,
                                               bool useThumbnail, const Gdiplus::Color* fill) {
    if (!path || width < 1 || height < 1 || !EnsureGdiplus()) return nullptr;
    const int rotation = GetExifRotation(path);
    EThumbnail thumbnail = EThumbnail::None;
    if (useThumbnail) {
        std::unique_ptr<Gdiplus::Bitmap> target;
        thumbnail = RenderExifThumbnail(path, width, height, keepAspect, rotation, fill, target);
        if (thumbnail == EThumbnail::Drawn) return target;
    }

    std::unique_ptr<Gdiplus::Bitmap> source(Gdiplus::Bitmap::FromFile(path, FALSE));
    if (!source || source->GetLastStatus() != Gdiplus::Ok) return nullptr;
    int srcW = static_cast<int>(source->GetWidth());
    int srcH = static_cast<int>(source->GetHeight());
    if (srcW < 1 || srcH < 1) return nullptr;
    Gdiplus::Image* picture = source.get();
    std::unique_ptr<Gdiplus::Image> scaled;
    if (useThumbnail && thumbnail == EThumbnail::None) {
        scaled.reset(source->GetThumbnailImage(static_cast<UINT>(width), static_cast<UINT>(height), nullptr, nullptr));
        if (!scaled || scaled->GetLastStatus() != Gdiplus::Ok) return nullptr;
        picture = scaled.get();
    }
    Rotate(*picture, rotation);
    if (rotation == 90 || rotation == 270) std::swap(srcW, srcH);
    return Compose(picture, Destination(srcW, srcH, width, height, keepAspect), width, height, fill);
}

Gdiplus::Color OpaqueColour(COLORREF colour) {
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

std::string ReadExifThumbnail(LPCWSTR path) {
    if (!path) return {};
    FilePtr f(_wfopen(path, L"rb"));
    if (!f) return {};
    CFileBytes bytes(f.get());
    return ExifThumbnailOf(ReadJpegHead(bytes, true).exif);
}

HBITMAP LoadImageBitmap(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background,
                        bool useThumbnail) {
    std::unique_ptr<Gdiplus::Bitmap> target = RenderPicture(path, width, height, keepAspect, useThumbnail, nullptr);
    if (!target) return nullptr;
    HBITMAP result = nullptr;
    // The background is blended in here, under the bars and the picture's own transparent parts.
    if (target->GetHBITMAP(OpaqueColour(background), &result) != Gdiplus::Ok) return nullptr;
    return result;
}

bool LoadImagePixels(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background, bool useThumbnail,
                     std::vector<uint32_t>& pixels) {
    // The fill goes in before the drawing because the pixel format read below carries no alpha:
    // transparency has to be resolved by then.
    const Gdiplus::Color fill = OpaqueColour(background);
    std::unique_ptr<Gdiplus::Bitmap> target = RenderPicture(path, width, height, keepAspect, useThumbnail, &fill);
    if (!target) return false;
    // LockBits writes straight into this buffer, so it must have its full size first. The positive
    // stride of four bytes a pixel puts the top row first.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Gdiplus::BitmapData data = {};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppRGB;
    data.Scan0 = pixels.data();
    Gdiplus::Rect all(0, 0, width, height);
    if (target->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppRGB,
                         &data) != Gdiplus::Ok) {
        pixels.clear();
        return false;
    }
    target->UnlockBits(&data);
    // The fourth byte has no defined value in this format, so it is cleared to keep the promised
    // 0x00RRGGBB.
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
    return true;
}

void LoadThumbnailBitmap(CBitmap& bitmap, LPCWSTR path, int width, int height) {
    // Stretching leaves no bars, so black shows only through transparent parts of the picture.
    HBITMAP loaded = LoadImageBitmap(path, width, height, false, RGB(0, 0, 0), true);
    if (loaded) bitmap.Attach(loaded);
}
