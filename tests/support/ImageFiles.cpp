/*
 * Makes image files with GDI+ and builds Exif blocks as plain byte strings. The picture writers
 * draw into a 24-bit bitmap and save it through the encoder found for the MIME type. The Exif
 * builders append each number through Put16 and Put32 in the chosen byte order, then wrap the
 * result in an APP1 segment. A test can read a saved JPEG back, insert such a block with WithApp1
 * and write the bytes out again.
 */
#include "tests/support/ImageFiles.h"

#include <gdiplus.h>

#include <fstream>
#include <sstream>

#include "framework/Image.h"

namespace image_files {

namespace {
// GDI+ is asked for the size first because the codec array and the strings it points to share one
// buffer, larger than count entries alone. On false, clsid is left unset.
bool FindEncoder(const wchar_t* mime, CLSID* clsid) {
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    if (!bytes) return false;
    std::vector<char> storage(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(storage.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// 0x0112 becomes 12 01 when little and 01 12 when big.
void Put16(std::string& out, bool little, unsigned v) {
    if (little) { out += char(v & 0xFF); out += char((v >> 8) & 0xFF); }
    else { out += char((v >> 8) & 0xFF); out += char(v & 0xFF); }
}
// The order of the two halves must follow the byte order too: 26 becomes 1A 00 00 00 or 00 00 00
// 1A.
void Put32(std::string& out, bool little, unsigned v) {
    if (little) { Put16(out, true, v & 0xFFFF); Put16(out, true, v >> 16); }
    else { Put16(out, false, v >> 16); Put16(out, false, v & 0xFFFF); }
}
}  // namespace

bool Write(const CString& path, int width, int height, const wchar_t* mime) {
    if (!EnsureGdiplus()) return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 220, 20, 20)), green(Gdiplus::Color(255, 20, 200, 20));
        g.FillRectangle(&red, 0, 0, width / 2, height);
        // Green takes the remainder, so an odd width leaves no gap: width 5 gives 2 red and 3
        // green columns.
        g.FillRectangle(&green, width / 2, 0, width - width / 2, height);
    }
    CLSID encoder;
    // The lookup must come first, as Save may use encoder only after it was filled.
    return FindEncoder(mime, &encoder) && bitmap.Save(path, &encoder, nullptr) == Gdiplus::Ok;
}

bool WriteSolid(const CString& path, int width, int height, const wchar_t* mime, COLORREF colour) {
    if (!EnsureGdiplus()) return false;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    CLSID encoder;
    return FindEncoder(mime, &encoder) && bitmap.Save(path, &encoder, nullptr) == Gdiplus::Ok;
}

// Offsets inside the block count from the II or MM mark, not from the Exif prefix before it.
std::string ExifBlockWithThumbnail(bool little, unsigned orientation, const std::string& thumbnail, int offsetDelta,
                                   int lengthDelta, unsigned ifd1) {
    // Header (8), IFD0 at 8 with one entry (18), IFD1 at 26 with three (42): the
    // thumbnail follows at 68.
    std::string tiff = little ? "II" : "MM";
    Put16(tiff, little, 42);
    Put32(tiff, little, 8);
    Put16(tiff, little, 1);
    Put16(tiff, little, 0x0112), Put16(tiff, little, 3), Put32(tiff, little, 1);
    Put16(tiff, little, orientation), Put16(tiff, little, 0);
    // 0 selects the real offset 26, so a link of 0 cannot be asked for.
    Put32(tiff, little, ifd1 ? ifd1 : 26);
    Put16(tiff, little, 3);
    Put16(tiff, little, 0x0103), Put16(tiff, little, 3), Put32(tiff, little, 1), Put16(tiff, little, 6), Put16(tiff, little, 0);
    // Only the stored number moves: a delta of 4 stores 72 while the thumbnail stays at 68.
    Put16(tiff, little, 0x0201), Put16(tiff, little, 4), Put32(tiff, little, 1), Put32(tiff, little, static_cast<unsigned>(68 + offsetDelta));
    Put16(tiff, little, 0x0202), Put16(tiff, little, 4), Put32(tiff, little, 1);
    Put32(tiff, little, static_cast<unsigned>(static_cast<int>(thumbnail.size()) + lengthDelta));
    Put32(tiff, little, 0);
    tiff += thumbnail;
    // The explicit 6 keeps both zero bytes; without it the string would end after Exif.
    std::string body = std::string("Exif\0\0", 6) + tiff;
    std::string block = "\xFF\xE1";
    // JPEG lengths are big-endian whatever the TIFF order, and count their own two bytes but not
    // the marker. A 100-byte thumbnail gives 6 + 168 = 174, stored as 176. The field holds 16
    // bits, so the body must not exceed 65533 bytes.
    Put16(block, false, static_cast<unsigned>(body.size() + 2));
    return block + body;
}

std::string ExifBlock(bool little, const std::vector<SEntry>& entries) {
    std::string tiff = little ? "II" : "MM";
    Put16(tiff, little, 42);
    Put32(tiff, little, 8);
    Put16(tiff, little, static_cast<unsigned>(entries.size()));
    for (const SEntry& e : entries) {
        Put16(tiff, little, e.tag);
        Put16(tiff, little, e.type);
        Put32(tiff, little, e.count);
        // A short value sits in the first two bytes of the field.
        if (e.type == 3 && e.count == 1) { Put16(tiff, little, e.value); Put16(tiff, little, 0); }
        else Put32(tiff, little, e.value);
    }
    // A next-directory offset of 0 ends the chain, so this block has no IFD1.
    Put32(tiff, little, 0);
    std::string body = std::string("Exif\0\0", 6) + tiff;
    std::string block = "\xFF\xE1";
    Put16(block, false, static_cast<unsigned>(body.size() + 2));
    return block + body;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const CString& path) {
    std::ifstream in(CStringToCodePage(path, CP_ACP).GetString(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteAll(const CString& path, const std::string& bytes) {
    std::ofstream out(CStringToCodePage(path, CP_ACP).GetString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The marker is the first two bytes; jpeg must have at least those, or substr throws.
std::string WithApp1(const std::string& jpeg, const std::string& block) {
    return jpeg.substr(0, 2) + block + jpeg.substr(2);
}

// The same name gives the same path on each call, and no file is created here.
CString TempPath(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString path(temp);
    path += L"zelvio_thumbs_";
    path += name;
    return path;
}

}  // namespace image_files
