// The connection to the X server: opened from a display name (DISPLAY when none), its
// default screen, closed with the object.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace x11 {

// How long a connection may take to be made before the program gives up on it.
const int kConnectLimitMs = 10000;

class Connection {
public:
    // The display named, or $DISPLAY for null; null with a one-line reason in error
    // when it cannot be opened or does not answer within nLimitMs. When wakeFd (>= 0)
    // becomes readable first, null with bWoken set and error empty.
    static std::unique_ptr<Connection> Open(const char* pszName, std::string& error,
                                            int nLimitMs = kConnectLimitMs, int wakeFd = -1,
                                            bool* pbWoken = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* Handle() const { return m_pDisplay; }
    int ScreenNumber() const { return DefaultScreen(m_pDisplay); }
    Window Root() const { return RootWindow(m_pDisplay, ScreenNumber()); }
    // The name the connection was made to (":5", "host:0.1").
    const char* Name() const { return DisplayString(m_pDisplay); }

private:
    explicit Connection(Display* pDisplay) : m_pDisplay(pDisplay) {}

    Display* m_pDisplay;
};

} // namespace x11
