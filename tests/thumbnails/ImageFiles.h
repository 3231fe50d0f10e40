// Image files made by the tests themselves: GDI+ writes them in each format, and
// JPEG files get an EXIF block of a chosen orientation and byte order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/String.h"

namespace image_files {

// A width x height picture: left half red, right half green; mime picks the format
// ("image/bmp", "image/png", "image/jpeg", "image/gif").
bool Write(const CString& path, int width, int height, const wchar_t* mime);

// An APP1 Exif block holding the given directory entries (tag, type, count, value
// field as 4 raw bytes in the chosen order).
struct SEntry {
    unsigned short tag, type;
    unsigned count;
    unsigned value;
};
std::string ExifBlock(bool littleEndian, const std::vector<SEntry>& entries);

// The bytes of a file, and a file of bytes.
std::string ReadAll(const CString& path);
bool WriteAll(const CString& path, const std::string& bytes);

// jpeg with the block inserted right after the start-of-image marker.
std::string WithApp1(const std::string& jpeg, const std::string& block);

CString TempPath(const wchar_t* name);

}  // namespace image_files
