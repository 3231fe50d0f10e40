// CBufferedPaint: the one off-screen painting helper. It paints into an
// off-screen bitmap the size of an area, copied to the target DC in one blit
// when the object goes, so a window that paints many parts never flickers. The
// off-screen DC keeps the target's coordinates and starts filled with the
// target's background colour. When no memory DC or bitmap can be made, the
// painting goes straight to the target (filled the same way) and nothing is
// copied.
//
// Lives inside one paint on the thread that paints; declare it after the DC it
// copies to.
#pragma once

#include <windows.h>

#include <algorithm>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Geometry.h"

class CBufferedPaint {
public:
    CBufferedPaint(HDC target, const RECT& area) : CBufferedPaint(target, area, m_bitmap) {}
    // surface: an off-screen bitmap the caller keeps from one paint to the
    // next, used again while it is at least the area's size and made anew at
    // that size otherwise (a new bitmap's first fill costs several times a fill
    // of one already used).
    CBufferedPaint(HDC target, const RECT& area, CBitmap& surface)
        : m_target(target), m_area(area), m_memory(target), m_direct(target) {
        const int width = std::max(1, m_area.Width()), height = std::max(1, m_area.Height());
        BITMAP kept = {};
        if (surface.IsNull() || !::GetObjectW(surface, sizeof(kept), &kept) || kept.bmWidth < width ||
            kept.bmHeight < height) {
            surface.DeleteObject();
            surface.CreateCompatibleBitmap(target, width, height);
        }
        if (m_memory.GetSafeHdc() && !surface.IsNull()) {
            m_select = ::SelectObject(m_memory, surface);
            ::SetWindowOrgEx(m_memory, m_area.left, m_area.top, nullptr);
            m_paint = &m_memory;
        }
        m_paint->FillSolidRect(m_area, ::GetBkColor(target));
    }
    ~CBufferedPaint() {
        if (!IsOffScreen()) return;
        ::BitBlt(m_target, m_area.left, m_area.top, m_area.Width(), m_area.Height(), m_memory, m_area.left,
                 m_area.top, SRCCOPY);
        ::SelectObject(m_memory, m_select);
    }
    CBufferedPaint(const CBufferedPaint&) = delete;
    CBufferedPaint& operator=(const CBufferedPaint&) = delete;
    CDC* DC() { return m_paint; }
    // False when the painting goes straight to the target.
    bool IsOffScreen() const { return m_paint == &m_memory; }

private:
    HDC m_target;
    CRect m_area;
    CMemDC m_memory;
    CDC m_direct;  // the target itself, borrowed
    CDC* m_paint = &m_direct;
    CBitmap m_bitmap;
    HGDIOBJ m_select = nullptr;
};
