#include "Stopwatch.h"

#include <windows.h>

CStopwatch::CStopwatch() {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    m_dTicksPerMicrosecond = static_cast<double>(frequency.QuadPart) / 1e6;
}

double CStopwatch::Now() const {
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / m_dTicksPerMicrosecond;
}
