// The program's message queue: posted messages and input, the quit request, paint
// requests and timers, taken in the system's order.
#pragma once

#include "window/Window.h"

namespace win {

void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse input at a point of the screen, for the window under it.
void PostMouseInput(UINT message, WPARAM wParam, POINT ptScreen);
// Keyboard input, for the window with the focus (else the active one).
void PostKeyInput(UINT message, WPARAM wParam, LPARAM lParam);
void PostQuit(int nExitCode);

// The next message that passes the filters, without waiting: posted messages and
// input first, then the quit request, then paint requests, then timers. A paint
// request stays until the window is validated.
bool TakeMessage(MSG* pMsg, HWND hFilter, UINT nMin, UINT nMax, bool bRemove);
// Waits until a message may have come, at most nMilliseconds (INFINITE: no limit).
void WaitForMessage(DWORD nMilliseconds);
// Drops what waits for a window that is being destroyed.
void ForgetMessagesOf(HWND hWnd);

// Runs a message through the window's procedure at once.
LRESULT Send(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win
