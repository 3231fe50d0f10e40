/*
 * Makes 32-bit bitmaps whose pixels can be written directly in memory, and reads back a bitmap's
 * dimensions.
 */
#include "framework/GdiObject.h"

bool CBitmap::CreateDIB32(int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory; a positive one would store the rows
    // bottom up.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits) *bits = bitmap ? pixels : nullptr;
    return Attach(bitmap);
}

CSize CBitmap::GetSize() const {
    BITMAP info = {};
    if (!GetBitmap(&info)) return CSize();
    return CSize(info.bmWidth, info.bmHeight);
}
