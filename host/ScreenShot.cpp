/*
 * Copies a screen rectangle into a memory bitmap, wraps that in a GDI+ image and saves it with the
 * PNG encoder.
 */
#include "host/ScreenShot.h"

#include <gdiplus.h>

#include <memory>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"

bool SaveScreenArea(const RECT& area, const CString& path) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || path.IsEmpty() || !EnsureGdiplus()) return false;
    CLSID encoder = {};
    if (!FindImageEncoder(L"image/png", &encoder)) return false;
    CClientDC screen(nullptr);
    CMemDC memory(screen);
    CBitmap bitmap;
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would be monochrome too.
    if (!screen.GetSafeHdc() || !memory.GetSafeHdc() || !bitmap.CreateCompatibleBitmap(screen, width, height))
        return false;
    {
        // The block ends the selection before FromHBITMAP, which must not get a bitmap still
        // selected into a DC.
        CSelectObject select(memory, bitmap);
        if (!memory.BitBlt(0, 0, width, height, screen, area.left, area.top)) return false;
    }
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
    return image->Save(path, &encoder, nullptr) == Gdiplus::Ok;
}
