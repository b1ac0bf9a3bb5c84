// The saver window of the replay (CTickSaverWnd), opened for the benchmark: it also
// records when the animation timer's ticks arrive, and runs a paint's work or an
// unhandled message alone.
#pragma once

#include "TickSaverWnd.h"

#include <vector>

class CStopwatch;

class CBenchSaverWnd : public CTickSaverWnd {
public:
    CBenchSaverWnd() = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The whole window composed and copied, without the paint request around it.
    void RunComposeAndFlush();
    // A message that no handler takes: the cost of the dispatch alone.
    void RunEmptyMessage();

    // While set, the time of each tick of timer 999 that arrives is appended here.
    std::vector<double>* m_pTickTimes = nullptr;
    const CStopwatch* m_pStopwatch = nullptr;
};
