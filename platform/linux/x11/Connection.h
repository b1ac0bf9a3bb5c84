// The connection to the X server: opened from a display name (DISPLAY when none), its
// default screen, closed with the object.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace x11 {

class Connection {
public:
    // The display named, or $DISPLAY for null; null with a one-line reason in error
    // when it cannot be opened.
    static std::unique_ptr<Connection> Open(const char* pszName, std::string& error);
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
