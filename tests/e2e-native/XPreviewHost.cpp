// x-preview-host LIFETIME_MS [LINGER_MS [WIDTH HEIGHT]]: a window to preview in, as a
// host program makes one. Prints the window's id (decimal) once it is mapped, keeps it
// LIFETIME_MS, destroys it and prints "destroyed", then stays connected LINGER_MS more
// (default 3000), so that a preview sees its window go while the host is still there.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

struct Options {
    long nLifetimeMs = 0;
    long nLingerMs = 3000;
    unsigned nWidth = 320;
    unsigned nHeight = 240;
};

bool ParseNumber(const char* pszText, long nMin, long& nValue) {
    char* pEnd = nullptr;
    long n = std::strtol(pszText, &pEnd, 10);
    if (pEnd == pszText || *pEnd != '\0' || n < nMin)
        return false;
    nValue = n;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc != 2 && argc != 3 && argc != 5)
        return false;
    long nWidth = options.nWidth;
    long nHeight = options.nHeight;
    bool bOk = ParseNumber(argv[1], 0, options.nLifetimeMs);
    if (bOk && argc >= 3)
        bOk = ParseNumber(argv[2], 0, options.nLingerMs);
    if (bOk && argc == 5)
        bOk = ParseNumber(argv[3], 1, nWidth) && ParseNumber(argv[4], 1, nHeight);
    options.nWidth = static_cast<unsigned>(nWidth);
    options.nHeight = static_cast<unsigned>(nHeight);
    return bOk;
}

void AwaitMapped(Display* pDisplay, Window window) {
    XEvent event;
    do
        XWindowEvent(pDisplay, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

void Sleep(long nMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: x-preview-host LIFETIME_MS [LINGER_MS [WIDTH HEIGHT]]\n");
        return 2;
    }
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "x-preview-host: cannot open the display\n");
        return 1;
    }
    int nScreen = DefaultScreen(pDisplay);
    Window window = XCreateSimpleWindow(
        pDisplay, RootWindow(pDisplay, nScreen), 40, 30, options.nWidth, options.nHeight, 0,
        WhitePixel(pDisplay, nScreen), WhitePixel(pDisplay, nScreen));
    XSelectInput(pDisplay, window, StructureNotifyMask);
    XMapWindow(pDisplay, window);
    AwaitMapped(pDisplay, window);
    std::printf("%lu\n", static_cast<unsigned long>(window));
    std::fflush(stdout);

    Sleep(options.nLifetimeMs);
    XDestroyWindow(pDisplay, window);
    XSync(pDisplay, False);
    std::printf("destroyed\n");
    std::fflush(stdout);

    Sleep(options.nLingerMs);
    XCloseDisplay(pDisplay);
    return 0;
}
