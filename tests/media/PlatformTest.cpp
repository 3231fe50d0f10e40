// The platform the module stands on works under this Wine: a display for windows,
// GDI+ for JPEG files.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include "framework/String.h"

namespace {

TEST(Platform, WindowCanBeCreatedAndPainted) {
    HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  10, 10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Ends the test here, since GetDC on a null window returns the whole screen's context and the
    // checks below could pass without a window.
    ASSERT_NE(nullptr, window) << "no display: " << GetLastError();
    HDC dc = GetDC(window);
    EXPECT_NE(nullptr, dc);
    EXPECT_GE(GetDeviceCaps(dc, BITSPIXEL), 24);
    ReleaseDC(window, dc);
    EXPECT_TRUE(DestroyWindow(window));
}

// Needs GDI+ started. Leaves clsid unwritten when it returns false.
bool FindEncoder(const wchar_t* mime, CLSID* clsid) {
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    if (!bytes) return false;
    // Sized by bytes, not count: the strings that the entries point to, MimeType among them, lie
    // in the same buffer behind the array.
    std::string storage(bytes, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(&storage[0]);
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) == 0) { *clsid = codecs[i].Clsid; return true; }
    }
    return false;
}

TEST(Platform, GdiPlusWritesAndReadsAJpeg) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        CString path = CString(temp) + L"zelvio_probe.jpg";
        Gdiplus::Bitmap bitmap(64, 48, PixelFormat24bppRGB);
        {
            // The inner block ends the drawing on the bitmap before Save reads it.
            Gdiplus::Graphics g(&bitmap);
            Gdiplus::SolidBrush red(Gdiplus::Color(255, 200, 30, 30));
            g.FillRectangle(&red, 0, 0, 64, 48);
        }
        CLSID jpeg;
        ASSERT_TRUE(FindEncoder(L"image/jpeg", &jpeg));
        ASSERT_EQ(Gdiplus::Ok, bitmap.Save(path, &jpeg, nullptr));
        Gdiplus::Bitmap back(path.GetString());
        EXPECT_EQ(64u, back.GetWidth());
        EXPECT_EQ(48u, back.GetHeight());
        Gdiplus::Color c;
        back.GetPixel(32, 24, &c);
        // JPEG is lossy, so a red of 200 may come back as anything from 188 to 212.
        EXPECT_NEAR(200, c.GetR(), 12);
        EXPECT_NEAR(30, c.GetG(), 12);
        DeleteFileW(path);
    }
    // Comes after the block because the bitmaps must be destroyed while GDI+ is still running.
    Gdiplus::GdiplusShutdown(token);
}

}  // namespace
