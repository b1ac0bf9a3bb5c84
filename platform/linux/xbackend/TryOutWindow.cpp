#include "xbackend/TryOutWindow.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace x11 {

namespace {

const int kMinimumSide = 80;
char kName[] = "quibel";
char kClass[] = "Quibel";

void DescribeToWindowManager(Display* pDisplay, Window window, int nWidth, int nHeight) {
    XSizeHints* pHints = XAllocSizeHints();
    if (pHints != nullptr) {
        pHints->flags = PSize | PMinSize;
        pHints->width = nWidth;
        pHints->height = nHeight;
        pHints->min_width = kMinimumSide;
        pHints->min_height = kMinimumSide;
        XSetWMNormalHints(pDisplay, window, pHints);
        XFree(pHints);
    }
    XClassHint classHint = {kName, kClass};
    XSetClassHint(pDisplay, window, &classHint);
    XStoreName(pDisplay, window, kClass);
    Atom deleteWindow = XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(pDisplay, window, &deleteWindow, 1);
}

} // namespace

Window MakeTryOutWindow(Display* pDisplay, int nScreen) {
    const int nWidth = std::min(kTryOutWidth, DisplayWidth(pDisplay, nScreen));
    const int nHeight = std::min(kTryOutHeight, DisplayHeight(pDisplay, nScreen));
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(pDisplay, nScreen);
    Window window =
        XCreateWindow(pDisplay, RootWindow(pDisplay, nScreen), 0, 0, static_cast<unsigned>(nWidth),
                      static_cast<unsigned>(nHeight), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel, &attributes);
    if (window == None)
        return 0;
    DescribeToWindowManager(pDisplay, window, nWidth, nHeight);
    XMapWindow(pDisplay, window);
    XFlush(pDisplay);
    return window;
}

bool IsCloseRequest(Display* pDisplay, const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    return event.xclient.message_type == XInternAtom(pDisplay, "WM_PROTOCOLS", False) &&
           static_cast<Atom>(event.xclient.data.l[0]) ==
               XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
}

} // namespace x11
