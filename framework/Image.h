// CImage: an image file decoded by GDI+ (BMP, PNG, JPEG, GIF, TIFF, ICO) into a
// 32-bit GDI bitmap the caller can draw or take over.
//
// GDI+ is started on the first decode (never from DllMain) and stays up until
// ShutdownGdiplus, which the module calls when it is being released. Use on the
// user-interface thread.
#pragma once

#include <windows.h>

#include "framework/GdiObject.h"

class CImage {
public:
    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Decodes the file; false (and the image left as it was) when it cannot be read.
    bool Load(const wchar_t* path);
    bool IsNull() const { return m_bitmap.IsNull(); }
    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    // Hands the bitmap to the caller, who then owns it; the image becomes empty.
    HBITMAP Detach();
    void Destroy();

private:
    CBitmap m_bitmap;
    CSize m_size;
};

// Starts GDI+ once for the process; false when it cannot run.
bool EnsureGdiplus();
void ShutdownGdiplus();
