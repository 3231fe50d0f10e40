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

// A width x height picture of one colour.
bool WriteSolid(const CString& path, int width, int height, const wchar_t* mime, COLORREF colour);

// An APP1 Exif block whose first directory holds the orientation and whose
// second (IFD1) points at the thumbnail JPEG, as cameras write it. The deltas
// move the stored offset and length away from the truth; ifd1 != 0 replaces
// the second directory's offset: broken blocks.
std::string ExifBlockWithThumbnail(bool littleEndian, unsigned orientation, const std::string& thumbnail,
                                   int offsetDelta = 0, int lengthDelta = 0, unsigned ifd1 = 0);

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
