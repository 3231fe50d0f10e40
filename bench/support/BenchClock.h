// The benchmarks' one clock: the performance counter read as milliseconds or
// seconds since an arbitrary start. Any thread.
#pragma once

#include <windows.h>

namespace bench {

inline double NowSeconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / frequency;
}

inline double NowMs() { return NowSeconds() * 1000.0; }

}  // namespace bench
