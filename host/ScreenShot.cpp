#include "host/ScreenShot.h"

#include <gdiplus.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"

namespace {

bool PngEncoder(CLSID& encoder) {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

bool SaveScreenArea(const RECT& area, const CString& path) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || path.IsEmpty() || !EnsureGdiplus()) return false;
    CLSID encoder = {};
    if (!PngEncoder(encoder)) return false;
    CClientDC screen(nullptr);
    CMemDC memory(screen);
    CBitmap bitmap;
    if (!screen.GetSafeHdc() || !memory.GetSafeHdc() || !bitmap.CreateCompatibleBitmap(screen, width, height))
        return false;
    {
        CSelectObject select(memory, bitmap);
        if (!memory.BitBlt(0, 0, width, height, screen, area.left, area.top)) return false;
    }
    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
    return image->Save(path, &encoder, nullptr) == Gdiplus::Ok;
}
