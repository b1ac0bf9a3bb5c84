// exit-status FILE PROGRAM ARGS...: runs the program as its child, with the default
// actions of SIGTERM, SIGINT and SIGHUP, and writes to FILE "pid N" once it runs, then
// how it ended: "signal N" when a signal killed it, "exit N" when it exited. A shell
// sees 128+N for both; this tells them apart. 0 once it has written how the program
// ended; 1 when the program cannot be run; 2 on a usage error.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteLine(const char* pszPath, const char* pszMode, const char* pszWhat, int nValue) {
    std::FILE* pFile = std::fopen(pszPath, pszMode);
    if (pFile == nullptr)
        return false;
    std::fprintf(pFile, "%s %d\n", pszWhat, nValue);
    return std::fclose(pFile) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: exit-status FILE PROGRAM ARGS...\n");
        return 2;
    }
    const char* pszFile = argv[1];
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("exit-status: fork");
        return 1;
    }
    if (pid == 0) {
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(nSignal, SIG_DFL);
        execv(argv[2], argv + 2);
        std::perror("exit-status: exec");
        _exit(127);
    }
    WriteLine(pszFile, "w", "pid", static_cast<int>(pid));
    int nStatus = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &nStatus, 0)) < 0 && errno == EINTR) {
    }
    if (ended < 0) {
        std::perror("exit-status: waitpid");
        return 1;
    }
    if (WIFSIGNALED(nStatus))
        return WriteLine(pszFile, "a", "signal", WTERMSIG(nStatus)) ? 0 : 1;
    return WriteLine(pszFile, "a", "exit", WEXITSTATUS(nStatus)) ? 0 : 1;
}
