#include "framework/DC.h"

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    // ExtTextOut with an opaque rectangle fills without a brush object to manage.
    COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}
