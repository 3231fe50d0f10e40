#include "media/ImageLoader.h"

#include <gdiplus.h>

#include <cstdio>
#include <memory>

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
        if (marker[1] == 0xD8) continue;
        uint16_t length;
        if (!Read16(f, false, &length)) return 0;
        if (fseek(f, static_cast<long>(length) - 2, SEEK_CUR) != 0) return 0;
        if (ftell(f) >= fileLength) return 0;
    }
    // Segment length and the 6-byte identifier, whatever it says.
    if (fseek(f, 2 + 6, SEEK_CUR) != 0) return 0;
    char order[2];
    if (fread(order, 1, 2, f) != 2) return 0;
    const bool little = order[0] == 'I' && order[1] == 'I';
    // The number 42 and the first directory's offset: the directory is taken to
    // follow the header directly.
    if (fseek(f, 2 + 4, SEEK_CUR) != 0) return 0;
    uint16_t count;
    if (!Read16(f, little, &count)) return 0;
    static const int kTypeSize[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    for (int i = 0; i < count; ++i) {
        uint16_t tag, type;
        uint32_t values;
        unsigned char field[4];
        if (!Read16(f, little, &tag) || !Read16(f, little, &type) || !Read32(f, little, &values) ||
            fread(field, 1, 4, f) != 4)
            return 0;
        if (type < 1 || type > 12) continue;
        const uint64_t size = static_cast<uint64_t>(kTypeSize[type]) * values;
        if (size > 4) {
            uint32_t offset;
            memcpy(&offset, field, 4);
            if (!little) offset = SwapBytes32(offset);
            if (offset > static_cast<uint32_t>(fileLength)) return 0;
            continue;
        }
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
    switch (ReadOrientation(f.get(), length)) {
    case 3: return 180;
    case 6: return 90;
    case 8: return 270;
    default: return 0;
    }
}

HBITMAP LoadImageBitmap(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background,
                        bool useThumbnail) {
    if (!path || width < 1 || height < 1 || !EnsureGdiplus()) return nullptr;
    std::unique_ptr<Gdiplus::Bitmap> source(Gdiplus::Bitmap::FromFile(path, FALSE));
    if (!source || source->GetLastStatus() != Gdiplus::Ok) return nullptr;
    int srcW = static_cast<int>(source->GetWidth());
    int srcH = static_cast<int>(source->GetHeight());
    if (srcW < 1 || srcH < 1) return nullptr;

    std::unique_ptr<Gdiplus::Image> thumbnail;
    Gdiplus::Image* picture = source.get();
    if (useThumbnail) {
        thumbnail.reset(source->GetThumbnailImage(static_cast<UINT>(width), static_cast<UINT>(height),
                                                  nullptr, nullptr));
        if (!thumbnail || thumbnail->GetLastStatus() != Gdiplus::Ok) return nullptr;
        picture = thumbnail.get();
    }

    switch (GetExifRotation(path)) {
    case 90: picture->RotateFlip(Gdiplus::Rotate90FlipNone); std::swap(srcW, srcH); break;
    case 180: picture->RotateFlip(Gdiplus::Rotate180FlipNone); break;
    case 270: picture->RotateFlip(Gdiplus::Rotate270FlipNone); std::swap(srcW, srcH); break;
    default: break;
    }

    Gdiplus::Bitmap target(width, height, PixelFormat32bppARGB);
    if (target.GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Rect dest(0, 0, width, height);
    if (keepAspect) {
        const float w = static_cast<float>(srcW), h = static_cast<float>(srcH);
        const int fitW = static_cast<int>(static_cast<float>(height) * w / h);
        const int fitH = static_cast<int>(static_cast<float>(width) * h / w);
        if (fitW >= width)
            dest = Gdiplus::Rect(0, (height - fitH) / 2, width, fitH);
        else
            dest = Gdiplus::Rect((width - fitW) / 2, 0, fitW, height);
    }
    {
        Gdiplus::Graphics graphics(&target);
        graphics.DrawImage(picture, dest);
    }
    HBITMAP result = nullptr;
    Gdiplus::Color behind(255, GetRValue(background), GetGValue(background), GetBValue(background));
    if (target.GetHBITMAP(behind, &result) != Gdiplus::Ok) return nullptr;
    return result;
}

void LoadThumbnailBitmap(CBitmap& bitmap, LPCWSTR path, int width, int height) {
    HBITMAP loaded = LoadImageBitmap(path, width, height, false, RGB(0, 0, 0), true);
    if (loaded) bitmap.Attach(loaded);
}
