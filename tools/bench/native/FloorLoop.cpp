// bench-floor-loop: the least a running saver can cost, to measure it against. A
// full-screen black window on the X display (32 bits a pixel only), woken every 15 ms
// by a wait on the connection with a timeout; each wake-up moves a 160 x 160 square
// (3, 2) pixels, bouncing, copies the tick's three rectangles into a back buffer with
// memcpy (the background over the 163 x 162 dirty rectangle, then a mask and a frame
// of 160 x 160 from a sheet), copies the dirty rectangle into an image in memory
// shared with the server (the fourth) and puts it, asking for no completion and
// waiting for nothing: one wait and one write a tick, on the protocol's own client
// library. Runs until SIGTERM or SIGINT (exit 0); exit 1 when the display, its format
// or its shared memory will not do.
#include "XcbScreen.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int kSide = 160;
const int kStepX = 3;
const int kStepY = 2;
const std::chrono::milliseconds kPeriod(15);

volatile sig_atomic_t g_bEnd = 0;

void OnEndSignal(int) {
    g_bEnd = 1;
}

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

struct Rect {
    int left, top, right, bottom;
};

Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// 32-bit pixels, rows from the top.
struct Surface {
    int nWidth;
    char* pData;
    char* Row(int y) const {
        return pData + static_cast<size_t>(y) * static_cast<size_t>(nWidth) * 4;
    }
};

// The rectangle of source at (sx, sy) to the same size at to in target.
void CopyRect(const Surface& source, int sx, int sy, const Surface& target, const Rect& to) {
    const size_t nBytes = static_cast<size_t>(to.right - to.left) * 4;
    for (int y = to.top; y < to.bottom; y++)
        std::memcpy(target.Row(y) + static_cast<size_t>(to.left) * 4,
                    source.Row(sy + y - to.top) + static_cast<size_t>(sx) * 4, nBytes);
}

// Whether the screen's depth is 32 bits a pixel in its images.
bool HasWordPixels(xcb_connection_t* c, uint8_t depth) {
    const xcb_setup_t* pSetup = xcb_get_setup(c);
    const xcb_format_t* pFormat = xcb_setup_pixmap_formats(pSetup);
    const int n = xcb_setup_pixmap_formats_length(pSetup);
    for (int i = 0; i < n; i++)
        if (pFormat[i].depth == depth)
            return pFormat[i].bits_per_pixel == 32;
    return false;
}

// A window-sized image in shared memory, attached to the server; null when it fails.
char* AttachImage(xcb_connection_t* c, int nWidth, int nHeight, xcb_shm_seg_t segment) {
    const int id =
        shmget(IPC_PRIVATE, static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4,
               IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* pData = shmat(id, nullptr, 0);
    xcb_generic_error_t* pError =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<uint32_t>(id), 0));
    shmctl(id, IPC_RMID, nullptr);
    const bool bAttached = pData != reinterpret_cast<void*>(-1) && pError == nullptr;
    std::free(pError);
    return bAttached ? static_cast<char*>(pData) : nullptr;
}

xcb_window_t MakeWindow(xcb_connection_t* c, const xcb_screen_t* pScreen) {
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[2] = {pScreen->black_pixel, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, pScreen->root, 0, 0,
                      pScreen->width_in_pixels, pScreen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, pScreen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    return window;
}

// Waits until the deadline, in one wait when no event comes; takes the events that came.
void WaitUntil(xcb_connection_t* c, std::chrono::steady_clock::time_point deadline) {
    while (!g_bEnd) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>((left.count() + 999) / 1000)) <= 0)
            return;
        while (xcb_generic_event_t* pEvent = xcb_poll_for_event(c))
            std::free(pEvent);
    }
}

struct Screen {
    xcb_window_t window;
    xcb_gcontext_t gc;
    xcb_shm_seg_t segment;
    uint8_t depth;
};

int RunLoop(xcb_connection_t* c, const Screen& screen, char* pImage, int nWidth, int nHeight) {
    std::vector<char> background(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4);
    std::vector<char> back(background.size());
    std::vector<char> sheet(static_cast<size_t>(2 * kSide) * kSide * 4);
    const Surface backgroundSurface{nWidth, background.data()};
    const Surface backSurface{nWidth, back.data()};
    const Surface sheetSurface{2 * kSide, sheet.data()};
    const Surface imageSurface{nWidth, pImage};
    Motion motion;
    auto deadline = std::chrono::steady_clock::now();
    while (!g_bEnd) {
        deadline += kPeriod;
        WaitUntil(c, deadline);
        Rect before{motion.x, motion.y, motion.x + kSide, motion.y + kSide};
        motion.Step(nWidth, nHeight);
        Rect after{motion.x, motion.y, motion.x + kSide, motion.y + kSide};
        Rect dirty = Union(before, after);
        CopyRect(backgroundSurface, dirty.left, dirty.top, backSurface, dirty);
        CopyRect(sheetSurface, 0, 0, backSurface, after);
        CopyRect(sheetSurface, kSide, 0, backSurface, after);
        CopyRect(backSurface, dirty.left, dirty.top, imageSurface, dirty);
        const auto x = static_cast<int16_t>(dirty.left);
        const auto y = static_cast<int16_t>(dirty.top);
        xcb_shm_put_image(c, screen.window, screen.gc, static_cast<uint16_t>(nWidth),
                          static_cast<uint16_t>(nHeight), static_cast<uint16_t>(x),
                          static_cast<uint16_t>(y), static_cast<uint16_t>(dirty.right - dirty.left),
                          static_cast<uint16_t>(dirty.bottom - dirty.top), x, y, screen.depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, screen.segment, 0);
        xcb_flush(c);
    }
    return 0;
}

} // namespace

int main() {
    CatchEndSignals();
    const xcb_screen_t* pScreen = nullptr;
    xcb_connection_t* c = OpenScreen("bench-floor-loop", &pScreen);
    if (c == nullptr)
        return 1;
    const int nWidth = pScreen->width_in_pixels;
    const int nHeight = pScreen->height_in_pixels;
    Screen screen = {MakeWindow(c, pScreen), xcb_generate_id(c), xcb_generate_id(c),
                     pScreen->root_depth};
    xcb_create_gc(c, screen.gc, screen.window, 0, nullptr);
    char* pImage =
        HasWordPixels(c, screen.depth) ? AttachImage(c, nWidth, nHeight, screen.segment) : nullptr;
    int nExitCode = 1;
    if (pImage != nullptr)
        nExitCode = RunLoop(c, screen, pImage, nWidth, nHeight);
    else
        std::fprintf(stderr, "bench-floor-loop: needs 32-bit pixels in shared memory\n");
    xcb_disconnect(c);
    return nExitCode;
}
