// CWndToolTip: a bare floating text window, the hover hint the clip dialog and
// the ring-tone maker show beside the mouse over their seek bars. It only paints
// its window text in its parent's font; the owner creates, places, shows and
// hides it. User-interface thread only.
#pragma once

#include "framework/Wnd.h"

class CWndToolTip : public CWnd {
public:
    // Pale yellow, the background of the tooltip's window class.
    static constexpr COLORREF kBackground = RGB(255, 255, 224);

    // The window class the owners create the tooltip from: no class style, no
    // cursor, no icon, the pale-yellow brush. Registered once; its name.
    static const wchar_t* WindowClass();

    // The owners' creation: pop-up, visible, bordered, at 0,0 with size 0.
    bool Create(HWND parent);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OnPaint();
};
