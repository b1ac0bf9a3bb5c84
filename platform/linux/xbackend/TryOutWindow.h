// The window the program draws into when tried out on a desktop (--window): a normal
// top-level window of the window manager's, resizable, named, and closed through
// WM_DELETE_WINDOW.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

const int kTryOutWidth = 600;
const int kTryOutHeight = 480;

// The window, kTryOutWidth x kTryOutHeight (less on a smaller screen), mapped; 0 when it
// cannot be made.
Window MakeTryOutWindow(Display* pDisplay, int nScreen);
// Whether the event is the window manager's request to close a window (a ClientMessage
// of WM_PROTOCOLS with WM_DELETE_WINDOW).
bool IsCloseRequest(Display* pDisplay, const XEvent& event);

} // namespace x11
