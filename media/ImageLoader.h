// Image files as GDI bitmaps of a requested size: GDI+ decoding, the camera's
// rotation from a JPEG's EXIF block, optional letterbox and optional use of the
// file's thumbnail. Free functions without state; the caller owns each bitmap.
// Safe on any thread once GDI+ runs (the loader starts it on first use).
#pragma once

#include <windows.h>

#include <cstdint>

class CBitmap;

// A 32-bit bitmap of exactly width x height, or NULL on any failure. With
// keepAspect the picture is fitted and centred, the bars in background.
HBITMAP LoadImageBitmap(LPCWSTR path, int width, int height, bool keepAspect, COLORREF background,
                        bool useThumbnail);

// The list items' form: stretched thumbnail on black. On failure the bitmap
// keeps its old picture.
void LoadThumbnailBitmap(CBitmap& bitmap, LPCWSTR path, int width, int height);

// Clockwise rotation recorded in a JPEG's EXIF orientation: 0, 90, 180 or 270.
int GetExifRotation(LPCWSTR path);

uint32_t SwapBytes32(uint32_t value);
