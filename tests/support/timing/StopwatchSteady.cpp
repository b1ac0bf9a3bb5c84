#include "Stopwatch.h"
#include "SteadyClock.h"

CStopwatch::CStopwatch() : m_dTicksPerMicrosecond(1) {}

double CStopwatch::Now() const {
    return SteadyMicroseconds() / m_dTicksPerMicrosecond;
}
