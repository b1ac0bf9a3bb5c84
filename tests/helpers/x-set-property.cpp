// x-set-property TYPE FORMAT COUNT VALUE MILLISECONDS: maps a 320 x 240 window at the
// bottom right of the screen (clear of the preview host's) whose __SWM_VROOT property has type TYPE
// (an atom's name, such as WINDOW or STRING), format FORMAT (8, 16 or 32) and COUNT items, each
// VALUE cut to the format ("self": the window's own id; else decimal or 0x hex). Prints "window ID"
// (decimal) once it is mapped, then lives that long (0: ends at once, and its window
// goes with it). 1 when the display cannot be opened; 2 on a usage error.
#include "XClient.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const int kWidth = 320;
const int kHeight = 240;

// COUNT items of FORMAT, each VALUE, laid out as XChangeProperty takes them.
std::vector<unsigned char> Items(int nFormat, int nCount, unsigned long value) {
    const std::size_t nSize = nFormat == 8 ? 1 : nFormat == 16 ? sizeof(short) : sizeof(long);
    std::vector<unsigned char> bytes(nSize * static_cast<std::size_t>(nCount));
    const unsigned char byte = static_cast<unsigned char>(value);
    const unsigned short half = static_cast<unsigned short>(value);
    const long whole = static_cast<long>(value);
    for (int i = 0; i < nCount; ++i) {
        unsigned char* pItem = bytes.data() + nSize * static_cast<std::size_t>(i);
        if (nFormat == 8)
            *pItem = byte;
        else if (nFormat == 16)
            std::memcpy(pItem, &half, sizeof half);
        else
            std::memcpy(pItem, &whole, sizeof whole);
    }
    return bytes;
}

void AwaitMapped(Display* pDisplay, Window window) {
    XEvent event;
    do
        XWindowEvent(pDisplay, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: x-set-property TYPE FORMAT COUNT VALUE MILLISECONDS\n");
        return 2;
    }
    const int nFormat = std::atoi(argv[2]);
    const int nCount = std::atoi(argv[3]);
    if ((nFormat != 8 && nFormat != 16 && nFormat != 32) || nCount < 0) {
        std::fprintf(stderr, "x-set-property: format 8, 16 or 32 and a count of 0 or more\n");
        return 2;
    }
    Display* pDisplay = OpenDisplayOrSay("x-set-property");
    if (pDisplay == nullptr)
        return 1;
    const int nScreen = DefaultScreen(pDisplay);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(pDisplay, nScreen);
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    const int x = DisplayWidth(pDisplay, nScreen) - kWidth;
    const int y = DisplayHeight(pDisplay, nScreen) - kHeight;
    Window window = XCreateWindow(pDisplay, DefaultRootWindow(pDisplay), x, y, kWidth, kHeight, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    const unsigned long value =
        std::strcmp(argv[4], "self") == 0 ? window : std::strtoul(argv[4], nullptr, 0);
    const std::vector<unsigned char> items = Items(nFormat, nCount, value);
    XChangeProperty(pDisplay, window, XInternAtom(pDisplay, "__SWM_VROOT", False),
                    XInternAtom(pDisplay, argv[1], False), nFormat, PropModeReplace, items.data(),
                    nCount);
    XMapWindow(pDisplay, window);
    XSync(pDisplay, False);
    if (XErrorSeen()) {
        std::fprintf(stderr, "x-set-property: the server refused the window or its property\n");
        return 1;
    }
    AwaitMapped(pDisplay, window);
    std::printf("window %lu\n", window);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(argv[5])));
    XCloseDisplay(pDisplay);
    return 0;
}
