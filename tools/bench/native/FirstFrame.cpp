// bench-first-frame PROGRAM ARGS...: how long after its start a full-screen program
// first shows a lit pixel on the X display (a true colour screen, where black is 0).
// Watches every drawing on the screen through the DAMAGE extension on the root window,
// in raw rectangles, notes the server's time, starts the program, and after each
// batch of damage reads rows of the damaged rectangles (every 4th) until one is not
// black; then ends the program with SIGTERM. Prints, in ms of the server's clock from
// just before the start:
//   first_frame_ms            the damage over the first lit row found (the latest of
//                             that batch there): when the drawing that lit it was done
//   first_frame_earliest_ms   the first damage of that batch
//   first_frame_seen_ms       this program's own clock, start to seen
// Exit 0 with the figures; 1 when the display will not do or nothing lit came in 10 s.
#include "XcbScreen.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int kRowStep = 4;
const int kGiveUpMs = 10000;
// The extension's requests and its one event, as its protocol numbers them.
const uint8_t kDamageQueryVersion = 0;
const uint8_t kDamageCreate = 1;
const uint8_t kRawRectangles = 0;

xcb_extension_t g_damage = {"DAMAGE", 0};

struct Damage {
    uint32_t time;
    int16_t x, y;
    uint16_t width, height;
};

uint32_t Read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t Read16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

Damage DamageOf(const xcb_generic_event_t* pEvent) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pEvent);
    return Damage{Read32(p + 12), static_cast<int16_t>(Read16(p + 16)),
                  static_cast<int16_t>(Read16(p + 18)), Read16(p + 20), Read16(p + 22)};
}

// One request of the extension: WORDS after the 4 bytes of header.
unsigned SendDamageRequest(xcb_connection_t* c, uint8_t minor, const uint32_t* pWords, int nWords,
                           bool bReply) {
    std::vector<uint32_t> out(1 + static_cast<size_t>(nWords));
    std::memcpy(out.data() + 1, pWords, sizeof(uint32_t) * static_cast<size_t>(nWords));
    iovec parts[4] = {};
    parts[2].iov_base = out.data();
    parts[2].iov_len = out.size() * sizeof(uint32_t);
    xcb_protocol_request_t request = {1, &g_damage, minor, bReply ? uint8_t(0) : uint8_t(1)};
    return xcb_send_request(c, bReply ? 0 : XCB_REQUEST_CHECKED, parts + 2, &request);
}

bool WatchRoot(xcb_connection_t* c, xcb_window_t root) {
    const xcb_query_extension_reply_t* pExtension = xcb_get_extension_data(c, &g_damage);
    if (pExtension == nullptr || !pExtension->present)
        return false;
    const uint32_t version[2] = {1, 1};
    xcb_generic_error_t* pError = nullptr;
    void* pReply =
        xcb_wait_for_reply(c, SendDamageRequest(c, kDamageQueryVersion, version, 2, true), &pError);
    std::free(pReply);
    std::free(pError);
    if (pReply == nullptr)
        return false;
    const uint32_t create[3] = {xcb_generate_id(c), root, kRawRectangles};
    xcb_void_cookie_t cookie = {SendDamageRequest(c, kDamageCreate, create, 3, false)};
    pError = xcb_request_check(c, cookie);
    std::free(pError);
    return pError == nullptr;
}

// The server's time now: a property change on the root window, and its notice.
uint32_t ServerTime(xcb_connection_t* c, xcb_window_t root) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, root, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
    while (xcb_generic_event_t* pEvent = xcb_wait_for_event(c)) {
        const bool bNotice = (pEvent->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        uint32_t time = reinterpret_cast<xcb_property_notify_event_t*>(pEvent)->time;
        std::free(pEvent);
        if (bNotice)
            return time;
    }
    return 0;
}

bool RowLit(const xcb_get_image_reply_t* pReply) {
    const uint8_t* p = xcb_get_image_data(pReply);
    const int n = xcb_get_image_data_length(pReply);
    return std::any_of(p, p + n, [](uint8_t b) { return b != 0; });
}

// The server's time of the drawing that lit the first row found lit among every
// kRowStep-th row of the rectangles (the reads sent all at once): the latest of the
// rectangles over that row; 0 when none is lit.
uint32_t LitAt(xcb_connection_t* c, xcb_window_t root, const std::vector<Damage>& batch) {
    struct Read {
        xcb_get_image_cookie_t cookie;
        int x;
        int y;
    };
    std::vector<Read> reads;
    for (const Damage& d : batch)
        for (int y = d.y; y < d.y + d.height; y += kRowStep)
            reads.push_back({xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, d.x,
                                           static_cast<int16_t>(y), d.width, 1, ~0u),
                             d.x, y});
    const Read* pLit = nullptr;
    for (const Read& read : reads) {
        xcb_get_image_reply_t* pReply = xcb_get_image_reply(c, read.cookie, nullptr);
        if (pLit == nullptr && pReply != nullptr && RowLit(pReply))
            pLit = &read;
        std::free(pReply);
    }
    uint32_t time = 0;
    for (const Damage& d : batch)
        if (pLit != nullptr && pLit->y >= d.y && pLit->y < d.y + d.height && pLit->x >= d.x &&
            pLit->x < d.x + d.width)
            time = std::max(time, d.time);
    return time;
}

// Takes the damage events that have come (waiting up to nWaitMs for the first).
void TakeDamage(xcb_connection_t* c, uint8_t damageEvent, int nWaitMs, std::vector<Damage>& batch) {
    pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, nWaitMs);
    while (xcb_generic_event_t* pEvent = xcb_poll_for_event(c)) {
        if ((pEvent->response_type & 0x7f) == damageEvent)
            batch.push_back(DamageOf(pEvent));
        std::free(pEvent);
    }
}

pid_t Start(char** argv) {
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int Measure(xcb_connection_t* c, xcb_window_t root, char** argv) {
    const uint8_t damageEvent = xcb_get_extension_data(c, &g_damage)->first_event;
    const uint32_t start = ServerTime(c, root);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = Start(argv);
    while (MsSince(t0) < kGiveUpMs) {
        std::vector<Damage> batch;
        TakeDamage(c, damageEvent, 100, batch);
        const uint32_t lit = batch.empty() ? 0 : LitAt(c, root, batch);
        if (lit == 0)
            continue;
        const double seen = MsSince(t0);
        End(pid);
        std::printf("first_frame_ms %u\nfirst_frame_earliest_ms %u\nfirst_frame_seen_ms %.1f\n",
                    lit - start, batch.front().time - start, seen);
        return 0;
    }
    End(pid);
    std::fprintf(stderr, "bench-first-frame: nothing lit in %d ms\n", kGiveUpMs);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-first-frame PROGRAM [ARGS...]\n");
        return 2;
    }
    const xcb_screen_t* pScreen = nullptr;
    xcb_connection_t* c = OpenScreen("bench-first-frame", &pScreen);
    if (c == nullptr)
        return 1;
    const xcb_window_t root = pScreen->root;
    int nExitCode = 1;
    if (WatchRoot(c, root))
        nExitCode = Measure(c, root, argv + 1);
    else
        std::fprintf(stderr, "bench-first-frame: the display has no DAMAGE extension\n");
    xcb_disconnect(c);
    return nExitCode;
}
