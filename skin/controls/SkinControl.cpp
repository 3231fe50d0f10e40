#include "skin/controls/SkinControl.h"

#include "framework/Wnd.h"
#include "skin/format/SkinDraw.h"

namespace nsSkin {

HCURSOR g_hSkinCursor = nullptr;

ISkinControlOwner* ControlOwner(HWND control) {
    return dynamic_cast<ISkinControlOwner*>(CWnd::FromHandlePermanent(::GetParent(control)));
}

void ReportHover(HWND control) {
    if (ISkinControlOwner* owner = ControlOwner(control)) owner->OnControlHovered();
}

BOOL CutBitmap(HDC dc, CBitmap* target, HBITMAP source, const RECT& rect) {
    if (!target || !source) return FALSE;
    CClientDC screen(nullptr);
    CBitmap copy = CopyBitmapRect(dc ? dc : screen.GetSafeHdc(), source, &rect);
    if (copy.IsNull()) return FALSE;
    *target = std::move(copy);
    return TRUE;
}

void SkinControlIdentity::ReportMouseMove(HWND control, LPARAM point) const {
    CPoint p(point);
    if (ISkinControlOwner* owner = ControlOwner(control)) owner->OnControlMouseMove(m_strName, p.x, p.y);
}

}  // namespace nsSkin
