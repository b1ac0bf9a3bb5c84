// An X server (Xvfb) that a test starts, and kills, itself: on the spare display of its
// depth, reached through its socket or, with bTcp, over TCP on the loopback address
// (where the server cannot know the client's user and refuses it a private shared
// memory segment).
#pragma once

#include <string>
#include <sys/types.h>

namespace xtest {

class PrivateServer {
public:
    PrivateServer(const std::string& display, int nDepth, bool bTcp);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Whether a client could connect within 5 s.
    bool Started() const { return m_bStarted; }
    // The name a client connects to: ":N", or "127.0.0.1:N" over TCP.
    const std::string& ClientName() const { return m_clientName; }
    // SIGKILL, and waits for the end.
    void Kill();

private:
    bool AwaitConnection() const;

    pid_t m_pid = -1;
    std::string m_clientName;
    bool m_bStarted = false;
};

} // namespace xtest
