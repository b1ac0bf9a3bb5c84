// Microseconds of the standard library's steady clock: the same clock on every platform
// the graphics benchmark builds for.
#pragma once

#include <chrono>

inline double SteadyMicroseconds() {
    using Microseconds = std::chrono::duration<double, std::micro>;
    return Microseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}
