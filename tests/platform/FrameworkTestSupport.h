// Helpers of the framework tests: a clean message queue, bounded message loops,
// and windows of a class this framework dispatches.
#pragma once

#include "Wnd.h"

#include <functional>

namespace fwtest {

// Removes every queued message of this thread, WM_QUIT included.
void DrainQueue();

// Dispatches messages until done() holds or the time runs out; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD nLimitMs = 3000);

// A class name of this framework with no cursor, brush or icon.
LPCSTR PlainClass();

// Ends a message loop that runs too long by posting quit with kExitCode.
class LoopGuard {
public:
    static const int kExitCode = 99;

    explicit LoopGuard(UINT nLimitMs = 5000);
    ~LoopGuard();
    LoopGuard(const LoopGuard&) = delete;
    LoopGuard& operator=(const LoopGuard&) = delete;

    bool Fired() const { return s_bFired; }

private:
    static void CALLBACK OnTimeOut(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR m_nTimer;
    static bool s_bFired;
};

} // namespace fwtest
