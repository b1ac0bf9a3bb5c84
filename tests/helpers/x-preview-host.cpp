// x-preview-host LIFETIME_MS [LINGER_MS] [--size WxH] [--visual CLASS:DEPTH]
// [--resize MS WxH]: a window to preview in, as a host program makes one (320 x 240, or
// the size given), on a white
// background; with --visual in a visual of that class (TrueColor, StaticGray, ...) and
// depth with a colormap of its own, else in the screen's default visual.
//   1. Prints the window's id (decimal) once the server has mapped it.
//   2. With --resize, MS after that gives the window the new size WxH and prints
//      "resized WIDTH HEIGHT".
//   3. After LIFETIME_MS prints "preview WIDTH HEIGHT", the size of the first window
//      inside it, or "preview none"; then destroys it and prints "destroyed".
//   4. Stays connected LINGER_MS more (default 0), so that a preview sees its window go
//      while the host is still there, and ends with 0.
// The same lines as preview-host, its Windows counterpart. 1 when the display cannot
// be opened; 2 on a usage error; 3 when the screen offers no such visual.
#include "XClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Options {
    long nLifetimeMs = 0;
    long nLingerMs = 0;
    unsigned nWidth = 320;
    unsigned nHeight = 240;
    int nClass = -1; // the default visual
    int nDepth = 0;
    long nResizeMs = -1; // never
    unsigned nNewWidth = 0;
    unsigned nNewHeight = 0;
};

const struct {
    const char* name;
    int nClass;
} kClasses[] = {{"StaticGray", StaticGray},   {"GrayScale", GrayScale},
                {"StaticColor", StaticColor}, {"PseudoColor", PseudoColor},
                {"TrueColor", TrueColor},     {"DirectColor", DirectColor}};

bool ParseNumber(const char* pszText, long nMin, long& nValue) {
    char* pEnd = nullptr;
    long n = std::strtol(pszText, &pEnd, 10);
    if (pEnd == pszText || *pEnd != '\0' || n < nMin)
        return false;
    nValue = n;
    return true;
}

// CLASS:DEPTH
bool ParseVisual(const char* pszText, Options& options) {
    const char* pszColon = std::strchr(pszText, ':');
    long nDepth = 0;
    if (pszColon == nullptr || !ParseNumber(pszColon + 1, 1, nDepth))
        return false;
    const std::string name(pszText, pszColon);
    for (const auto& c : kClasses)
        if (name == c.name) {
            options.nClass = c.nClass;
            options.nDepth = static_cast<int>(nDepth);
            return true;
        }
    return false;
}

// WIDTHxHEIGHT
bool ParseSize(const char* pszText, unsigned& nWidth, unsigned& nHeight) {
    char cEnd = 0;
    return std::sscanf(pszText, "%ux%u%c", &nWidth, &nHeight, &cEnd) == 2 && nWidth > 0 &&
           nHeight > 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    int nPositional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--visual" && i + 1 < argc) {
            if (!ParseVisual(argv[++i], options))
                return false;
        } else if (argument == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], options.nWidth, options.nHeight))
                return false;
        } else if (argument == "--resize" && i + 2 < argc) {
            if (!ParseNumber(argv[i + 1], 0, options.nResizeMs) ||
                !ParseSize(argv[i + 2], options.nNewWidth, options.nNewHeight))
                return false;
            i += 2;
        } else if (nPositional < 2) {
            long& nValue = nPositional == 0 ? options.nLifetimeMs : options.nLingerMs;
            if (!ParseNumber(argv[i], 0, nValue))
                return false;
            ++nPositional;
        } else {
            return false;
        }
    }
    return nPositional >= 1 && options.nResizeMs <= options.nLifetimeMs;
}

// White in the window's colormap; on a depth with bits beyond the colour (alpha), opaque.
unsigned long WhiteOf(Display* pDisplay, Colormap colormap, const XVisualInfo& info) {
    XColor white{};
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = DoRed | DoGreen | DoBlue;
    XAllocColor(pDisplay, colormap, &white);
    unsigned long pixel = white.pixel;
    if (info.c_class == TrueColor && info.depth == 32)
        pixel |= 0xFFFFFFFFul & ~(info.red_mask | info.green_mask | info.blue_mask);
    return pixel;
}

// The host's window, in the visual asked for; None when the screen has none such.
Window MakeHostWindow(Display* pDisplay, const Options& options) {
    const int nScreen = DefaultScreen(pDisplay);
    const Window root = RootWindow(pDisplay, nScreen);
    if (options.nClass < 0)
        return XCreateSimpleWindow(pDisplay, root, 40, 30, options.nWidth, options.nHeight, 0,
                                   WhitePixel(pDisplay, nScreen), WhitePixel(pDisplay, nScreen));
    XVisualInfo info{};
    if (XMatchVisualInfo(pDisplay, nScreen, options.nDepth, options.nClass, &info) == 0)
        return None;
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(pDisplay, root, info.visual, AllocNone);
    attributes.background_pixel = WhiteOf(pDisplay, attributes.colormap, info);
    attributes.border_pixel = 0;
    return XCreateWindow(pDisplay, root, 40, 30, options.nWidth, options.nHeight, 0, info.depth,
                         InputOutput, info.visual, CWColormap | CWBackPixel | CWBorderPixel,
                         &attributes);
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

// "preview WIDTH HEIGHT" of the window's first child, or "preview none". The child is
// another client's, which may destroy it meanwhile.
void ReportPreviewWindow(Display* pDisplay, Window window) {
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    XWindowAttributes attributes;
    ForgetXErrors();
    if (XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren) != 0 &&
        nChildren > 0 && XGetWindowAttributes(pDisplay, pChildren[0], &attributes) != 0 &&
        !XErrorSeen())
        std::printf("preview %d %d\n", attributes.width, attributes.height);
    else
        std::printf("preview none\n");
    if (pChildren != nullptr)
        XFree(pChildren);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: x-preview-host LIFETIME_MS [LINGER_MS] [--visual CLASS:DEPTH]"
                             " [--size WxH] [--resize MS WxH]\n");
        return 2;
    }
    Display* pDisplay = OpenDisplayOrSay("x-preview-host");
    if (pDisplay == nullptr)
        return 1;
    Window window = MakeHostWindow(pDisplay, options);
    if (window == None) {
        std::fprintf(stderr, "x-preview-host: the screen has no visual of that class and depth\n");
        return 3;
    }
    XSelectInput(pDisplay, window, StructureNotifyMask);
    XMapWindow(pDisplay, window);
    AwaitMapped(pDisplay, window);
    std::printf("%lu\n", static_cast<unsigned long>(window));
    std::fflush(stdout);

    if (options.nResizeMs >= 0) {
        Sleep(options.nResizeMs);
        XResizeWindow(pDisplay, window, options.nNewWidth, options.nNewHeight);
        XSync(pDisplay, False);
        std::printf("resized %u %u\n", options.nNewWidth, options.nNewHeight);
        std::fflush(stdout);
    }
    Sleep(options.nLifetimeMs - std::max(options.nResizeMs, 0L));
    ReportPreviewWindow(pDisplay, window);
    XDestroyWindow(pDisplay, window);
    XSync(pDisplay, False);
    std::printf("destroyed\n");
    std::fflush(stdout);

    Sleep(options.nLingerMs);
    XCloseDisplay(pDisplay);
    return 0;
}
