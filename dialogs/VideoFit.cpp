/*
 * Scales a video by its aspect ratio to the largest centred rectangle inside an area.
 */
#include "dialogs/VideoFit.h"

CRect FitVideoRect(const RECT& area, int width, int height) {
    if (width <= 0 || height <= 0) return CRect(area);
    const int areaW = area.right - area.left;
    const int areaH = area.bottom - area.top;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const int fittedW = static_cast<int>(static_cast<float>(areaH) * w / h);
    const int fittedH = static_cast<int>(static_cast<float>(areaW) * h / w);
    CRect fitted;
    // 1920 x 1080 in 400 x 400: fittedW is 711, too wide, so the full width is used with height
    // 225 and top 87.
    if (fittedW < areaW) {
        fitted.SetRect((areaW - fittedW) / 2, 0, (areaW - fittedW) / 2 + fittedW, areaH);
    } else {
        fitted.SetRect(0, (areaH - fittedH) / 2, areaW, (areaH - fittedH) / 2 + fittedH);
    }
    fitted.OffsetRect(area.left, area.top);
    return fitted;
}
