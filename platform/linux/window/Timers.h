// The timers of windows and of the thread.
#pragma once

#include "Win32Window.h"

namespace win {

// The timer message that is due, if any passes the window filter; a removed one
// starts the next period.
bool TakeTimerMessage(MSG* pMsg, HWND hFilter, bool bRemove);
// How long until the next timer is due: 0 when one is, INFINITE when there are none.
DWORD MillisecondsToNextTimer();
void KillTimersOf(HWND hWnd);
// Whether hWnd passes a message's window filter: null takes all, -1 only thread
// messages, a window itself and its children.
bool PassesWindowFilter(HWND hWnd, HWND hFilter);

} // namespace win
