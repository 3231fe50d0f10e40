// CImage: an image file decoded by GDI+ (BMP, PNG, JPEG, GIF, TIFF, ICO) into a
// 32-bit GDI bitmap the caller can draw or take over.
//
// GDI+ is started on the first decode or save (never from DllMain), from whichever
// thread comes first, and stays up until ShutdownGdiplus. A CImage object is used
// on one thread at a time; EnsureGdiplus and SaveJpegFile may be called from any
// thread at once (the slideshow's render thread decodes and encodes while the
// user-interface thread loads pictures).
#pragma once

#include <windows.h>

#include "framework/GdiObject.h"

namespace Gdiplus { class Bitmap; }

class CImage {
public:
    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Decodes the file; false (and the image left as it was) when it cannot be read.
    bool Load(const wchar_t* path);
    // The same for a file's bytes in memory (the caller keeps them).
    bool LoadFromMemory(const void* bytes, size_t size);
    bool IsNull() const { return m_bitmap.IsNull(); }
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    // Hands the bitmap to the caller, who then owns it; the image becomes empty.
    HBITMAP Detach();
    void Destroy();

private:
    bool TakePixels(Gdiplus::Bitmap* image);

    CBitmap m_bitmap;
    CSize m_size;
};

// Starts GDI+ once for the process; false when it cannot run. Any thread.
bool EnsureGdiplus();
// Call only when no thread uses GDI+ any more.
void ShutdownGdiplus();

// The CLSID of GDI+'s encoder for a MIME type ("image/png"); false when there is
// none. GDI+ must be started (EnsureGdiplus). Any thread.
bool FindImageEncoder(const wchar_t* mime, CLSID* clsid);

// Writes a bitmap (the caller keeps it) as a JPEG file with the standard encoder
// at its default quality; false when it could not be written. Any thread.
bool SaveJpegFile(HBITMAP bitmap, const wchar_t* path);
