// Free GDI helpers the skin toolkit and the owner-drawn lists share: a window
// region from a colour-keyed bitmap, colour-keyed drawing, cutting a rectangle out
// of a bitmap, a plain bitmap draw, a coarse Windows version code and a few system
// metrics read once at load.
//
// The caller owns every handle it passes in and every handle it gets back. No
// state is kept between calls except the cached metrics. Any thread may call
// them with handles it owns.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/GdiObject.h"

extern int g_cyMenuSize;
extern int g_cxMenuSize;
extern int g_cxBorder;
extern int g_cyBorder;

// Region of every pixel whose colour lies outside key .. key + tolerance (per
// channel, clipped to 255). NULL when the bitmap is NULL or memory runs out.
HRGN CreateRgnFromBitmap(HBITMAP bitmap, COLORREF key, COLORREF tolerance);
// Draws the whole bitmap at (x, y), pixels of exactly the key colour left out.
void TransparentBlit(HDC dc, HBITMAP bitmap, COLORREF key, int x, int y);
// Draws (stretching if needed) a rectangle of the bitmap selected into source,
// pixels of exactly the key colour left out.
void DrawMaskedBitmap(HDC dc, int x, int y, int width, int height, HDC source, int srcX,
                      int srcY, int srcWidth, int srcHeight, COLORREF key);
// A new bitmap holding rect of source (all of it for NULL): a 32-bit DIB
// section when source is one and rect lies inside it, else a bitmap compatible
// with dc; a null bitmap when it cannot be made or the copy fails.
CBitmap CopyBitmapRect(HDC dc, HBITMAP source, const RECT* rect);
// The 32-bit DIB section case of CopyBitmapRect alone (dc, or a memory DC when
// NULL, reads the pixels): a null bitmap when source is not a 32-bit DIB section
// or rect leaves it.
CBitmap CopyDibRect(HBITMAP source, const RECT* rect, HDC dc = nullptr);
// The pixels of a 32-bit DIB section read once, for many rectangles to be cut
// from it: Cut gives what CopyDibRect gives for the same rectangle, without
// reading the picture again. Empty for any other bitmap (Cut is then null).
class CDibRows {
public:
    explicit CDibRows(HBITMAP source);
    CBitmap Cut(const RECT& rect) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<DWORD>& Pixels() const { return m_pixels; }

private:
    int m_width = 0, m_height = 0;
    std::vector<DWORD> m_pixels;  // rows top first
};
// Stretches the whole bitmap into rect, or copies a rect-sized part of its top-left.
BOOL DrawBitmap(HDC dc, HBITMAP bitmap, const RECT* rect, BOOL stretch);
// Stretches the source rectangle of a bitmap into a destination rectangle
// (nothing for a NULL bitmap or an empty destination).
void StretchBitmapPart(HDC dc, HBITMAP bitmap, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
// 0 failed, 1 Win32s, 2-4 Windows 9x, 5-9 NT (9 for 6.x; 5 for 5.2 and for 7 and up).
int GetOSVersionCode();
// Maps a version to its code; exposed so the table can be tested on any system.
int OSVersionCodeFor(DWORD platform, DWORD major, DWORD minor);
// Decodes an image file (any format GDI+ reads) into the bitmap as a 32-bit DIB
// and stores its size; FALSE leaves the bitmap unchanged. Skin pictures are
// decoded once a process: each decoded file is kept under its full path with a
// digest of its bytes, which every call reads again (a changed file, or another
// skin's, is decoded anew), and every call gets a copy of its own
// (skin/format/SkinImageCache.cpp).
BOOL LoadImageFile(LPCWSTR path, CBitmap* bitmap, SIZE* size);
// Lets go of every kept picture (at the module's end); the next load decodes again.
void FreeSkinImageCache();
// Sets how many bytes of decoded pixels are kept at most (64 MB at start) and
// gives the previous cap; pictures beyond it go, least recently used first.
size_t SetSkinImageCacheCap(size_t bytes);
// How many decoded pictures are kept, their bytes, and how many files were
// decoded since the process started.
int SkinImageCacheCount();
size_t SkinImageCacheBytes();
int SkinImageDecodeCount();
