// hostile-x-host LIFETIME_MS [WIDTH HEIGHT]: a mapped top-level window on $DISPLAY that
// stands in for a screen-saver host's preview area. Prints its id (decimal) once the
// server has mapped it, destroys it after LIFETIME_MS and ends with 0.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

const int kDefaultWidth = 320;
const int kDefaultHeight = 240;

int Number(const char* pszText, int nFallback) {
    return pszText != nullptr ? std::atoi(pszText) : nFallback;
}

void AwaitMap(Display* pDisplay, Window window) {
    XEvent event;
    do
        XWindowEvent(pDisplay, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: hostile-x-host LIFETIME_MS [WIDTH HEIGHT]\n");
        return 2;
    }
    const int nLifetimeMs = Number(argv[1], 0);
    const int nWidth = Number(argc == 4 ? argv[2] : nullptr, kDefaultWidth);
    const int nHeight = Number(argc == 4 ? argv[3] : nullptr, kDefaultHeight);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "hostile-x-host: cannot open display '%s'\n", XDisplayName(nullptr));
        return 1;
    }
    const int nScreen = DefaultScreen(pDisplay);
    Window window =
        XCreateSimpleWindow(pDisplay, RootWindow(pDisplay, nScreen), 10, 10,
                            static_cast<unsigned>(nWidth), static_cast<unsigned>(nHeight), 0,
                            BlackPixel(pDisplay, nScreen), WhitePixel(pDisplay, nScreen));
    XStoreName(pDisplay, window, "hostile-x-host");
    XSelectInput(pDisplay, window, StructureNotifyMask);
    XMapWindow(pDisplay, window);
    AwaitMap(pDisplay, window);
    std::printf("%lu\n", static_cast<unsigned long>(window));
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(nLifetimeMs));
    XDestroyWindow(pDisplay, window);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return 0;
}
