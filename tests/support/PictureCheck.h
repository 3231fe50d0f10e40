// The picture check: captures a window as the screen shows it and finds what a
// person would see as unfinished in the default skin.
//
//   - a colour key left visible: pure blue (slider thumbs), pure red (button
//     regions), magenta (the image list's filler) anywhere in the window;
//   - a block of pure black (a progress thumb's surround, an unpainted bitmap)
//     or pure white (a window mask's surround, a system-drawn box) of 4x4
//     pixels or more: the default skin never shows either colour;
//   - a label whose background differs from what lies around it;
//   - an input (edit, combo box, list box) without a visible border: no ring
//     at or up to 4 pixels outside its rectangle stands out from the colour
//     around it.
//
// How a dialog's test uses it, once its window is shown at its design size and
// its messages are pumped (the test takes the desktop lock, see zelvio_test):
//
//   std::vector<picture::SArea> areas = SkinDialogAreas(dialog);  // tests/support/SkinPictureCheck.h
//   picture::SResult result = picture::CheckWindow(dialog.m_hWnd, areas, L"CropDialog");
//   EXPECT_TRUE(result.Ok()) << result.Describe();
//
// Areas can also be listed by hand ({name, client rectangle, kind}) for windows
// that are not skinned dialogs. A failing capture is written as
// <build>/<preset>/Testing/pictures/<name>.bmp, beside CTest's own output.
// User-interface thread of the window.
#pragma once

#include <windows.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/String.h"
#include "tests/support/BitmapFile.h"
#include "tests/support/TestPaths.h"

namespace picture {

enum class EKind {
    Control,  // drawn by the skin: keys and blocks only
    Label,    // text on the background it stands on
    Input,    // needs a visible border
};

struct SArea {
    CString name;
    RECT rect;  // in the window's client coordinates
    EKind kind;
};

// A client area as the screen shows it, top row first.
class CCapture {
public:
    CCapture() = default;
    CCapture(int width, int height) : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    void Set(int x, int y, COLORREF c) { m_pixels[static_cast<size_t>(y) * m_width + x] = c; }
    bool Save(const CString& path) const { return testing_support::WriteBmp24(path, m_width, m_height, m_pixels); }
    bool Empty() const { return m_pixels.empty(); }

private:
    int m_width = 0, m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// Paints the window and its children now and copies its client area from the
// screen (what the display shows, covered parts included: keep it on top).
inline CCapture CaptureScreen(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    GdiFlush();
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return CCapture();
    HDC screen = GetDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CCapture capture(w, h);
    if (dib) {
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const DWORD v = p[static_cast<size_t>(y) * w + x];
                capture.Set(x, y, RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
            }
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(dib);
    }
    ReleaseDC(nullptr, screen);
    return capture;
}

struct SResult {
    std::vector<std::string> faults;
    CString saved;  // where the failing capture went
    bool Ok() const { return faults.empty(); }
    std::string Describe() const {
        std::ostringstream out;
        for (const std::string& f : faults) out << "  " << f << "\n";
        if (!saved.IsEmpty()) out << "  capture: " << CStringToCodePage(saved, CP_UTF8).GetString() << "\n";
        return out.str();
    }
};

namespace detail {

inline int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

inline std::string Narrow(const CString& s) { return CStringToCodePage(s, CP_UTF8).GetString(); }

inline std::string Where(const std::vector<SArea>& areas, int x, int y) {
    std::ostringstream out;
    out << "at " << x << "," << y;
    for (const SArea& a : areas) {
        POINT p = {x, y};
        if (PtInRect(&a.rect, p)) {
            out << " in " << Narrow(a.name);
            break;
        }
    }
    return out.str();
}

inline bool InAnyArea(const std::vector<SArea>& areas, int x, int y) {
    POINT p = {x, y};
    for (const SArea& a : areas)
        if (PtInRect(&a.rect, p)) return true;
    return false;
}

// Pixels of the 1-pixel perimeter of r that lie in the capture, optionally
// leaving out those inside any area.
inline std::vector<COLORREF> Ring(const CCapture& c, RECT r, const std::vector<SArea>* skip) {
    std::vector<COLORREF> out;
    auto take = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) return;
        if (skip && InAnyArea(*skip, x, y)) return;
        out.push_back(c.At(x, y));
    };
    for (int x = r.left; x < r.right; ++x) {
        take(x, r.top);
        if (r.bottom - 1 > r.top) take(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        take(r.left, y);
        if (r.right - 1 > r.left) take(r.right - 1, y);
    }
    return out;
}

inline COLORREF Mode(const std::vector<COLORREF>& pixels) {
    std::map<COLORREF, int> count;
    COLORREF best = 0;
    int most = -1;
    for (COLORREF p : pixels)
        if (++count[p] > most) {
            most = count[p];
            best = p;
        }
    return best;
}

inline std::string Hex(COLORREF c) {
    char text[16];
    wsprintfA(text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

}  // namespace detail

// The checks on a capture; areas in the capture's coordinates.
inline SResult Check(const CCapture& c, const std::vector<SArea>& areas) {
    using namespace detail;
    SResult result;
    if (c.Empty()) {
        result.faults.push_back("nothing captured: the window has no client area");
        return result;
    }
    // Colour keys, one report a key.
    const struct { COLORREF colour; const char* name; } keys[] = {
        {RGB(0, 0, 255), "pure blue key"}, {RGB(255, 0, 0), "pure red key"}, {RGB(255, 0, 255), "magenta filler"}};
    for (const auto& key : keys) {
        int count = 0, fx = 0, fy = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.At(x, y) == key.colour && count++ == 0) {
                    fx = x;
                    fy = y;
                }
        if (count)
            result.faults.push_back(std::string(key.name) + " visible: " + std::to_string(count) + " pixels, first " +
                                    Where(areas, fx, fy));
    }
    // Blocks of pure black or white, one report a colour.
    const int kBlock = 4;
    for (COLORREF block : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
        std::vector<int> run(static_cast<size_t>(c.Width()), 0);  // same-colour pixels ending here, per column
        bool found = false;
        for (int y = 0; y < c.Height() && !found; ++y) {
            int across = 0;
            for (int x = 0; x < c.Width() && !found; ++x) {
                run[x] = c.At(x, y) == block ? run[x] + 1 : 0;
                across = run[x] >= kBlock ? across + 1 : 0;
                if (across >= kBlock) {
                    found = true;
                    result.faults.push_back(std::string(block ? "white" : "black") + " block (" + Hex(block) +
                                            ") " + Where(areas, x - kBlock + 1, y - kBlock + 1));
                }
            }
        }
    }
    for (const SArea& a : areas) {
        RECT r = a.rect;
        if (a.kind == EKind::Label) {
            std::vector<COLORREF> inside;
            for (int y = std::max(0L, r.top); y < std::min<LONG>(c.Height(), r.bottom); ++y)
                for (int x = std::max(0L, r.left); x < std::min<LONG>(c.Width(), r.right); ++x)
                    inside.push_back(c.At(x, y));
            RECT around = r;
            InflateRect(&around, 2, 2);
            std::vector<COLORREF> ring = Ring(c, around, &areas);
            if (inside.empty() || ring.empty()) continue;
            const COLORREF back = Mode(inside), behind = Mode(ring);
            if (Distance(back, behind) > 12)
                result.faults.push_back("label " + Narrow(a.name) + " on " + Hex(back) + " over a background of " +
                                        Hex(behind));
        } else if (a.kind == EKind::Input) {
            RECT outer = r;
            InflateRect(&outer, 7, 7);
            std::vector<COLORREF> around = Ring(c, outer, &areas);
            if (around.empty()) continue;
            const COLORREF behind = Mode(around);
            bool bordered = false;
            for (int d = 0; d <= 4 && !bordered; ++d) {
                RECT edge = r;
                InflateRect(&edge, d, d);
                std::vector<COLORREF> ring = Ring(c, edge, nullptr);
                const auto standing = std::count_if(ring.begin(), ring.end(),
                                                    [&](COLORREF p) { return Distance(p, behind) >= 60; });
                bordered = !ring.empty() && standing * 10 >= static_cast<long>(ring.size()) * 9;
            }
            if (!bordered)
                result.faults.push_back("input " + Narrow(a.name) + " has no visible border against " + Hex(behind));
        }
    }
    return result;
}

// Where failing captures go: <build>/<preset>/Testing/pictures/.
inline CString FailureFolder() {
    CString folder = testing_support::BinFolder() + L"..\\Testing";
    CreateDirectoryW(folder, nullptr);
    folder += L"\\pictures";
    CreateDirectoryW(folder, nullptr);
    return folder + L"\\";
}

// Captures, checks and keeps a failing capture under name (a passing check
// removes the one an earlier run left).
inline SResult CheckWindow(HWND window, const std::vector<SArea>& areas, LPCWSTR name) {
    CCapture capture = CaptureScreen(window);
    SResult result = Check(capture, areas);
    const CString path = FailureFolder() + name + L".bmp";
    if (result.Ok()) {
        DeleteFileW(path);  // a capture of an earlier failure would mislead
    } else if (!capture.Empty() && capture.Save(path)) {
        result.saved = path;
    }
    return result;
}

}  // namespace picture
