#include "xbackend/SignalPipe.h"

#include <csignal>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace x11 {

namespace {

int g_fds[2] = {-1, -1};

extern "C" void OnEndingSignal(int /*nSignal*/) {
    char c = 1;
    // Nothing to do when the pipe is full: a byte is waiting already.
    ssize_t nWritten = write(g_fds[1], &c, 1);
    static_cast<void>(nWritten);
}

void Catch(int nSignal) {
    struct sigaction action = {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(nSignal, &action, nullptr);
}

} // namespace

int EndingSignalFd() {
    if (g_fds[0] < 0) {
        if (pipe(g_fds) != 0)
            return -1;
        for (int fd : g_fds) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
            Catch(nSignal);
    }
    return g_fds[0];
}

bool TakeEndingSignal() {
    if (g_fds[0] < 0)
        return false;
    bool bCame = false;
    char buffer[16];
    while (read(g_fds[0], buffer, sizeof buffer) > 0)
        bCame = true;
    return bCame;
}

} // namespace x11
