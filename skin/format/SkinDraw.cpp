/*
 * Makes regions, masked drawings and copies out of bitmaps with plain GDI calls. Code that must
 * look at single pixels first brings them into 32-bit top-down memory, by a blit into a DIB
 * section or by GetDIBits, and then works on that memory. Both colour-keyed draws share
 * CreateKeyMask and combine picture and destination with AND and OR blits, while the region code
 * collects solid runs in a RegionBuilder. CopyBitmapRect tries CopyDibRect before it falls back to
 * a device-compatible copy. A bitmap can be selected into one device context at a time, so
 * selections are kept in narrow scopes where the bitmap is needed again afterwards.
 */
#include "skin/format/SkinDraw.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Image.h"

// These are filled while the module's globals are initialised, so an initialiser in another source
// file may still see 0, and a later change of the system setting does not reach them.
int g_cyMenuSize = GetSystemMetrics(SM_CYMENUSIZE);
int g_cxMenuSize = GetSystemMetrics(SM_CXMENUSIZE);
int g_cxBorder = GetSystemMetrics(SM_CXBORDER);
int g_cyBorder = GetSystemMetrics(SM_CYBORDER);

namespace {

constexpr DWORD kRectsPerStep = 100;
constexpr DWORD kRectsPerRegion = 2000;

// Rectangles gathered for ExtCreateRegion, in the layout it expects.
class RegionBuilder {
public:
    // Adds the pixels x0 up to but not including x1 of row y as a rectangle one pixel high, and
    // widens the bounds to hold it.
    bool Add(LONG x0, LONG x1, LONG y) {
        if (m_count == m_capacity && !Grow()) return false;
        // Taken after Grow, because resizing may move the block; a pointer kept from an earlier
        // call could be stale.
        RECT* rects = reinterpret_cast<RECT*>(m_block.data() + sizeof(RGNDATAHEADER));
        SetRect(&rects[m_count++], x0, y, x1, y + 1);
        RGNDATAHEADER& h = Header();
        h.rcBound.left = std::min(h.rcBound.left, x0);
        h.rcBound.top = std::min(h.rcBound.top, y);
        h.rcBound.right = std::max(h.rcBound.right, x1);
        h.rcBound.bottom = std::max(h.rcBound.bottom, y + 1);
        if (m_count == kRectsPerRegion) return Flush();
        return true;
    }
    // Turns the rectangles so far into a region OR-ed into the result.
    bool Flush() {
        // The header has to exist even when nothing was added, as for a picture wholly of the key
        // colour.
        if (m_block.empty() && !Grow()) return false;
        RGNDATAHEADER& h = Header();
        h.nCount = m_count;
        // The size covers the whole block, filled or not; nCount tells how many of its rectangles
        // are in use.
        HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + m_capacity * sizeof(RECT)),
                                    reinterpret_cast<const RGNDATA*>(m_block.data()));
        if (!part) return false;
        if (m_result.IsNull()) {
            m_result.Attach(part);
        } else {
            const CRgn piece(part);
            m_result.CombineRgn(m_result, piece, RGN_OR);
        }
        // The capacity stays, so the next batch overwrites the same block without allocating
        // again.
        m_count = 0;
        ResetBounds();
        return true;
    }
    HRGN Detach() { return static_cast<HRGN>(m_result.Detach()); }

private:
    RGNDATAHEADER& Header() { return *reinterpret_cast<RGNDATAHEADER*>(m_block.data()); }
    // The bounds start inside out so that the first rectangle sets them all: min(MAXLONG, x0)
    // gives x0 and max(0, x1) gives x1.
    void ResetBounds() { SetRect(&Header().rcBound, MAXLONG, MAXLONG, 0, 0); }
    bool Grow() {
        try {
            bool first = m_block.empty();
            m_capacity += kRectsPerStep;
            // Resizing keeps the header and the rectangles already stored, so the header's fixed
            // fields are written on the first call alone.
            m_block.resize(sizeof(RGNDATAHEADER) + m_capacity * sizeof(RECT), 0);
            if (first) {
                RGNDATAHEADER& h = Header();
                h.dwSize = sizeof(RGNDATAHEADER);
                h.iType = RDH_RECTANGLES;
                ResetBounds();
            }
            return true;
        } catch (...) {
            return false;
        }
    }

    std::vector<BYTE> m_block;
    DWORD m_capacity = 0;
    DWORD m_count = 0;
    CRgn m_result;
};

// Without the cap a key of 250 with a tolerance of 10 would wrap round to 4, and the range would
// match nothing.
BYTE Upper(BYTE key, BYTE tolerance) { return static_cast<BYTE>(std::min(255, key + tolerance)); }

// A monochrome mask of a w x h area of source: set (white) where the pixel is
// exactly the key, clear elsewhere. The colours are compared here rather than
// by a colour-to-monochrome blit, which also compares the alpha byte that
// pictures loaded from files carry and then finds no key at all.
HBITMAP CreateKeyMask(HDC source, int x, int y, int w, int h, COLORREF key) {
    CMemDC work(source);
    CBitmap dib;
    void* bits = nullptr;
    if (!work || !dib.CreateDIB32(w, h, &bits)) return nullptr;
    {
        CSelectObject sel(work, dib);
        if (!sel.Selected() || !BitBlt(work, 0, 0, w, h, source, x, y, SRCCOPY)) return nullptr;
    }
    // GDI may batch its drawing; the flush makes sure the blit has reached the DIB's memory before
    // the code reads it directly.
    GdiFlush();
    // A COLORREF holds red in its low byte, a DIB pixel holds blue there, so the key is turned
    // round: RGB(255, 0, 128) becomes 0x00FF0080.
    const DWORD wanted = (static_cast<DWORD>(GetRValue(key)) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    // For a width of 17 this gives (32 / 16) * 2 = 4 bytes a row.
    const size_t stride = ((static_cast<size_t>(w) + 15) / 16) * 2;  // monochrome rows are WORD aligned
    std::vector<BYTE> mask(stride * static_cast<size_t>(h), 0);
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    // The leftmost pixel is the top bit of its byte: column 10 sets 0x20 in byte 1. The top byte
    // of the pixel is masked off before comparing, so alpha plays no part.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if ((pixels[static_cast<size_t>(row) * w + col] & 0x00FFFFFF) == wanted)
                mask[stride * row + col / 8] |= static_cast<BYTE>(0x80 >> (col % 8));
    // CreateBitmap copies the bits, so the vector may go when the function returns.
    return CreateBitmap(w, h, 1, 1, mask.data());
}

}  // namespace

// The bitmap is blitted into a 32-bit DIB, whatever its own depth, and each unbroken stretch of
// solid pixels in a row becomes one rectangle. The caller gets the finished region and must delete
// it or hand it to a window.
HRGN CreateRgnFromBitmap(HBITMAP bitmap, COLORREF key, COLORREF tolerance) {
    if (!bitmap) return nullptr;
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return nullptr;
    const int width = info.bmWidth, height = info.bmHeight;
    if (width <= 0 || height <= 0) return nullptr;

    CMemDC work(nullptr), source(nullptr);
    if (!work || !source) return nullptr;
    CBitmap dib;
    void* bits = nullptr;
    if (!dib.CreateDIB32(width, height, &bits)) return nullptr;
    {
        CSelectObject selDib(work, dib);
        CSelectObject selSource(source, bitmap);
        if (!selDib.Selected() || !selSource.Selected()) return nullptr;
        if (!BitBlt(work, 0, 0, width, height, source, 0, 0, SRCCOPY)) return nullptr;
    }
    GdiFlush();

    // The key is the low end of the range, not its middle: with a key channel of 100 and a
    // tolerance of 20, values 100 to 120 match and 99 does not. All three channels must match for
    // a pixel to be left out.
    const BYTE lr = GetRValue(key), lg = GetGValue(key), lb = GetBValue(key);
    const BYTE hr = Upper(lr, GetRValue(tolerance)), hg = Upper(lg, GetGValue(tolerance)),
               hb = Upper(lb, GetBValue(tolerance));
    // A pixel lies in memory as blue, green, red, so p[2] is red.
    auto transparent = [&](const BYTE* p) {
        return p[2] >= lr && p[2] <= hr && p[1] >= lg && p[1] <= hg && p[0] >= lb && p[0] <= hb;
    };

    // The DIB is top-down, so memory row y is picture row y.
    const size_t pitch = static_cast<size_t>(width) * 4;
    const BYTE* pixels = static_cast<const BYTE*>(bits);
    RegionBuilder builder;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = pixels + pitch * static_cast<size_t>(y);
        for (int x = 0; x < width;) {
            if (transparent(row + x * 4)) { ++x; continue; }
            // With pixels 2 to 4 solid and pixel 5 transparent, this adds x0 = 2 and x = 5, the
            // right edge being exclusive.
            int x0 = x;
            while (x < width && !transparent(row + x * 4)) ++x;
            if (!builder.Add(x0, x, y)) return nullptr;
        }
    }
    // Adds the rectangles left since the last full batch; without it they would be missing from
    // the region.
    if (!builder.Flush()) return nullptr;
    return builder.Detach();
}

void TransparentBlit(HDC dc, HBITMAP bitmap, COLORREF key, int x, int y) {
    if (!dc || !bitmap) return;
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return;
    CMemDC temp(dc);
    CSelectObject selSource(temp, bitmap);
    if (!selSource.Selected()) return;
    // The source uses the destination's mapping mode, so the size is converted to logical units;
    // in MM_TEXT it stays the pixel size.
    SetMapMode(temp, GetMapMode(dc));
    POINT size = {info.bmWidth, info.bmHeight};
    DPtoLP(temp, &size, 1);
    const int w = size.x, h = size.y;
    if (w <= 0 || h <= 0) return;

    // object: set where the source shows the key; back: its inverse.
    CMemDC back(dc), object(dc), work(dc), save(dc);
    CBitmap backBits, objectBits, workBits, saveBits;
    objectBits.Attach(CreateKeyMask(temp, 0, 0, w, h, key));
    backBits.Attach(CreateBitmap(w, h, 1, 1, nullptr));
    workBits.CreateCompatibleBitmap(dc, w, h);
    saveBits.CreateCompatibleBitmap(dc, w, h);
    if (objectBits.IsNull() || backBits.IsNull() || workBits.IsNull() || saveBits.IsNull()) return;
    CSelectObject selBack(back, backBits), selObject(object, objectBits), selWork(work, workBits),
        selSave(save, saveBits);

    // The caller's own bitmap is selected into temp and gets its key pixels blackened below, so
    // its pixels are saved first and put back at the end.
    BitBlt(save, 0, 0, w, h, temp, 0, 0, SRCCOPY);
    BitBlt(back, 0, 0, w, h, object, 0, 0, NOTSRCCOPY);

    // Monochrome sources become the destination's text (clear) and background
    // (set) colours: black and white, whatever the caller's DC holds.
    SetTextColor(work, RGB(0, 0, 0));
    SetBkColor(work, RGB(255, 255, 255));
    SetTextColor(temp, RGB(0, 0, 0));
    SetBkColor(temp, RGB(255, 255, 255));
    BitBlt(work, 0, 0, w, h, dc, x, y, SRCCOPY);
    // At key pixels the mask is white and the destination stays; elsewhere it turns black. The
    // next blit does the reverse to the source, so the OR after it takes each pixel from one side:
    // a key pixel gives destination OR 0, a solid one 0 OR source.
    BitBlt(work, 0, 0, w, h, object, 0, 0, SRCAND);
    BitBlt(temp, 0, 0, w, h, back, 0, 0, SRCAND);
    BitBlt(work, 0, 0, w, h, temp, 0, 0, SRCPAINT);
    // The result is put together off screen and reaches dc in one blit, so no half-done state
    // shows.
    BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
    BitBlt(temp, 0, 0, w, h, save, 0, 0, SRCCOPY);
}

// Works on a scaled copy of the source area, so the bitmap selected into source is not altered and
// needs no saving.
void DrawMaskedBitmap(HDC dc, int x, int y, int width, int height, HDC source, int srcX,
                      int srcY, int srcWidth, int srcHeight, COLORREF key) {
    if (!dc || !source || width <= 0 || height <= 0) return;
    CMemDC colourDC(dc), maskDC(dc);
    CBitmap colour, mask;
    colour.CreateCompatibleBitmap(dc, width, height);
    if (colour.IsNull()) return;
    CSelectObject selColour(colourDC, colour);

    if (width != srcWidth || height != srcHeight) {
        // COLORONCOLOR drops or repeats pixels without mixing them. A mode that blends would make
        // edge colours that no longer equal the key and would be drawn as a fringe.
        SetStretchBltMode(colourDC, COLORONCOLOR);
        StretchBlt(colourDC, 0, 0, width, height, source, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
    } else {
        BitBlt(colourDC, 0, 0, width, height, source, srcX, srcY, SRCCOPY);
    }
    // Made from the scaled copy, so the mask fits it pixel for pixel.
    mask.Attach(CreateKeyMask(colourDC, 0, 0, width, height, key));
    if (mask.IsNull()) return;
    CSelectObject selMask(maskDC, mask);

    // The mask's set bits, the key pixels, take the background colour and its clear bits the text
    // colour. Black and white here blacken the key pixels of the copy; the opposite pair on dc
    // below clears the place of the solid pixels, and the OR then joins both.
    SetBkColor(colourDC, RGB(0, 0, 0));
    SetTextColor(colourDC, RGB(255, 255, 255));
    BitBlt(colourDC, 0, 0, width, height, maskDC, 0, 0, SRCAND);

    // dc belongs to the caller, so its two colours are remembered and put back after the blits.
    COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, width, height, maskDC, 0, 0, SRCAND);
    BitBlt(dc, x, y, width, height, colourDC, 0, 0, SRCPAINT);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
}

CBitmap CopyDibRect(HBITMAP source, const RECT* rect, HDC dc) {
    CBitmap copy;
    // GetObject fills a whole DIBSECTION for a DIB section alone; for a device-dependent bitmap it
    // returns a smaller size, and the test turns that away.
    DIBSECTION section = {};
    if (!source || GetObjectW(source, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB)
        return copy;
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    const RECT area = rect ? *rect : RECT{0, 0, width, height};
    if (area.left < 0 || area.top < 0 || area.right > width || area.bottom > height || area.right <= area.left ||
        area.bottom <= area.top)
        return copy;
    const int w = area.right - area.left, h = area.bottom - area.top;
    void* bits = nullptr;
    if (!copy.CreateDIB32(w, h, &bits) || !bits) {
        copy.DeleteObject();
        return copy;
    }
    // The rows as GDI reads them, bottom-up whatever the section's own order
    // (which GetObject does not tell): scan 0 is the picture's bottom row.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CMemDC own(nullptr);
    if (w == width && h == height) {
        // The whole picture: straight into the copy, top row first.
        info.bmiHeader.biHeight = -height;
        if (GetDIBits(dc ? dc : static_cast<HDC>(own), source, 0, static_cast<UINT>(height), bits, &info,
                      DIB_RGB_COLORS) != height)
            copy.DeleteObject();
        return copy;
    }
    // GetDIBits can pick scan lines but not columns, so the needed rows are read at full width and
    // cut to area afterwards.
    std::vector<DWORD> rows(static_cast<size_t>(width) * static_cast<size_t>(h));
    // For a height of 100 and an area from 10 to 30, first is 70 and 20 scans are read. They
    // arrive bottom row first, so picture row 10 is the last one, index h - 1 - 0 = 19.
    const UINT first = static_cast<UINT>(height - area.bottom);
    if (GetDIBits(dc ? dc : static_cast<HDC>(own), source, first, static_cast<UINT>(h), rows.data(), &info,
                  DIB_RGB_COLORS) != h) {
        copy.DeleteObject();
        return copy;
    }
    auto* to = static_cast<DWORD*>(bits);
    for (int y = 0; y < h; ++y) {
        const DWORD* from = rows.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(width) + area.left;
        std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(w), from, static_cast<size_t>(w) * 4);
    }
    return copy;
}

// The members are set after everything has succeeded; an early return leaves size 0 and no pixels,
// which Cut tests for.
CDibRows::CDibRows(HBITMAP source) {
    DIBSECTION section = {};
    if (!source || GetObjectW(source, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB)
        return;
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    CMemDC own(nullptr);
    if (!own || GetDIBits(own, source, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        return;
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}

// The rows are stored top first, so row area.top + y is found directly, with no turning over. In a
// picture 200 wide, an area at left 10, top 5 starts at pixel 5 * 200 + 10 = 1010.
CBitmap CDibRows::Cut(const RECT& area) const {
    CBitmap copy;
    if (m_pixels.empty() || area.left < 0 || area.top < 0 || area.right > m_width || area.bottom > m_height ||
        area.right <= area.left || area.bottom <= area.top)
        return copy;
    const int w = area.right - area.left, h = area.bottom - area.top;
    void* bits = nullptr;
    if (!copy.CreateDIB32(w, h, &bits) || !bits) return CBitmap();
    auto* to = static_cast<DWORD*>(bits);
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(w),
                    m_pixels.data() + static_cast<size_t>(area.top + y) * static_cast<size_t>(m_width) + area.left,
                    static_cast<size_t>(w) * 4);
    return copy;
}

CBitmap CopyBitmapRect(HDC dc, HBITMAP source, const RECT* rect) {
    CBitmap copy;
    if (!dc || !source) return copy;
    copy = CopyDibRect(source, rect, dc);
    if (!copy.IsNull()) return copy;
    BITMAP info = {};
    if (GetObjectW(source, sizeof(info), &info) != sizeof(info)) return copy;
    const int w = rect ? rect->right - rect->left : info.bmWidth;
    const int h = rect ? rect->bottom - rect->top : info.bmHeight;
    if (!copy.CreateCompatibleBitmap(dc, w, h)) return copy;
    // The inner scope ends both selections before a failed copy is deleted, since GDI does not
    // delete a bitmap that is still selected into a device context.
    bool copied;
    {
        CMemDC from(dc), to(dc);
        CSelectObject selFrom(from, source), selTo(to, copy);
        copied = rect ? StretchBlt(to, 0, 0, w, h, from, rect->left, rect->top, w, h, SRCCOPY) != FALSE
                      : BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY) != FALSE;
    }
    if (!copied) copy.DeleteObject();
    return copy;
}

BOOL DrawBitmap(HDC dc, HBITMAP bitmap, const RECT* rect, BOOL stretch) {
    if (!dc || !bitmap || !rect) return FALSE;
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return FALSE;
    CMemDC memory(dc);
    CSelectObject sel(memory, bitmap);
    const int w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (!stretch) return BitBlt(dc, rect->left, rect->top, w, h, memory, 0, 0, SRCCOPY);
    CSaveDC saved(dc);  // the stretch mode goes back as it was
    SetStretchBltMode(dc, COLORONCOLOR);
    return StretchBlt(dc, rect->left, rect->top, w, h, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

void StretchBitmapPart(HDC dc, HBITMAP bitmap, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    // StretchBlt mirrors the picture when source and destination extents differ in sign, so a
    // negative destination size is turned away along with an empty one.
    if (!dc || !bitmap || w <= 0 || h <= 0) return;
    CMemDC memory(dc);
    CSelectObject sel(memory, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, w, h, memory, sx, sy, sw, sh, SRCCOPY);
}

// The exact minor versions are tested before the general answer of their platform: 5.1 gives 8,
// while 5.2 and 10.0 match no test and fall through to 5.
int OSVersionCodeFor(DWORD platform, DWORD major, DWORD minor) {
    switch (platform) {
    case VER_PLATFORM_WIN32s:
        return 1;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (major == 4 && minor == 10) return 3;
        if (major == 4 && minor == 90) return 4;
        return 2;
    case VER_PLATFORM_WIN32_NT:
        if (major == 4) return 6;
        if (major == 5 && minor == 0) return 7;
        if (major == 5 && minor == 1) return 8;
        if (major == 6) return 9;
        return 5;
    default:
        return 0;
    }
}

int GetOSVersionCode() {
    OSVERSIONINFOW info = {};
    // GetVersionExW fails unless the structure's size is set first.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // From Windows 8.1 on, the version reported depends on the program's manifest: without an
    // entry for the newer system it is 6.2, which maps to 9.
    if (!GetVersionExW(&info)) return 0;
#pragma GCC diagnostic pop
    return OSVersionCodeFor(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}
