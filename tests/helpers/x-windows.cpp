// x-windows [WINDOW]: the mapped children of WINDOW (decimal or 0x hex; the
// root window when none is given), one "ID WIDTHxHEIGHT+X+Y" a line, the id in decimal
// and the place in the parent's coordinates. A window that does not exist: a line on
// stderr and exit 1.
#include "XClient.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

void PrintIfMapped(Display* pDisplay, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(pDisplay, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return;
    std::printf("%lu %dx%d+%d+%d\n", static_cast<unsigned long>(window), attributes.width,
                attributes.height, attributes.x, attributes.y);
}

} // namespace

int main(int argc, char** argv) {
    Display* pDisplay = OpenDisplayOrSay("x-windows");
    if (pDisplay == nullptr)
        return 1;
    Window parent = argc > 1 ? std::strtoul(argv[1], nullptr, 0) : DefaultRootWindow(pDisplay);
    Window root = None;
    Window above = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    // The server is held so that no window comes or goes between the tree and its
    // attributes.
    XGrabServer(pDisplay);
    Status status = XQueryTree(pDisplay, parent, &root, &above, &pChildren, &nChildren);
    for (unsigned int i = 0; status != 0 && i < nChildren; ++i)
        PrintIfMapped(pDisplay, pChildren[i]);
    XUngrabServer(pDisplay);
    XSync(pDisplay, False);
    if (pChildren != nullptr)
        XFree(pChildren);
    XCloseDisplay(pDisplay);
    if (status == 0 || XErrorSeen()) {
        std::fprintf(stderr, "x-windows: no window %lu\n", static_cast<unsigned long>(parent));
        return 1;
    }
    return 0;
}
