#include "PrivateServer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace xtest {

namespace {

// The server's output goes nowhere: the test says what went wrong.
pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

PrivateServer::PrivateServer(const std::string& display, int nDepth, bool bTcp)
    : m_clientName(bTcp ? "127.0.0.1" + display : display) {
    m_pid = Spawn({"Xvfb", display, "-screen", "0", "320x240x" + std::to_string(nDepth),
                   bTcp ? "-listen" : "-nolisten", "tcp", "-ac", "-noreset"});
    m_bStarted = m_pid > 0 && AwaitConnection();
}

PrivateServer::~PrivateServer() {
    Kill();
}

bool PrivateServer::AwaitConnection() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return false;
        if (Display* pDisplay = XOpenDisplay(m_clientName.c_str())) {
            XCloseDisplay(pDisplay);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void PrivateServer::Kill() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

} // namespace xtest
