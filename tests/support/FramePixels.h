// Lossless frames for the transition tests: pictures made from a pixel function,
// pixels read back from a bitmap, and a renderer whose save step keeps every
// frame in memory (and, when asked, still writes the JPEG file).
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "framework/FindFile.h"
#include "framework/GdiObject.h"
#include "framework/String.h"
#include "media/TransitionRenderer.h"

namespace frame_pixels {

struct SPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0x00RRGGBB, top row first
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFF; }
};

inline uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

// A 32-bit top-down DIB section whose pixel (x, y) is colour(x, y).
inline HBITMAP MakeBitmap(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    CBitmap bitmap;
    void* bits = nullptr;
    if (!bitmap.CreateDIB32(w, h, &bits)) return nullptr;
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = colour(x, y);
    GdiFlush();
    return static_cast<HBITMAP>(bitmap.Detach());
}

inline SPicture Read(HBITMAP bitmap) {
    SPicture picture;
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof(info), &info)) return picture;
    picture.w = info.bmWidth;
    picture.h = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    picture.px.resize(static_cast<size_t>(picture.w) * static_cast<size_t>(picture.h));
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = picture.w;
    bi.bmiHeader.biHeight = -picture.h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(picture.h), picture.px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (uint32_t& p : picture.px) p &= 0xFFFFFF;
    return picture;
}

// A 32-bit BMP file of the picture, written without GDI+.
inline bool WriteBmp(const wchar_t* path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = w;
    info.biHeight = -h;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(w) * static_cast<DWORD>(h) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + bytes;
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = colour(x, y);
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    bool ok = fwrite(&file, sizeof(file), 1, f) == 1 && fwrite(&info, sizeof(info), 1, f) == 1 &&
              fwrite(px.data(), 1, bytes, f) == bytes;
    return fclose(f) == 0 && ok;
}

// Files directly in a folder.
inline int CountFiles(const CString& folder) {
    int n = 0;
    for (CFindFile find(folder + L"\\*"); find.Found(); find.Next())
        if (!find.IsFolder()) ++n;
    return n;
}

// Removes everything inside folder (files and folders), keeping folder itself.
inline void EmptyFolder(const CString& folder) {
    for (CFindFile find(folder + L"\\*"); find.Found(); find.Next()) {
        const CString name(find.Data().cFileName);
        if (name == L"." || name == L"..") continue;
        const CString path = folder + L"\\" + name;
        if (find.IsFolder()) {
            EmptyFolder(path);
            RemoveDirectoryW(path);
        } else {
            DeleteFileW(path);
        }
    }
}

// A new empty folder under the temporary folder, without a trailing backslash
// (emptied when an earlier process of the same id left it behind).
inline CString NewTempFolder(const wchar_t* tag) {
    static int serial = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    CString folder;
    folder.Format(L"%szelvio-%s-%lu-%d", temp, tag, GetCurrentProcessId(), ++serial);
    if (!CreateDirectoryW(folder, nullptr)) EmptyFolder(folder);
    return folder;
}

// Keeps each saved frame, its name and number. Files are written only with
// writeFiles (then a frame is listed when its file was written, as the real
// save step does); without it every frame's path is listed as if written.
class CCapturingRenderer : public CImageSpecific {
public:
    struct SFrame {
        CString name;
        int number;
        SPicture picture;
    };
    std::vector<SFrame> saved;
    bool writeFiles = false;
    // Called after each save, with the number of frames saved so far.
    std::function<void(size_t)> afterSave;

    void SaveFrameFile(HBITMAP bitmap, LPCWSTR folder, CString name, int number) override {
        saved.push_back({name, number, Read(bitmap)});
        if (writeFiles) {
            CImageSpecific::SaveFrameFile(bitmap, folder, name, number);
        } else {
            CString path;
            path.Format(L"%s%s_%d.jpg", folder, name.GetString(), number);
            m_frames.push_back(path);
        }
        if (afterSave) afterSave(saved.size());
    }
    void SetSize(int w, int h) {
        m_nWidth = w;
        m_nHeight = h;
    }
};

}  // namespace frame_pixels
