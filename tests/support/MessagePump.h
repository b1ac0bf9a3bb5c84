// The message loops of the tests. Each dispatches as an application's loop does
// (translated), takes a WM_QUIT off the queue without ending, and clears the
// framework's temporary window objects afterwards, as its idle time would.
#pragma once

#include "Object.h"

#include <functional>

namespace testsupport {

// Dispatches the messages waiting for this thread, at most a thousand, so that a
// window that keeps asking to be painted cannot hold the test.
void DispatchWaiting();
// Dispatches messages for nMilliseconds, waiting for more in between. Returns how
// many of them counted() picked.
int PumpFor(DWORD nMilliseconds, const std::function<bool(const MSG&)>& counted = nullptr);
// Dispatches messages until done() holds or nLimitMs have passed; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD nLimitMs = 3000);

// Takes every waiting `message` for hWnd off the queue unhandled; returns how many.
int TakeMessages(HWND hWnd, UINT message);
// Takes a waiting WM_QUIT off the queue; returns whether there was one, and its code.
bool TakeQuitMessage(WPARAM* pExitCode = nullptr);

// Ends a message loop that runs past the limit by posting WM_QUIT with kExitCode;
// what the loop left in the queue is dispatched when the object goes.
class LoopLimit {
public:
    static const int kExitCode = 99;

    explicit LoopLimit(UINT nLimitMs = 5000);
    ~LoopLimit();
    LoopLimit(const LoopLimit&) = delete;
    LoopLimit& operator=(const LoopLimit&) = delete;

    // Whether the limit had to end the loop.
    bool Fired() const { return s_bFired; }

private:
    static void CALLBACK OnTimeOut(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR m_nTimer;
    static bool s_bFired;
};

} // namespace testsupport
