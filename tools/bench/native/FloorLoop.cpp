// bench-floor-loop: the least a running saver can cost, to measure it against. A
// full-screen black window on the X display (32-bit true colour only), woken every
// 15 ms by a wait on the connection with a timeout; each wake-up moves a 160 x 160
// square (3, 2) pixels, bouncing, copies the tick's three rectangles into a back
// buffer with memcpy (the background over the 163 x 162 dirty rectangle, then a mask
// and a frame of 160 x 160 from a sheet), and puts the dirty rectangle through a
// presenter (the fourth copy, into the shared image, and the request). Runs until
// SIGTERM or SIGINT (exit 0); exit 1 when the display or its visual will not do.
#include "x11/Presenter.h"
#include "x11/VisualFormat.h"
#include "gdi/Bitmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

const int kSide = 160;
const int kStepX = 3;
const int kStepY = 2;
const std::chrono::milliseconds kPeriod(15);

volatile sig_atomic_t g_bEnd = 0;

void OnEndSignal(int) { g_bEnd = 1; }

void CatchEndSignals() {
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The square's place, bouncing off the window's edges.
struct Motion {
    int x = 0, y = 0, dx = kStepX, dy = kStepY;
    void Step(int nWidth, int nHeight) {
        if (x + dx < 0 || x + dx + kSide > nWidth)
            dx = -dx;
        if (y + dy < 0 || y + dy + kSide > nHeight)
            dy = -dy;
        x += dx;
        y += dy;
    }
};

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The rectangle of source to the same size at (x, y) in target, 32-bit rows.
void CopyRect(const gdi::Bitmap& source, int sx, int sy, gdi::Bitmap& target, const RECT& to) {
    const size_t nBytes = static_cast<size_t>(to.right - to.left) * 4;
    for (int y = to.top; y < to.bottom; y++)
        std::memcpy(target.Row(y) + static_cast<size_t>(to.left) * 4,
                    source.Row(sy + y - to.top) + static_cast<size_t>(sx) * 4, nBytes);
}

Window MakeWindow(Display* pDisplay, int nWidth, int nHeight) {
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(pDisplay, DefaultScreen(pDisplay));
    Window window = XCreateWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0,
                                  static_cast<unsigned>(nWidth), static_cast<unsigned>(nHeight), 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(pDisplay, window);
    XSync(pDisplay, False);
    return window;
}

// Waits until the deadline (the put has sent its request); takes the events that
// came, the puts' completions to the presenter.
void WaitUntil(Display* pDisplay, x11::Presenter& presenter,
               std::chrono::steady_clock::time_point deadline) {
    while (!g_bEnd) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return;
        pollfd fd = {ConnectionNumber(pDisplay), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count()) + 1) <= 0)
            return;
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            presenter.TakeCompletionEvent(event);
        }
    }
}

int RunLoop(Display* pDisplay, const x11::VisualFormat& format) {
    const int nWidth = DisplayWidth(pDisplay, DefaultScreen(pDisplay));
    const int nHeight = DisplayHeight(pDisplay, DefaultScreen(pDisplay));
    Window window = MakeWindow(pDisplay, nWidth, nHeight);
    x11::Presenter presenter(pDisplay, window, format, nWidth, nHeight);
    gdi::Bitmap background(nWidth, nHeight, 32);
    gdi::Bitmap back(nWidth, nHeight, 32);
    gdi::Bitmap sheet(2 * kSide, kSide, 32);
    Motion motion;
    auto deadline = std::chrono::steady_clock::now();
    while (!g_bEnd) {
        deadline += kPeriod;
        WaitUntil(pDisplay, presenter, deadline);
        RECT before{motion.x, motion.y, motion.x + kSide, motion.y + kSide};
        motion.Step(nWidth, nHeight);
        RECT after{motion.x, motion.y, motion.x + kSide, motion.y + kSide};
        RECT dirty = Union(before, after);
        CopyRect(background, dirty.left, dirty.top, back, dirty);
        CopyRect(sheet, 0, 0, back, after);
        CopyRect(sheet, kSide, 0, back, after);
        presenter.Put(back, dirty);
    }
    return 0;
}

} // namespace

int main() {
    CatchEndSignals();
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "bench-floor-loop: no X display\n");
        return 1;
    }
    x11::VisualCheck check = x11::ClassifyDefaultVisual(pDisplay, DefaultScreen(pDisplay));
    if (!check.bSupported || check.format.bPalette) {
        std::fprintf(stderr, "bench-floor-loop: needs a true colour visual\n");
        XCloseDisplay(pDisplay);
        return 1;
    }
    int nExitCode = RunLoop(pDisplay, check.format);
    XCloseDisplay(pDisplay);
    return nExitCode;
}
