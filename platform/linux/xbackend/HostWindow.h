// The window a screen-saver host gives its display modes to draw on.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

// XSCREENSAVER_WINDOW (decimal or 0x hexadecimal) when it names a window, else the
// virtual root of the screen (a child of the root whose __SWM_VROOT, one WINDOW of
// format 32, names a window), else the root. An XSCREENSAVER_WINDOW that is set but
// not used, or a virtual root that names no window, is said in a line on stderr.
Window FindHostWindow(Display* pDisplay, int nScreen);

} // namespace x11
