/*
 * Works out the centred position in screen coordinates, then limits it to the monitor's work area
 * before moving the window.
 */
#include "framework/WindowPlacement.h"

#include <algorithm>

void CentreOnOwner(HWND window) {
    RECT self = {};
    if (!::GetWindowRect(window, &self)) return;
    HWND owner = ::GetWindow(window, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT around = monitor.rcWork;
    // A hidden or minimised owner has no useful place on screen, so the work area stays the
    // reference.
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &around);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    // The left edge wins: a window wider than the work area starts there and overhangs on the
    // right.
    x = std::max<int>(monitor.rcWork.left, std::min<int>(x, monitor.rcWork.right - width));
    y = std::max<int>(monitor.rcWork.top, std::min<int>(y, monitor.rcWork.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
