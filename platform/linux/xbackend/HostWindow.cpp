#include "xbackend/HostWindow.h"
#include "x11/ErrorTrap.h"
#include "xbackend/DisplayBackend.h"
#include "xbackend/WindowId.h"
#include "xbackend/WindowProperty.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace x11 {

namespace {

bool Exists(Display* pDisplay, Window window) {
    XWindowAttributes attributes;
    ErrorTrap trap(pDisplay);
    return XGetWindowAttributes(pDisplay, window, &attributes) != 0 && !trap.Caught();
}

std::string Hex(Window window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
    return text;
}

// The window XSCREENSAVER_WINDOW names; None when it is unset. When it is set but
// names no usable window, PROBLEM says why.
Window FromEnvironment(Display* pDisplay, std::string* pProblem) {
    const char* pszId = std::getenv("XSCREENSAVER_WINDOW");
    if (pszId == nullptr || *pszId == '\0')
        return None;
    const Window id = ParseWindowId(pszId);
    if (id == None)
        *pProblem = "XSCREENSAVER_WINDOW '" + std::string(pszId) +
                    "' is not a window id (decimal or 0x hexadecimal, at most " +
                    Hex(kLargestWindowId) + ")";
    else if (!Exists(pDisplay, id))
        *pProblem = "XSCREENSAVER_WINDOW " + Hex(id) + " names no window";
    return pProblem->empty() ? id : None;
}

// The window a child of the root names in __SWM_VROOT; a child whose property has
// another shape has none. One that names no window is said and passed over.
Window VirtualRoot(Display* pDisplay, Window root) {
    const Atom vroot = XInternAtom(pDisplay, "__SWM_VROOT", False);
    Window rootReturn = None;
    Window parent = None;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    Window found = None;
    if (XQueryTree(pDisplay, root, &rootReturn, &parent, &pChildren, &nChildren) == 0)
        return None;
    for (unsigned int i = 0; i < nChildren && found == None; ++i) {
        const Window named = ReadWindowIdProperty(pDisplay, pChildren[i], vroot);
        if (named != None && Exists(pDisplay, named))
            found = named;
        else if (named != None)
            SayFault("the virtual root " + Hex(named) + " (__SWM_VROOT of window " +
                     Hex(pChildren[i]) + ") names no window; ignored");
    }
    if (pChildren != nullptr)
        XFree(pChildren);
    return found;
}

} // namespace

Window FindHostWindow(Display* pDisplay, int nScreen) {
    std::string problem;
    if (Window window = FromEnvironment(pDisplay, &problem))
        return window;
    const Window root = RootWindow(pDisplay, nScreen);
    Window window = VirtualRoot(pDisplay, root);
    if (!problem.empty())
        SayFault(
            problem + "; drawing into " +
            (window != None ? "the virtual root " + Hex(window) : "the root window " + Hex(root)));
    return window != None ? window : root;
}

} // namespace x11
