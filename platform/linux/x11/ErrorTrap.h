// Catches the X protocol errors of the requests made while it lives, instead of Xlib's
// default handler, which prints them and ends the program. Earlier requests are
// answered first (the constructor waits for the server), so their errors go where they
// went before. Errors of other connections go to the handler that was there before.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* pDisplay);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has answered every request made so far: whether any of
    // those since the trap was set failed.
    bool Caught();
    // The first error's code (BadAccess, ...); Success when none.
    int ErrorCode() const { return m_nErrorCode; }

private:
    static int Handle(Display* pDisplay, XErrorEvent* pEvent);

    Display* m_pDisplay;
    XErrorHandler m_previous;
    ErrorTrap* m_pOuter;
    int m_nErrorCode = Success;
};

} // namespace x11
