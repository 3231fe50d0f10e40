#include "framework/Image.h"

#include <gdiplus.h>

#include <memory>

namespace {
ULONG_PTR g_gdiplusToken = 0;
}  // namespace

bool EnsureGdiplus() {
    if (g_gdiplusToken) return true;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

void ShutdownGdiplus() {
    if (!g_gdiplusToken) return;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
}

bool CImage::Load(const wchar_t* path) {
    if (!path || !*path || !EnsureGdiplus()) return false;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path, FALSE));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
    int width = static_cast<int>(image->GetWidth());
    int height = static_cast<int>(image->GetHeight());
    if (width <= 0 || height <= 0) return false;

    // Copy through LockBits into our own DIB section, so the result is always a
    // 32-bit top-down bitmap whatever the file's own format.
    CBitmap bitmap;
    void* bits = nullptr;
    if (!bitmap.CreateDIB32(width, height, &bits)) return false;
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data = {};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = bits;
    if (image->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                        PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    image->UnlockBits(&data);
    GdiFlush();
    m_bitmap = std::move(bitmap);
    m_size = CSize(width, height);
    return true;
}

HBITMAP CImage::Detach() {
    m_size = CSize();
    return static_cast<HBITMAP>(m_bitmap.Detach());
}

void CImage::Destroy() {
    m_bitmap.DeleteObject();
    m_size = CSize();
}
