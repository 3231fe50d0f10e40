#include "skin/controls/SkinControl.h"

#include "framework/Wnd.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

HCURSOR g_hSkinCursor = nullptr;

ISkinControlOwner* ControlOwner(HWND control) {
    // Null when the parent has no permanent object or one without this interface, so callers must
    // test it.
    return dynamic_cast<ISkinControlOwner*>(CWnd::FromHandlePermanent(::GetParent(control)));
}

void ReportHover(HWND control) {
    if (ISkinControlOwner* owner = ControlOwner(control)) owner->OnControlHovered();
}

BOOL CutBitmap(HDC dc, CBitmap* target, HBITMAP source, const RECT& rect) {
    if (!target || !source) return FALSE;
    // A 32-bit DIB section (every picture decoded from the skin) is cut from its
    // pixels, the same with any device context; only another kind of bitmap
    // needs one, and the screen's is opened for it when none is given.
    CBitmap copy = CopyDibRect(source, &rect, dc);
    if (copy.IsNull()) {
        CClientDC screen(nullptr);
        copy = CopyBitmapRect(dc ? dc : screen.GetSafeHdc(), source, &rect);
    }
    if (copy.IsNull()) return FALSE;
    *target = std::move(copy);
    return TRUE;
}

void SkinControlIdentity::ReportMouseMove(HWND control, LPARAM point) const {
    CPoint p(point);
    if (ISkinControlOwner* owner = ControlOwner(control)) owner->OnControlMouseMove(m_strName, p.x, p.y);
}

}  // namespace nsSkin
