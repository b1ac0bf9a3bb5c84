#include "x11/Connection.h"

#include <cstdlib>

namespace x11 {

std::unique_ptr<Connection> Connection::Open(const char* pszName, std::string& error) {
    Display* pDisplay = XOpenDisplay(pszName);
    if (pDisplay != nullptr)
        return std::unique_ptr<Connection>(new Connection(pDisplay));
    const char* pszShown = pszName != nullptr ? pszName : std::getenv("DISPLAY");
    if (pszShown == nullptr || *pszShown == '\0')
        error = "cannot open the X display: DISPLAY is not set";
    else
        error = std::string("cannot open the X display \"") + pszShown + "\"";
    return nullptr;
}

Connection::~Connection() {
    XCloseDisplay(m_pDisplay);
}

} // namespace x11
