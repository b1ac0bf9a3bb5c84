// The window a screen-saver host gives its display modes to draw on.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

// XSCREENSAVER_WINDOW (decimal or 0x hexadecimal) when it names a window, else the
// virtual root of the screen (a child of the root with the __SWM_VROOT property), else
// the root.
Window FindHostWindow(Display* pDisplay, int nScreen);

} // namespace x11
