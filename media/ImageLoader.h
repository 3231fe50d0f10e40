// Image files as GDI bitmaps or pixels of a requested size: GDI+ decoding, the
// camera's rotation from a JPEG's EXIF block, optional letterbox and optional
// use of the file's thumbnail. Free functions without state; the caller owns
// each bitmap. Safe on any thread once GDI+ runs (the loader starts it on first
// use); a bitmap is best made on the thread that draws it, from pixels that a
// worker thread loaded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CBitmap;

// A 32-bit bitmap of exactly width x height, or NULL on any failure. With
// keepAspect the picture is fitted and centred, the bars in background.
// useThumbnail: a JPEG's EXIF thumbnail stands in for the photo (which is then
// never decoded whole) when the size it declares is sane (no larger than the
// photo's, nor than a small bound), it decodes, and its part with the photo's
// shape covers what it is drawn into; fitted by the photo's size. Otherwise the
// photo's GDI+ thumbnail is drawn, or the photo itself when the file's
// thumbnail could not serve.
HBITMAP LoadImageBitmap(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background,
                        bool useThumbnail);

// The same picture as width x height pixels, rows top-down, 0x00RRGGBB each,
// over background; false (and no pixels) on any failure.
bool LoadImagePixels(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background, bool useThumbnail,
                     std::vector<uint32_t>& pixels);

// The JPEG bytes of the thumbnail a JPEG's EXIF block carries (its second
// directory), every offset checked; empty when there is none.
std::string ReadExifThumbnail(LPCWSTR path);

// The list items' form: stretched thumbnail on black. On failure the bitmap
// keeps its old picture.
void LoadThumbnailBitmap(CBitmap& bitmap, LPCWSTR path, int width, int height);

// Clockwise rotation recorded in a JPEG's EXIF orientation: 0, 90, 180 or 270.
int GetExifRotation(LPCWSTR path);

uint32_t SwapBytes32(uint32_t value);
