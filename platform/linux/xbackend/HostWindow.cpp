#include "xbackend/HostWindow.h"
#include "x11/ErrorTrap.h"

#include <X11/Xatom.h>

#include <cstdlib>

namespace x11 {

namespace {

bool Exists(Display* pDisplay, Window window) {
    XWindowAttributes attributes;
    ErrorTrap trap(pDisplay);
    return XGetWindowAttributes(pDisplay, window, &attributes) != 0 && !trap.Caught();
}

Window FromEnvironment(Display* pDisplay) {
    const char* pszId = std::getenv("XSCREENSAVER_WINDOW");
    if (pszId == nullptr || *pszId == '\0')
        return None;
    char* pEnd = nullptr;
    unsigned long id = std::strtoul(pszId, &pEnd, 0);
    if (*pEnd != '\0' || id == 0 || !Exists(pDisplay, id))
        return None;
    return id;
}

Window VirtualRoot(Display* pDisplay, Window root) {
    Atom vroot = XInternAtom(pDisplay, "__SWM_VROOT", False);
    Window rootReturn = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    Window found = None;
    if (XQueryTree(pDisplay, root, &rootReturn, &parent, &pChildren, &nChildren) == 0)
        return None;
    for (unsigned int i = 0; i < nChildren && found == None; ++i) {
        Atom type = None;
        int nFormat = 0;
        unsigned long nItems = 0;
        unsigned long nAfter = 0;
        unsigned char* pData = nullptr;
        ErrorTrap trap(pDisplay);
        int status = XGetWindowProperty(pDisplay, pChildren[i], vroot, 0, 1, False, XA_WINDOW,
                                        &type, &nFormat, &nItems, &nAfter, &pData);
        if (status == Success && !trap.Caught() && type == XA_WINDOW && nItems == 1 &&
            pData != nullptr)
            found = *reinterpret_cast<Window*>(pData);
        if (pData != nullptr)
            XFree(pData);
    }
    if (pChildren != nullptr)
        XFree(pChildren);
    return found;
}

} // namespace

Window FindHostWindow(Display* pDisplay, int nScreen) {
    if (Window window = FromEnvironment(pDisplay))
        return window;
    Window root = RootWindow(pDisplay, nScreen);
    if (Window window = VirtualRoot(pDisplay, root))
        return window;
    return root;
}

} // namespace x11
