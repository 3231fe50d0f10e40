// Helpers of the skin tests: a scratch folder removed with its object, text files
// written as the skin designer would, and 32-bit memory bitmaps whose pixels a
// test reads back directly.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/String.h"
#include "tests/support/BitmapFile.h"
#include "tests/support/TestPaths.h"

namespace skintest {

class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        static LONG counter = 0;
        m_path.Format(L"%szelvio-skin-%lu-%ld", base, GetCurrentProcessId(), InterlockedIncrement(&counter));
        CreateDirectoryW(m_path, nullptr);
    }
    ~TempFolder() {
        std::wstring from = m_path.Str();
        from.push_back(L'\0');  // SHFileOperation takes a double-terminated list
        SHFILEOPSTRUCTW op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    CString Path(const wchar_t* name) const { return m_path + L"\\" + name; }
    const CString& Folder() const { return m_path; }

private:
    CString m_path;
};

// Writes 8-bit text as it stands (the skin files are ASCII).
inline bool WriteFile(const CString& path, const std::string& text) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

// A top-down 32-bit bitmap of one colour, with direct access to its pixels.
class Dib {
public:
    Dib(int width, int height, COLORREF colour = RGB(0, 0, 0)) : m_width(width), m_height(height) {
        void* bits = nullptr;
        m_bitmap.CreateDIB32(width, height, &bits);
        m_bits = static_cast<DWORD*>(bits);
        Fill(colour);
    }
    HBITMAP Handle() const { return m_bitmap; }
    void Set(int x, int y, COLORREF c) { GdiFlush(); m_bits[y * m_width + x] = ToPixel(c); }
    COLORREF Get(int x, int y) const {
        GdiFlush();
        DWORD p = m_bits[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Fill(COLORREF c) {
        GdiFlush();
        for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = ToPixel(c);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    static DWORD ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
    CBitmap m_bitmap;
    DWORD* m_bits = nullptr;
    int m_width, m_height;
};

// The bitmap as a 24-bit BMP file, as the skin generator writes them.
inline bool WriteBitmapFile(const CString& path, const Dib& dib) {
    std::vector<COLORREF> rgb;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) rgb.push_back(dib.Get(x, y));
    return testing_support::WriteBmp24(path, dib.Width(), dib.Height(), rgb);
}

// The colour of a pixel of a bitmap (selected into a memory DC for the read).
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    CMemDC dc(nullptr);
    CSelectObject sel(dc, bitmap);
    return dc.GetPixel(x, y);
}

inline CString TestSkin(const wchar_t* name) {
    return testing_support::BinFolder() + L"testskins\\" + name + L"\\skin.ini";
}

}  // namespace skintest
