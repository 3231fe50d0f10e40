#include "framework/Image.h"

#include <gdiplus.h>
#include <shlwapi.h>

#include <climits>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Start-up and shut-down run under one lock: the first callers on two threads
// would otherwise both start GDI+ and one token would be lost.
SRWLOCK g_gdiplusLock = SRWLOCK_INIT;
ULONG_PTR g_gdiplusToken = 0;  // under g_gdiplusLock
std::atomic<bool> g_gdiplusUp{false};
CLSID g_jpegEncoder = {};      // found at start-up, under g_gdiplusLock
bool g_haveJpegEncoder = false;

}  // namespace

bool FindImageEncoder(const wchar_t* mime, CLSID* clsid) {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<char> storage(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(storage.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, mime) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool EnsureGdiplus() {
    if (g_gdiplusUp.load(std::memory_order_acquire)) return true;
    AcquireSRWLockExclusive(&g_gdiplusLock);
    if (!g_gdiplusUp.load(std::memory_order_relaxed)) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok) {
            g_haveJpegEncoder = FindImageEncoder(L"image/jpeg", &g_jpegEncoder);
            g_gdiplusUp.store(true, std::memory_order_release);
        } else {
            g_gdiplusToken = 0;
        }
    }
    const bool up = g_gdiplusUp.load(std::memory_order_relaxed);
    ReleaseSRWLockExclusive(&g_gdiplusLock);
    return up;
}

void ShutdownGdiplus() {
    AcquireSRWLockExclusive(&g_gdiplusLock);
    if (g_gdiplusUp.load(std::memory_order_relaxed)) {
        // Lowered before the shutdown, so that the lock-free test in EnsureGdiplus stops answering
        // true first.
        g_gdiplusUp.store(false, std::memory_order_release);
        Gdiplus::GdiplusShutdown(g_gdiplusToken);
        g_gdiplusToken = 0;
        g_haveJpegEncoder = false;
    }
    ReleaseSRWLockExclusive(&g_gdiplusLock);
}

bool SaveJpegFile(HBITMAP bitmap, const wchar_t* path) {
    if (!bitmap || !path || !*path || !EnsureGdiplus()) return false;
    // The encoder id is copied out so that the lock is not held during the slow encoding.
    AcquireSRWLockShared(&g_gdiplusLock);
    const bool haveEncoder = g_haveJpegEncoder;
    const CLSID encoder = g_jpegEncoder;
    ReleaseSRWLockShared(&g_gdiplusLock);
    if (!haveEncoder) return false;

    // A 32-bit DIB section is encoded straight from its pixels; anything else
    // goes through GDI+'s own copy of the bitmap.
    std::unique_ptr<Gdiplus::Bitmap> image;
    DIBSECTION section = {};
    // For a bitmap that is not a DIB section, GetObject fills only the smaller BITMAP and returns
    // that size, so the comparison tells the two apart.
    if (GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits &&
        section.dsBm.bmBitsPixel == 32 && section.dsBmih.biCompression == BI_RGB) {
        // GDI may still hold batched drawing calls; they must reach the pixels before these are
        // read directly.
        GdiFlush();
        const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
        const int stride = section.dsBm.bmWidthBytes;
        auto* first = static_cast<BYTE*>(section.dsBm.bmBits);
        const bool bottomUp = section.dsBmih.biHeight > 0;
        // GDI+ wants the address of the top row, which a bottom-up bitmap stores last. With 3 rows
        // of 400 bytes that is offset 800, and a stride of -400 then walks down the picture.
        if (bottomUp) first += static_cast<ptrdiff_t>(height - 1) * stride;
        // This constructor borrows the pixels without copying them, so the caller's bitmap must
        // stay alive until Save returns.
        image = std::make_unique<Gdiplus::Bitmap>(width, height, bottomUp ? -stride : stride,
                                                  PixelFormat32bppRGB, first);
    } else {
        image.reset(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
    }
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
    return image->Save(path, &encoder, nullptr) == Gdiplus::Ok;
}

bool CImage::Load(const wchar_t* path) {
    if (!path || !*path || !EnsureGdiplus()) return false;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path, FALSE));
    return image && image->GetLastStatus() == Gdiplus::Ok && TakePixels(image.get());
}

bool CImage::LoadFromMemory(const void* bytes, size_t size) {
    if (!bytes || size == 0 || size > UINT_MAX || !EnsureGdiplus()) return false;
    IStream* stream = SHCreateMemStream(static_cast<const BYTE*>(bytes), static_cast<UINT>(size));
    if (!stream) return false;
    bool loaded = false;
    {
        std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromStream(stream, FALSE));
        loaded = image && image->GetLastStatus() == Gdiplus::Ok && TakePixels(image.get());
    }
    stream->Release();
    return loaded;
}

bool CImage::TakePixels(Gdiplus::Bitmap* image) {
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
    // Cleared along with the handle, so the reported width and height do not outlast the bitmap.
    m_size = CSize();
    return static_cast<HBITMAP>(m_bitmap.Detach());
}

void CImage::Destroy() {
    m_bitmap.DeleteObject();
    m_size = CSize();
}
