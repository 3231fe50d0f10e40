// What every skinned control shares: its identity in its dialog (name, index,
// skin rectangle), the owner interface it reports its events through, and the
// small helpers each uses (own painting, cutting a piece of a bitmap, the skin's
// cursor).
//
// A control's owner is its parent window's object; the skinned dialog
// implements ISkinControlOwner, and a control never sees more of it. The owner
// outlives its controls. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/String.h"

namespace nsSkin {

// The events a skinned control reports to the window that owns it. The index
// forms name a control by its own index in the owner's list of its kind.
class ISkinControlOwner {
public:
    virtual void OnButtonClicked(int index) = 0;
    virtual void OnSliderChanged(int index, int code, int pos) = 0;
    virtual void OnProgressChanged(int index, int pos) = 0;
    virtual void OnLabelClicked(int index) = 0;
    virtual void OnComboBoxSelChanged(int index) = 0;
    virtual void OnTextChanged(LPCWSTR name, LPCWSTR text) = 0;
    virtual void OnEditSetFocus() = 0;
    virtual void OnEditKillFocus() = 0;
    virtual void OnControlMouseMove(CString name, int x, int y) = 0;
    // The mouse has come over one of the owner's controls (its cursor is being
    // set), before the control sees the mouse message itself.
    virtual void OnControlHovered() = 0;

protected:
    ~ISkinControlOwner() = default;
};

// The owner a control reports to: its parent window's object when that is one,
// else NULL.
ISkinControlOwner* ControlOwner(HWND control);
// Tells the control's owner, if it has one, that the mouse is over the control.
void ReportHover(HWND control);

// What every skin class carries: the control's name, its index in its dialog's
// array (the key number minus 1) and its rectangle as the skin designed it.
struct SkinControlIdentity {
    CString m_strName;
    int m_nIndex = 0;
    RECT m_rcSkin = {};

    // Tells the owner that the mouse moved over the control.
    void ReportMouseMove(HWND control, LPARAM point) const;
};

// Handles WM_PAINT and WM_PRINTCLIENT for a control that paints its whole client
// area itself; true when the message was one of them.
template <typename Paint>
bool HandleOwnPaint(HWND window, UINT msg, WPARAM wp, Paint paint) {
    if (msg == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wp));
        return true;
    }
    if (msg != WM_PAINT) return false;
    CPaintDC dc(window);
    paint(dc.GetSafeHdc());
    return true;
}

// Copy of a rectangle of a bitmap into target (replaced only when the copy works).
BOOL CutBitmap(HDC dc, CBitmap* target, HBITMAP source, const RECT& rect);
// Cursor of the current skin for buttons and sliders; NULL: the arrow stays.
extern HCURSOR g_hSkinCursor;

}  // namespace nsSkin
