#include "xbackend/SignalPipe.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace x11 {

namespace {

int g_fds[2] = {-1, -1};
// The first ending signal taken from the pipe.
int g_nEndingSignal = 0;
// The first ending signal that came, set by its handler.
volatile sig_atomic_t g_nFirstSignal = 0;
// The signals written into the pipe, and how many of them the last emptying covered.
volatile sig_atomic_t g_nWritten = 0;
sig_atomic_t g_nTaken = 0;

void ArmDeadline() {
    itimerval deadline = {};
    deadline.it_value.tv_sec = kEndingLimitMs / 1000;
    deadline.it_value.tv_usec = (kEndingLimitMs % 1000) * 1000;
    setitimer(ITIMER_REAL, &deadline, nullptr);
}

// The clean-up took too long: the program ends by the first ending signal, now.
extern "C" void OnDeadline(int /*nSignal*/) {
    const int nSignal = g_nFirstSignal;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(nSignal, &action, nullptr);
    raise(nSignal);
}

extern "C" void OnEndingSignal(int nSignal) {
    char c = static_cast<char>(nSignal);
    // Nothing to do when the pipe is full: a signal is waiting already.
    ssize_t nWritten = write(g_fds[1], &c, 1);
    static_cast<void>(nWritten);
    g_nWritten = g_nWritten + 1;
    if (g_nFirstSignal == 0) {
        g_nFirstSignal = nSignal;
        ArmDeadline();
    }
}

void Catch(int nSignal, void (*pHandler)(int)) {
    struct sigaction action = {};
    action.sa_handler = pHandler;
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
        Catch(SIGALRM, OnDeadline);
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
            Catch(nSignal, OnEndingSignal);
    }
    return g_fds[0];
}

int TakeEndingSignal() {
    if (g_fds[0] < 0)
        return 0;
    // Counted before the pipe is read: a signal meanwhile is looked for again.
    const sig_atomic_t nWritten = g_nWritten;
    int nSignal = 0;
    char buffer[16];
    ssize_t nRead = 0;
    while ((nRead = read(g_fds[0], buffer, sizeof buffer)) > 0)
        if (nSignal == 0)
            nSignal = buffer[0];
    if (g_nEndingSignal == 0)
        g_nEndingSignal = nSignal;
    g_nTaken = nWritten;
    return nSignal;
}

bool EndingSignalWaiting() {
    return g_nWritten != g_nTaken;
}

bool EndingSignalCame() {
    return g_nFirstSignal != 0;
}

void EndByEndingSignal() {
    // One may have come while the program was ending.
    TakeEndingSignal();
    if (g_nEndingSignal == 0)
        return;
    std::fflush(nullptr);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(g_nEndingSignal, &action, nullptr);
    raise(g_nEndingSignal);
}

} // namespace x11
