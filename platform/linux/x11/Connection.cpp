#include "x11/Connection.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <system_error>
#include <thread>

namespace x11 {

namespace {

// What the opening thread hands over. Shared, since a thread given up on may still
// hold it when the caller has gone.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool bFinished = false;
    Display* pDisplay = nullptr;
};

const int kWakeCheckMs = 20;

std::string ShownName(const char* pszName) {
    const char* pszShown = pszName != nullptr ? pszName : std::getenv("DISPLAY");
    return pszShown != nullptr ? pszShown : "";
}

bool WokenBy(int wakeFd) {
    if (wakeFd < 0)
        return false;
    pollfd fd = {wakeFd, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void OpenInto(Opening& opening, const std::string& name) {
    Display* pDisplay = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    std::lock_guard<std::mutex> lock(opening.mutex);
    opening.pDisplay = pDisplay;
    opening.bFinished = true;
    opening.done.notify_one();
}

// XOpenDisplay waits for the server's answer without a limit: it runs on a thread of
// its own, which is left behind when the server does not answer in time (the program
// then ends; the half-made connection goes with it). Where no thread can be made (no
// room for its stack), it runs here, without the limit.
void OpenOnThread(const std::shared_ptr<Opening>& pOpening, const std::string& name) {
    try {
        std::thread([pOpening, name]() { OpenInto(*pOpening, name); }).detach();
    } catch (const std::system_error&) {
        OpenInto(*pOpening, name);
    }
}

} // namespace

std::unique_ptr<Connection> Connection::Open(const char* pszName, std::string& error, int nLimitMs,
                                             int wakeFd, bool* pbWoken) {
    if (pbWoken != nullptr)
        *pbWoken = false;
    auto pOpening = std::make_shared<Opening>();
    OpenOnThread(pOpening, pszName != nullptr ? pszName : "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nLimitMs);
    std::unique_lock<std::mutex> lock(pOpening->mutex);
    while (!pOpening->bFinished && std::chrono::steady_clock::now() < deadline) {
        if (WokenBy(wakeFd)) {
            if (pbWoken != nullptr)
                *pbWoken = true;
            return nullptr;
        }
        pOpening->done.wait_for(lock, std::chrono::milliseconds(kWakeCheckMs));
    }
    const std::string shown = ShownName(pszName);
    if (!pOpening->bFinished) {
        error = "the X display \"" + shown + "\" did not answer within " +
                std::to_string(nLimitMs / 1000) + " s";
        return nullptr;
    }
    if (pOpening->pDisplay != nullptr)
        return std::unique_ptr<Connection>(new Connection(pOpening->pDisplay));
    if (shown.empty())
        error = "cannot open the X display: DISPLAY is not set";
    else
        error = "cannot open the X display \"" + shown + "\"";
    return nullptr;
}

Connection::~Connection() {
    XCloseDisplay(m_pDisplay);
}

} // namespace x11
