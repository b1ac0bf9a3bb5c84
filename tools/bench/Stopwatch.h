// Microseconds from the performance counter.
#pragma once

#include <windows.h>

class CStopwatch {
public:
    CStopwatch();

    // Microseconds since the counter's origin.
    double Now() const;

private:
    double m_dTicksPerMicrosecond;
};
