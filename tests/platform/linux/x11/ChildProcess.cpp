#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace xtest {

namespace {

int g_readyFd = -1;

// Everything the child writes to stderr until it ends, or the deadline passes.
std::string ReadUntilClosed(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return text;
        pollfd poller{fd, POLLIN, 0};
        if (poll(&poller, 1, static_cast<int>(left.count())) <= 0)
            return text;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

void Ready() {
    if (g_readyFd >= 0) {
        const char c = 'r';
        (void)!write(g_readyFd, &c, 1);
        close(g_readyFd);
        g_readyFd = -1;
    }
}

ChildEnd RunInChild(const std::function<void()>& child, const std::function<void()>& parent,
                    int nSeconds) {
    int ready[2];
    int errors[2];
    if (pipe(ready) != 0 || pipe(errors) != 0)
        return ChildEnd{false, -1, false, "no pipes for the child"};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        close(errors[0]);
        dup2(errors[1], 2);
        close(errors[1]);
        g_readyFd = ready[1];
        child();
        std::fflush(nullptr);
        _exit(0);
    }
    close(ready[1]);
    close(errors[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    // Ready, or ended, or the deadline.
    pollfd poller{ready[0], POLLIN, 0};
    poll(&poller, 1, nSeconds * 1000);
    close(ready[0]);
    parent();

    ChildEnd end{false, -1, false, ReadUntilClosed(errors[0], deadline)};
    close(errors[0]);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            end.bTimedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    end.bExited = WIFEXITED(status);
    end.nStatus = end.bExited ? WEXITSTATUS(status) : WTERMSIG(status);
    return end;
}

std::string Describe(const ChildEnd& end) {
    std::string what = end.bTimedOut ? "hung (killed after the deadline)"
                       : end.bExited ? "exited with " + std::to_string(end.nStatus)
                                     : "was killed by signal " + std::to_string(end.nStatus);
    return "the child " + what + ", its stderr: \"" + end.stderrText + "\"";
}

} // namespace xtest
