// x-preview-host LIFETIME_MS [LINGER_MS]: a window to preview in, as a host program
// makes one (320 x 240), on a white background.
//   1. Prints the window's id (decimal) once the server has mapped it.
//   2. After LIFETIME_MS prints "preview WIDTH HEIGHT", the size of the first window
//      inside it, or "preview none"; then destroys it and prints "destroyed".
//   3. Stays connected LINGER_MS more (default 0), so that a preview sees its window go
//      while the host is still there, and ends with 0.
// The same lines as preview-host, its Windows counterpart. 1 when the display cannot
// be opened; 2 on a usage error.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool g_bFailed = false;

int NoteError(Display* /*pDisplay*/, XErrorEvent* /*pEvent*/) {
    g_bFailed = true;
    return 0;
}

struct Options {
    long nLifetimeMs = 0;
    long nLingerMs = 0;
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
    if (argc != 2 && argc != 3)
        return false;
    bool bOk = ParseNumber(argv[1], 0, options.nLifetimeMs);
    if (bOk && argc == 3)
        bOk = ParseNumber(argv[2], 0, options.nLingerMs);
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

// "preview WIDTH HEIGHT" of the window's first child, or "preview none". The child is
// another client's, which may destroy it meanwhile.
void ReportPreviewWindow(Display* pDisplay, Window window) {
    Window root = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    XWindowAttributes attributes;
    g_bFailed = false;
    if (XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren) != 0 &&
        nChildren > 0 && XGetWindowAttributes(pDisplay, pChildren[0], &attributes) != 0 &&
        !g_bFailed)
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
        std::fprintf(stderr, "usage: x-preview-host LIFETIME_MS [LINGER_MS [WIDTH HEIGHT]]\n");
        return 2;
    }
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "x-preview-host: cannot open display '%s'\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(&NoteError);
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
    ReportPreviewWindow(pDisplay, window);
    XDestroyWindow(pDisplay, window);
    XSync(pDisplay, False);
    std::printf("destroyed\n");
    std::fflush(stdout);

    Sleep(options.nLingerMs);
    XCloseDisplay(pDisplay);
    return 0;
}
