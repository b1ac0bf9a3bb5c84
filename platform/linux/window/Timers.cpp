// Timers fire no sooner than their period, never pile up (a late timer gives one
// message, and the next period starts from then), and wait without busy looping.
#include "window/Timers.h"
#include "window/Window.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace win {

namespace {

typedef std::chrono::steady_clock Clock;

struct Timer {
    HWND hWnd;
    UINT_PTR nID;
    UINT nPeriod;
    TIMERPROC pfnTimer;
    Clock::time_point due;
};

std::vector<Timer>& Timers() {
    static auto* pTimers = new std::vector<Timer>;
    return *pTimers;
}

// Thread timers take ids the program never gives a window's timer.
UINT_PTR g_nNextThreadTimer = 0x7FFF;

Timer* FindTimer(HWND hWnd, UINT_PTR nID) {
    for (Timer& timer : Timers())
        if (timer.hWnd == hWnd && timer.nID == nID)
            return &timer;
    return nullptr;
}

bool IsDescendant(const Window* pWindow, const Window* pAncestor) {
    for (; pWindow != nullptr && pWindow->IsChild(); pWindow = pWindow->parent)
        if (pWindow->parent == pAncestor)
            return true;
    return false;
}

} // namespace

bool PassesWindowFilter(HWND hWnd, HWND hFilter) {
    if (hFilter == nullptr)
        return true;
    if (hFilter == reinterpret_cast<HWND>(-1))
        return hWnd == nullptr;
    return hWnd == hFilter || IsDescendant(FindWindow(hWnd), FindWindow(hFilter));
}

bool TakeTimerMessage(MSG* pMsg, HWND hFilter, bool bRemove) {
    const Clock::time_point now = Clock::now();
    for (Timer& timer : Timers()) {
        if (timer.due > now || !PassesWindowFilter(timer.hWnd, hFilter))
            continue;
        *pMsg = MSG{timer.hWnd,     WM_TIMER, timer.nID, reinterpret_cast<LPARAM>(timer.pfnTimer),
                    GetTickCount(), {0, 0}};
        if (bRemove) {
            const auto period = std::chrono::milliseconds(timer.nPeriod);
            timer.due = std::max(timer.due + period, now);
        }
        return true;
    }
    return false;
}

DWORD MillisecondsToNextTimer() {
    if (Timers().empty())
        return INFINITE;
    const Clock::time_point now = Clock::now();
    Clock::time_point next = Timers().front().due;
    for (const Timer& timer : Timers())
        next = std::min(next, timer.due);
    if (next <= now)
        return 0;
    auto nWait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<DWORD>(nWait);
}

void KillTimersOf(HWND hWnd) {
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [hWnd](const Timer& timer) { return timer.hWnd == hWnd; }),
                 timers.end());
}

} // namespace win

using namespace win;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer) {
    if (hWnd != nullptr && FindWindow(hWnd) == nullptr)
        return 0;
    nElapse = std::min(std::max(nElapse, USER_TIMER_MINIMUM), USER_TIMER_MAXIMUM);
    if (hWnd == nullptr && FindTimer(nullptr, nIDEvent) == nullptr)
        nIDEvent = ++g_nNextThreadTimer;
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(nElapse);
    if (Timer* pTimer = FindTimer(hWnd, nIDEvent))
        *pTimer = Timer{hWnd, nIDEvent, nElapse, pfnTimer, due};
    else
        Timers().push_back(Timer{hWnd, nIDEvent, nElapse, pfnTimer, due});
    return hWnd != nullptr ? (nIDEvent != 0 ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nIDEvent) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->hWnd == hWnd && it->nID == nIDEvent) {
            timers.erase(it);
            return TRUE;
        }
    return FALSE;
}
