// The drawing surfaces of one transition, private to the transition renderer:
// each picture is a 32-bit top-down DIB section selected into a memory DC of
// its own, so effects can both blit with GDI and read or write pixels directly.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "media/TransitionRenderer.h"

struct CImageSpecific::SCanvas {
    struct SSurface {
        CBitmap bitmap;
        uint32_t* bits = nullptr;
        CMemDC dc;
        HGDIOBJ previous = nullptr;

        // A copy of source (black where it has no pixels, or all black for NULL).
        SSurface(int width, int height, HBITMAP source) {
            void* pixels = nullptr;
            if (!dc || !bitmap.CreateDIB32(width, height, &pixels)) return;
            bits = static_cast<uint32_t*>(pixels);
            previous = SelectObject(dc, bitmap);
            if (source) {
                CMemDC sourceDC(dc.GetSafeHdc());
                CSelectObject select(sourceDC, source);
                if (select.Selected()) ::BitBlt(dc, 0, 0, width, height, sourceDC, 0, 0, SRCCOPY);
            }
            GdiFlush();
        }
        ~SSurface() {
            if (previous) SelectObject(dc, previous);
        }
        SSurface(const SSurface&) = delete;
        SSurface& operator=(const SSurface&) = delete;
        operator HBITMAP() const { return bitmap; }  // NOLINT: passed to the save step
    };

    int w, h, frames;
    SSurface work;  // what the frames show; starts as the first picture
    SSurface from;  // the first picture as it was before the transition
    SSurface to;

    SCanvas(int width, int height, int frameCount, HBITMAP first, HBITMAP second)
        : w(width), h(height), frames(frameCount), work(width, height, first), from(width, height, first),
          to(width, height, second) {}
    bool Ready() const { return work.bits && from.bits && to.bits; }
};
