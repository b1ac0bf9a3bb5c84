#include "x11/LostServer.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace x11 {

namespace {

LostServerAction g_action = nullptr;

std::string Reason(int nError) {
    // Xlib reads end of file when the server closes the socket.
    if (nError == 0 || nError == EPIPE || nError == ECONNRESET || nError == EAGAIN)
        return "closed by the server";
    return std::strerror(nError);
}

int HandleIoError(Display* pDisplay) {
    const int nError = errno;
    const std::string message = std::string("lost the connection to the X server \"") +
                                DisplayString(pDisplay) + "\" (" + Reason(nError) + ")";
    const int nStatus = g_action(message);
    std::fflush(nullptr);
    _exit(nStatus);
}

} // namespace

// A write to a server that is gone fails with EPIPE, which the library reports here,
// rather than ending the process by SIGPIPE first.
void OnLostServer(LostServerAction action) {
    g_action = action != nullptr ? action : &ReportLostServer;
    XSetIOErrorHandler(&HandleIoError);
    signal(SIGPIPE, SIG_IGN);
}

int ReportLostServer(const std::string& message) {
    std::fprintf(stderr, "quibel: %s\n", message.c_str());
    return 1;
}

} // namespace x11
