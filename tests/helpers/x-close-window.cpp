// x-close-window WINDOW: asks the window's client to close it, as a window manager does
// when its close button is pressed: a WM_PROTOCOLS client message with WM_DELETE_WINDOW
// (WINDOW decimal or 0x hex). 1 when the display cannot be opened or the window is not
// there; 2 on a usage error.
#include "XClient.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x-close-window WINDOW\n");
        return 2;
    }
    Display* pDisplay = OpenDisplayOrSay("x-close-window");
    if (pDisplay == nullptr)
        return 1;
    Window window = std::strtoul(argv[1], nullptr, 0);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(pDisplay, window, False, NoEventMask, &event);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    if (XErrorSeen()) {
        std::fprintf(stderr, "x-close-window: no window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
