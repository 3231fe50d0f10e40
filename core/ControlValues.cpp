#include "core/ControlValues.h"

#include <cmath>

namespace {
int Clamp100(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
}  // namespace

int PercentOf(double seconds, double duration) {
    if (!(duration > 0.0) || std::isnan(seconds)) return 0;
    const double percent = seconds * 100.0 / duration;
    if (percent <= 0.0) return 0;
    if (percent >= 100.0) return 100;
    return static_cast<int>(percent);
}

int PackProgressValue(int beginPercent, int endPercent, int positionPercent) {
    return (Clamp100(beginPercent) * 256 + Clamp100(endPercent)) * 65536 + Clamp100(positionPercent);
}

CString FormatSeconds(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    const int s = seconds - 60 * (seconds / 60);
    CString text;
    text.Format(L"%02d:%02d:%02d", h, m, s);
    return text;
}
