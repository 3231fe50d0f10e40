// Writes pictures as 24-bit BMP files, for tests that load them back as a skin
// would and for failing captures kept for a reader to look at.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

// rgb holds width * height COLORREFs, top row first.
inline bool WriteBmp24(LPCWSTR path, int width, int height, const std::vector<COLORREF>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    const DWORD pitch = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = pitch * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageSize;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = imageSize;
    std::vector<BYTE> bits(imageSize, 0);
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits.data() + pitch * static_cast<DWORD>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = ::WriteFile(out, &file, sizeof(file), &written, nullptr) && written == sizeof(file) &&
              ::WriteFile(out, &info, sizeof(info), &written, nullptr) && written == sizeof(info) &&
              ::WriteFile(out, bits.data(), imageSize, &written, nullptr) && written == imageSize;
    CloseHandle(out);
    return ok;
}

}  // namespace testing_support
