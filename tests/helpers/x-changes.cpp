// x-changes WINDOW MILLISECONDS: reads the window's picture back again and
// again for that long and prints "grabs G changes C ms T": how many pictures it read,
// how many of them differed from the one before, and the time it took. A window that
// goes meanwhile: a line on stderr and exit 1.
#include "XClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

// The window's pixels, or empty when it cannot be read.
std::vector<char> Grab(Display* pDisplay, Window window, unsigned nWidth, unsigned nHeight) {
    XImage* pImage = XGetImage(pDisplay, window, 0, 0, nWidth, nHeight, AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return {};
    std::vector<char> pixels(pImage->data,
                             pImage->data + static_cast<std::size_t>(pImage->bytes_per_line) *
                                                static_cast<std::size_t>(pImage->height));
    XDestroyImage(pImage);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x-changes WINDOW MILLISECONDS\n");
        return 2;
    }
    Display* pDisplay = OpenDisplayOrSay("x-changes");
    if (pDisplay == nullptr)
        return 1;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto duration = std::chrono::milliseconds(std::atoi(argv[2]));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(pDisplay, window, &attributes) == 0 || XErrorSeen()) {
        std::fprintf(stderr, "x-changes: no window %s\n", argv[1]);
        return 1;
    }
    const unsigned nWidth = static_cast<unsigned>(attributes.width);
    const unsigned nHeight = static_cast<unsigned>(attributes.height);
    const Clock::time_point start = Clock::now();
    std::vector<char> previous = Grab(pDisplay, window, nWidth, nHeight);
    int nGrabs = 1;
    int nChanges = 0;
    while (!previous.empty() && Clock::now() - start < duration) {
        std::vector<char> current = Grab(pDisplay, window, nWidth, nHeight);
        if (current.empty())
            break;
        ++nGrabs;
        if (current != previous)
            ++nChanges;
        previous.swap(current);
    }
    const long long nMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (previous.empty() || XErrorSeen()) {
        std::fprintf(stderr, "x-changes: window %s could not be read\n", argv[1]);
        return 1;
    }
    std::printf("grabs %d changes %d ms %lld\n", nGrabs, nChanges, nMs);
    XCloseDisplay(pDisplay);
    return 0;
}
