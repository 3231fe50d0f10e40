/*
 * Turns media times and percents into the integers and texts that controls hold, and measures
 * texts by stepping over whole surrogate pairs.
 */
#include "core/ControlValues.h"

#include <cmath>

namespace {
int Clamp100(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }

// The units of the character that starts at index: two for a whole pair.
int UnitsAt(const CString& text, int index) {
    // An unpaired surrogate counts as one unit, so the walks through a text always advance.
    return index + 1 < text.GetLength() && IS_HIGH_SURROGATE(text[index]) && IS_LOW_SURROGATE(text[index + 1]) ? 2
                                                                                                              : 1;
}
}  // namespace

int PercentOf(double seconds, double duration) {
    // The negated test also catches a NaN duration, which a plain <= 0 would let through.
    if (!(duration > 0.0) || std::isnan(seconds)) return 0;
    const double percent = seconds * 100.0 / duration;
    if (percent <= 0.0) return 0;
    if (percent >= 100.0) return 100;
    return static_cast<int>(percent);
}

int PackProgressValue(int beginPercent, int endPercent, int positionPercent) {
    // The largest result, 25700 * 65536 + 100, still fits a signed int; 25, 75 and 50 give
    // 424345650.
    return (Clamp100(beginPercent) * 256 + Clamp100(endPercent)) * 65536 + Clamp100(positionPercent);
}

CString FormatSeconds(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    // 3725 gives 1, 2 and 5, so "01:02:05".
    const int s = seconds - 60 * (seconds / 60);
    CString text;
    text.Format(L"%02d:%02d:%02d", h, m, s);
    return text;
}

int CharacterCount(const CString& text) {
    int count = 0;
    for (int i = 0; i < text.GetLength(); i += UnitsAt(text, i)) ++count;
    return count;
}

CString LeftCharacters(const CString& text, int count) {
    int units = 0;
    // A count of zero or below yields an empty text.
    for (int n = 0; n < count && units < text.GetLength(); ++n) units += UnitsAt(text, units);
    return text.Left(units);
}
