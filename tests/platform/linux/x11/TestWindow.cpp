#include "TestWindow.h"

namespace xtest {

TestWindow::TestWindow(Display* pDisplay, const WindowSpec& wanted) : m_pDisplay(pDisplay) {
    const Window root = DefaultRootWindow(pDisplay);
    // A window of another visual than its parent's needs a colormap and a border of its own.
    m_colormap = XCreateColormap(pDisplay, root, wanted.pVisual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = wanted.background;
    attributes.border_pixel = 0;
    attributes.colormap = m_colormap;
    attributes.override_redirect = wanted.bOverrideRedirect ? True : False;
    attributes.event_mask = StructureNotifyMask;
    m_window = XCreateWindow(
        pDisplay, root, 0, 0, static_cast<unsigned int>(wanted.nWidth),
        static_cast<unsigned int>(wanted.nHeight), 0, wanted.nDepth, InputOutput, wanted.pVisual,
        CWBackPixel | CWBorderPixel | CWColormap | CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(pDisplay, m_window);
    XEvent event;
    do
        XWindowEvent(pDisplay, m_window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    Clear();
}

TestWindow::~TestWindow() {
    XDestroyWindow(m_pDisplay, m_window);
    XFreeColormap(m_pDisplay, m_colormap);
    XSync(m_pDisplay, False);
}

void TestWindow::Clear() {
    XClearWindow(m_pDisplay, m_window);
    XSync(m_pDisplay, False);
}

} // namespace xtest
