// Microseconds from the system's finest steady clock: the performance counter on
// Windows (Stopwatch.cpp), the standard library's steady clock natively
// (StopwatchSteady.cpp).
#pragma once

class CStopwatch {
public:
    CStopwatch();

    // Microseconds since the counter's origin.
    double Now() const;

private:
    double m_dTicksPerMicrosecond;
};
