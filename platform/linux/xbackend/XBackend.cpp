#include "xbackend/XBackend.h"

#include "x11/ErrorTrap.h"
#include "xbackend/HostWindow.h"
#include "xbackend/KeyTranslation.h"
#include "x11/LostServer.h"
#include "x11/RawRequest.h"
#include "xbackend/SignalPipe.h"
#include "xbackend/TryOutWindow.h"

#include "HeadlessScreen.h"
#include "gdi/Screen.h"
#include "module/Cursor.h"
#include "window/Messages.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <thread>
#include <vector>

namespace x11 {

namespace {

const long kOwnTopLevelEvents =
    ExposureMask | StructureNotifyMask | KeyPressMask | ButtonPressMask | PointerMotionMask;
const long kOwnChildEvents = ExposureMask | StructureNotifyMask;
// Of a window that belongs to another program: only that it went.
const long kForeignEvents = StructureNotifyMask;
// Of the host's window: what to redraw and that it went; the input is the host's.
const long kHostEvents = ExposureMask | StructureNotifyMask;
const char kForeignClass[] = "QuibelForeignWindow";
const int kGrabTries = 50;
// X resource ids have their top three bits clear.
const unsigned long kLargestId = 0x1FFFFFFF;

LRESULT CALLBACK ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LPCSTR ForeignClass() {
    WNDCLASSA wc = {};
    if (!GetClassInfoA(nullptr, kForeignClass, &wc)) {
        wc.lpfnWndProc = ForeignProc;
        wc.lpszClassName = kForeignClass;
        RegisterClassA(&wc);
    }
    return kForeignClass;
}

// Protocol errors of requests about windows that went meanwhile (a put or a destroy
// racing the server's own destruction of a child) are expected; nothing else is made
// that can fail.
int IgnoreError(Display* /*pDisplay*/, XErrorEvent* /*pEvent*/) {
    return 0;
}

bool CoversScreen(const win::Window& window) {
    const gdi::Screen& screen = gdi::TheScreen();
    return !window.IsChild() && window.rect.left <= 0 && window.rect.top <= 0 &&
           window.rect.right >= screen.Width() && window.rect.bottom >= screen.Height();
}

bool IsInvisible(HCURSOR hCursor) {
    if (hCursor == nullptr)
        return true;
    for (int y = 0; y < hCursor->Height(); ++y)
        for (int x = 0; x < hCursor->Width(); ++x)
            if (hCursor->Shows(x, y))
                return false;
    return true;
}

Cursor MakeInvisibleCursor(Display* pDisplay, ::Window root) {
    char bits[1] = {0};
    Pixmap pixmap = XCreateBitmapFromData(pDisplay, root, bits, 1, 1);
    XColor black = {};
    Cursor cursor = XCreatePixmapCursor(pDisplay, pixmap, pixmap, &black, &black, 0, 0);
    XFreePixmap(pDisplay, pixmap);
    return cursor;
}

RECT RectOf(int x, int y, int nWidth, int nHeight) {
    return RECT{x, y, x + nWidth, y + nHeight};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The visual of the window drawn in, when there is one and it exists (a window id that
// names none is refused where it is asked for); else the screen's default.
VisualCheck VisualToDrawIn(Display* pDisplay, int nScreen, ::Window window) {
    XWindowAttributes attributes;
    ErrorTrap trap(pDisplay);
    if (window != None && XGetWindowAttributes(pDisplay, window, &attributes) != 0 &&
        !trap.Caught())
        return ClassifyVisual(attributes.visual, attributes.depth);
    return ClassifyDefaultVisual(pDisplay, nScreen);
}

// The window's visual, when it is one the program draws for; else the program ends.
VisualFormat FormatOfAdopted(const XWindowAttributes& attributes, ::Window id) {
    VisualCheck check = ClassifyVisual(attributes.visual, attributes.depth);
    if (!check.bSupported)
        EndForDisplay(check.error);
    if (check.format.bPalette != gdi::TheScreen().HasPalette()) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "the X window 0x%lx is of another kind of visual (%s of depth %d) than "
                      "the one the program draws for",
                      static_cast<unsigned long>(id), VisualClassName(attributes.visual->c_class),
                      attributes.depth);
        EndForDisplay(text);
    }
    return check.format;
}

} // namespace

std::unique_ptr<XBackend> XBackend::Open(const DisplayChoice& choice, std::string& error) {
    // An ending signal while the connection is being made ends the program at once.
    bool bWoken = false;
    std::unique_ptr<Connection> pConnection =
        Connection::Open(choice.displayName.empty() ? nullptr : choice.displayName.c_str(), error,
                         kConnectLimitMs, EndingSignalFd(), &bWoken);
    if (bWoken) {
        EndByEndingSignal();
        error = "ended by a signal while connecting";
        return nullptr;
    }
    if (pConnection == nullptr)
        return nullptr;
    Display* pDisplay = pConnection->Handle();
    int nScreen = pConnection->ScreenNumber();
    ::Window hostWindow = None;
    if (choice.bHostWindow)
        hostWindow = FindHostWindow(pDisplay, nScreen);
    else if (choice.bTryOutWindow)
        hostWindow = MakeTryOutWindow(pDisplay, nScreen);
    const ::Window drawnIn = choice.nWindowId != 0 ? choice.nWindowId : hostWindow;
    VisualCheck check = VisualToDrawIn(pDisplay, nScreen, drawnIn);
    if (!check.bSupported) {
        error = check.error;
        return nullptr;
    }
    if (!OpenHeadlessScreen(check.format.bPalette ? 8 : 32, DisplayWidth(pDisplay, nScreen),
                            DisplayHeight(pDisplay, nScreen))) {
        error = "the screen was opened before the display";
        return nullptr;
    }
    VisualCheck defaultCheck = ClassifyDefaultVisual(pDisplay, nScreen);
    return std::unique_ptr<XBackend>(
        new XBackend(std::move(pConnection), defaultCheck, hostWindow));
}

XBackend::XBackend(std::unique_ptr<Connection> pConnection, const VisualCheck& defaultCheck,
                   ::Window hostWindow)
    : m_pConnection(std::move(pConnection)), m_defaultCheck(defaultCheck),
      m_hostWindow(hostWindow) {
    XSetErrorHandler(&IgnoreError);
    OnLostServer(nullptr);
    EndingSignalFd();
    m_invisibleCursor = MakeInvisibleCursor(Dpy(), m_pConnection->Root());
    // The root's new size: a monitor came or went.
    XSelectInput(Dpy(), m_pConnection->Root(), StructureNotifyMask);
}

XBackend::~XBackend() {
    for (auto& entry : m_shown)
        LeaveWindow(entry.second);
    XFreeCursor(Dpy(), m_invisibleCursor);
    XSync(Dpy(), False);
}

::Window XBackend::ParentIdOf(const win::Window& window) const {
    if (!window.IsChild())
        return m_pConnection->Root();
    auto it = m_shown.find(window.parent);
    return it != m_shown.end() ? it->second.id : m_pConnection->Root();
}

void XBackend::WindowCreated(win::Window& window) {
    Shown& shown = m_shown[&window];
    if (m_adopting != 0) {
        AdoptWindow(window, shown, m_adopting, kForeignEvents);
        return;
    }
    if (m_hostWindow != 0 && !m_bHostTaken && !window.IsChild() && (window.style & WS_POPUP) != 0) {
        m_bHostTaken = true;
        AdoptWindow(window, shown, m_hostWindow, kHostEvents);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(Dpy(), m_hostWindow, &attributes) != 0)
            window.rect = RectOf(0, 0, attributes.width, attributes.height);
        StorePalette(shown);
        // The host's window covers the screen: its colours are the screen's.
        if (shown.pColormap != nullptr)
            XInstallColormap(Dpy(), shown.pColormap->Id());
        return;
    }
    MakeOwnWindow(window, shown);
}

const XBackend::Shown* XBackend::ShownParent(const win::Window& window) const {
    if (!window.IsChild())
        return nullptr;
    auto it = m_shown.find(window.parent);
    return it != m_shown.end() && !it->second.bGone ? &it->second : nullptr;
}

// A child in its parent's visual, depth and colormap; a top-level window in the
// screen's default visual.
void XBackend::MakeOwnWindow(win::Window& window, Shown& shown) {
    if (const Shown* pParent = ShownParent(window)) {
        shown.format = pParent->format;
        shown.colormap = pParent->colormap;
    } else if (m_defaultCheck.bSupported) {
        shown.format = m_defaultCheck.format;
        shown.colormap = DefaultColormap(Dpy(), m_pConnection->ScreenNumber());
    } else {
        EndForDisplay(m_defaultCheck.error);
    }
    XSetWindowAttributes attributes = {};
    unsigned long nMask = CWBackPixel | CWBorderPixel | CWEventMask | CWColormap;
    attributes.background_pixel = OpaqueBlack(shown.format);
    attributes.border_pixel = 0;
    attributes.colormap = shown.colormap;
    attributes.event_mask = window.IsChild() ? kOwnChildEvents : kOwnTopLevelEvents;
    if (!window.IsChild() && (window.style & WS_POPUP) != 0) {
        attributes.override_redirect = True;
        nMask |= CWOverrideRedirect;
    }
    shown.id =
        XCreateWindow(Dpy(), ParentIdOf(window), window.rect.left, window.rect.top,
                      static_cast<unsigned>(std::max(1, window.Width())),
                      static_cast<unsigned>(std::max(1, window.Height())), 0, shown.format.nDepth,
                      InputOutput, shown.format.pVisual, nMask, &attributes);
    shown.bOwn = true;
    shown.bInput = !window.IsChild();
    StorePalette(shown);
}

void XBackend::AdoptWindow(win::Window& /*window*/, Shown& shown, ::Window id, long nEventMask) {
    shown.id = id;
    shown.bOwn = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(Dpy(), id, &attributes) != 0) {
        shown.previousColormap = attributes.colormap;
        shown.colormap = attributes.colormap;
        shown.format = FormatOfAdopted(attributes, id);
    }
    XSelectInput(Dpy(), id, nEventMask);
}

// What the program made goes; a window it was given gets its own colormap back and
// hears nothing more from the program.
void XBackend::LeaveWindow(Shown& shown) {
    shown.pPresenter.reset();
    bool bHadColormap = shown.pColormap != nullptr;
    shown.pColormap.reset();
    if (shown.bGone)
        return;
    if (shown.bOwn) {
        XDestroyWindow(Dpy(), shown.id);
        return;
    }
    if (bHadColormap && shown.previousColormap != 0) {
        XSetWindowColormap(Dpy(), shown.id, shown.previousColormap);
        XInstallColormap(Dpy(), shown.previousColormap);
    }
    XSelectInput(Dpy(), shown.id, NoEventMask);
}

void XBackend::StorePalette(Shown& shown) {
    if (!shown.format.bPalette)
        return;
    if (shown.pColormap == nullptr)
        shown.pColormap = std::make_unique<PaletteColormap>(Dpy(), shown.id, shown.format);
    shown.pColormap->Store(ColoursOf(gdi::TheScreen().Palette()));
}

void XBackend::WindowShown(win::Window& window, bool bShown) {
    auto it = m_shown.find(&window);
    if (it == m_shown.end() || !it->second.bOwn || it->second.bGone)
        return;
    Shown& shown = it->second;
    if (!bShown) {
        XUnmapWindow(Dpy(), shown.id);
        XFlush(Dpy());
        return;
    }
    XMapRaised(Dpy(), shown.id);
    XSync(Dpy(), False);
    if (CoversScreen(window))
        TakeInput(window);
    // As the system does when a window appears under the cursor.
    if (!window.IsChild())
        win::PostMouseInput(WM_MOUSEMOVE, 0, CursorPos());
}

// The full-screen window takes the keyboard and the pointer, so that every key, click
// and move reaches it whatever else is on the screen.
void XBackend::TakeInput(win::Window& window) {
    ::Window id = m_shown[&window].id;
    for (int i = 0; i < kGrabTries; ++i) {
        bool bKeyboard = XGrabKeyboard(Dpy(), id, True, GrabModeAsync, GrabModeAsync,
                                       CurrentTime) == GrabSuccess;
        bool bPointer =
            XGrabPointer(Dpy(), id, True, ButtonPressMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        if (bKeyboard && bPointer)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void XBackend::WindowDestroyed(win::Window& window) {
    auto it = m_shown.find(&window);
    if (it == m_shown.end())
        return;
    LeaveWindow(it->second);
    XFlush(Dpy());
    m_shown.erase(it);
}

void XBackend::WindowMoved(win::Window& window) {
    auto it = m_shown.find(&window);
    if (it == m_shown.end() || !it->second.bOwn || it->second.bGone)
        return;
    XMoveResizeWindow(Dpy(), it->second.id, window.rect.left, window.rect.top,
                      static_cast<unsigned>(std::max(1, window.Width())),
                      static_cast<unsigned>(std::max(1, window.Height())));
    XFlush(Dpy());
}

Presenter* XBackend::PresenterOf(win::Window& window, int nWidth, int nHeight) {
    auto it = m_shown.find(&window);
    if (it == m_shown.end() || it->second.bGone || window.IsDesktop())
        return nullptr;
    Shown& shown = it->second;
    if (shown.pPresenter == nullptr)
        shown.pPresenter =
            std::make_unique<Presenter>(Dpy(), shown.id, shown.format, nWidth, nHeight);
    else
        shown.pPresenter->Resize(nWidth, nHeight);
    return shown.pPresenter.get();
}

Presenter* XBackend::PresenterOf(win::Window& window) {
    return PresenterOf(window, std::max(1, window.Width()), std::max(1, window.Height()));
}

void XBackend::Present(win::Window& window, const RECT& area) {
    Presenter* pPresenter = PresenterOf(window);
    if (pPresenter != nullptr)
        pPresenter->Put(window.Pixels(), area);
}

std::unique_ptr<gdi::Bitmap> XBackend::MakeDirectBitmap(win::Window& window, int nWidth,
                                                        int nHeight) {
    Presenter* pPresenter = PresenterOf(window);
    return pPresenter != nullptr ? pPresenter->MakeSharedBitmap(nWidth, nHeight) : nullptr;
}

bool XBackend::PutBitmap(win::Window& window, const gdi::Bitmap& bitmap, const RECT& area, int dx,
                         int dy) {
    Presenter* pPresenter = PresenterOf(window);
    return pPresenter != nullptr && pPresenter->PutBitmap(bitmap, area, dx, dy);
}

bool XBackend::ReadBack(win::Window& window, gdi::Bitmap& surface) {
    Presenter* pPresenter = PresenterOf(window);
    return pPresenter != nullptr && pPresenter->ReadBack(surface);
}

std::unique_ptr<gdi::Bitmap> XBackend::MakeSurface(win::Window& window, int nWidth, int nHeight) {
    Presenter* pPresenter = PresenterOf(window, nWidth, nHeight);
    return pPresenter != nullptr ? pPresenter->MakeSurface() : nullptr;
}

void XBackend::PaletteChanged() {
    for (auto& entry : m_shown)
        if (entry.second.pColormap != nullptr && !entry.second.bGone)
            StorePalette(entry.second);
}

void XBackend::CursorChanged(HCURSOR hCursor) {
    const bool bInvisible = IsInvisible(hCursor);
    for (auto& entry : m_shown) {
        const Shown& shown = entry.second;
        if (!shown.bOwn || shown.bGone || entry.first->IsChild())
            continue;
        if (bInvisible)
            XDefineCursor(Dpy(), shown.id, m_invisibleCursor);
        else
            XUndefineCursor(Dpy(), shown.id);
    }
    XFlush(Dpy());
}

// A window of another program becomes a stand-in window of the window layer, at its
// place on the screen; its destruction destroys the stand-in and the program's windows
// inside it.
HWND XBackend::WindowOfNumber(unsigned long nNumber) {
    // The root is the desktop, which nothing destroys to end a preview there.
    if (nNumber == m_pConnection->Root())
        return GetDesktopWindow();
    for (auto& entry : m_shown)
        if (entry.second.id == nNumber)
            return const_cast<win::Window*>(entry.first);
    XWindowAttributes attributes;
    ::Window child = None;
    int x = 0;
    int y = 0;
    {
        ErrorTrap trap(Dpy());
        bool bFound =
            nNumber <= kLargestId && XGetWindowAttributes(Dpy(), nNumber, &attributes) != 0 &&
            XTranslateCoordinates(Dpy(), nNumber, m_pConnection->Root(), 0, 0, &x, &y, &child) != 0;
        if (!bFound || trap.Caught()) {
            char message[64];
            std::snprintf(message, sizeof message, "no X window %lu (0x%lx) to draw in", nNumber,
                          nNumber);
            ReportDisplayFault(message);
            return nullptr;
        }
    }
    m_adopting = nNumber;
    HWND hWnd =
        CreateWindowExA(WS_EX_NOACTIVATE, ForeignClass(), "", WS_POPUP | WS_VISIBLE, x, y,
                        attributes.width, attributes.height, nullptr, nullptr, nullptr, nullptr);
    m_adopting = 0;
    return hWnd;
}

// Once an ending signal came, the last place known: the way out asks nothing of a
// server that may not answer.
POINT XBackend::CursorPos() {
    if (EndingSignalCame())
        return m_ptLastCursor;
    ::Window root = None;
    ::Window child = None;
    int x = 0;
    int y = 0;
    int nWindowX = 0;
    int nWindowY = 0;
    unsigned int nMask = 0;
    XQueryPointer(Dpy(), m_pConnection->Root(), &root, &child, &x, &y, &nWindowX, &nWindowY,
                  &nMask);
    m_ptLastCursor = POINT{x, y};
    return m_ptLastCursor;
}

bool XBackend::MoveCursor(POINT pt) {
    const gdi::Screen& screen = gdi::TheScreen();
    pt.x = std::min(std::max(pt.x, LONG{0}), static_cast<LONG>(screen.Width() - 1));
    pt.y = std::min(std::max(pt.y, LONG{0}), static_cast<LONG>(screen.Height() - 1));
    XWarpPointer(Dpy(), None, m_pConnection->Root(), 0, 0, 0, 0, pt.x, pt.y);
    XSync(Dpy(), False);
    return true;
}

::Window XBackend::IdOf(const win::Window& window) const {
    auto it = m_shown.find(&window);
    return it != m_shown.end() && !it->second.bGone ? it->second.id : 0;
}

const VisualFormat& XBackend::FormatOf(const win::Window& window) const {
    static const VisualFormat kNone{};
    auto it = m_shown.find(&window);
    return it != m_shown.end() ? it->second.format : kNone;
}

win::Window* XBackend::WindowOfId(::Window id) const {
    for (const auto& entry : m_shown)
        if (entry.second.id == id && !entry.second.bGone)
            return const_cast<win::Window*>(entry.first);
    return nullptr;
}

// The server destroyed the window and its children: nothing of them is asked of it again.
void XBackend::ForgetTree(win::Window& window) {
    auto it = m_shown.find(&window);
    if (it != m_shown.end()) {
        it->second.bGone = true;
        it->second.pPresenter.reset();
        it->second.pColormap.reset();
    }
    for (win::Window* pChild : window.children)
        ForgetTree(*pChild);
}

// The headless screen takes the new size; the program's own windows that covered the
// screen cover it again.
void XBackend::ScreenResized(int nWidth, int nHeight) {
    gdi::Screen& screen = gdi::TheScreen();
    if (nWidth == screen.Width() && nHeight == screen.Height())
        return;
    std::vector<win::Window*> covering;
    for (const auto& entry : m_shown)
        if (entry.second.bOwn && !entry.second.bGone && CoversScreen(*entry.first))
            covering.push_back(const_cast<win::Window*>(entry.first));
    screen.Resize(nWidth, nHeight);
    for (win::Window* pWindow : covering)
        MoveWindow(pWindow, 0, 0, nWidth, nHeight, TRUE);
}

// A window given to the program (the host's, or a stand-in's) has a new size or
// place: its window follows, and so do the program's windows that filled it.
void XBackend::Reconfigured(win::Window& window, const XConfigureEvent& event) {
    const Shown& shown = m_shown[&window];
    if (shown.bOwn)
        return;
    int x = window.rect.left;
    int y = window.rect.top;
    ::Window child = None;
    if (shown.id != m_hostWindow && shown.id != m_pConnection->Root())
        XTranslateCoordinates(Dpy(), shown.id, m_pConnection->Root(), 0, 0, &x, &y, &child);
    const RECT rect = RectOf(x, y, event.width, event.height);
    if (SameRect(rect, window.rect))
        return;
    const RECT filled = window.ClientRect();
    MoveWindow(&window, x, y, event.width, event.height, TRUE);
    for (win::Window* pChild : std::vector<win::Window*>(window.children))
        if (SameRect(pChild->rect, filled))
            MoveWindow(pChild, 0, 0, event.width, event.height, TRUE);
}

void XBackend::Dispatch(XEvent& event) {
    if (event.type == ConfigureNotify && event.xconfigure.window == m_pConnection->Root())
        ScreenResized(event.xconfigure.width, event.xconfigure.height);
    win::Window* pWindow = WindowOfId(event.xany.window);
    if (pWindow == nullptr)
        return;
    // The server has read a put's image: the presenter need not ask it again.
    const Shown& shown = m_shown[pWindow];
    if (shown.pPresenter != nullptr && shown.pPresenter->TakeCompletionEvent(event))
        return;
    switch (event.type) {
    case Expose: {
        RECT rc =
            RectOf(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
        InvalidateRect(pWindow, &rc, TRUE);
        break;
    }
    case KeyPress: {
        KeyMessage key = TranslateKeyPress(event.xkey);
        win::PostKeyInput(key.message, key.nVirtualKey, 0);
        break;
    }
    case ButtonPress: {
        static const UINT kButtons[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
        if (event.xbutton.button >= 1 && event.xbutton.button <= 3)
            win::PostMouseInput(kButtons[event.xbutton.button], 0,
                                POINT{event.xbutton.x_root, event.xbutton.y_root});
        break;
    }
    case MotionNotify:
        m_ptLastCursor = POINT{event.xmotion.x_root, event.xmotion.y_root};
        win::PostMouseInput(WM_MOUSEMOVE, 0, POINT{event.xmotion.x_root, event.xmotion.y_root});
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == event.xconfigure.event)
            Reconfigured(*pWindow, event.xconfigure);
        break;
    case ClientMessage:
        if (IsCloseRequest(Dpy(), event))
            win::PostQuit(0);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == event.xdestroywindow.event) {
            ForgetTree(*pWindow);
            DestroyWindow(pWindow);
        }
        break;
    default:
        break;
    }
}

// Whether the connection has something to read: what the wait just saw, when it has
// not been acted on; else one look without waiting, unless the last look, within
// kFreshLook, found nothing (the loop's next wait sees anything that came since, at
// once).
bool XBackend::ConnectionReadable() {
    const bool bSeen = m_bWaitSawConnection;
    m_bWaitSawConnection = false;
    if (bSeen || InputClock::now() < m_lookedAt + kFreshLook)
        return bSeen;
    return LookReadable(0);
}

// Waits up to the time given for the connection or the signal pipe to have something to
// read; whether the connection has.
bool XBackend::LookReadable(int nTimeoutMs) {
    pollfd fds[2] = {{ConnectionNumber(Dpy()), POLLIN, 0}, {EndingSignalFd(), POLLIN, 0}};
    poll(fds, fds[1].fd >= 0 ? 2 : 1, nTimeoutMs);
    m_lookedAt = InputClock::now();
    return fds[0].revents != 0;
}

// The connection is read only when something came, so that a look at an empty queue
// costs one system call at most; an ending signal is seen without one.
void XBackend::PollInput() {
    if (EndingSignalWaiting() && TakeEndingSignal())
        win::PostQuit(0);
    // A closed connection reads as the end of the server (LostServer.h).
    if (ConnectionReadable())
        XEventsQueued(Dpy(), QueuedAfterReading);
    while (XEventsQueued(Dpy(), QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(Dpy(), &event);
        Dispatch(event);
    }
}

// Xlib's flush sends what it holds and reads the socket; only needed when requests
// other than raw ones were made (which also covers a round trip's events, read into the
// library's queue) since the last one. A raw put reads nothing.
void XBackend::FlushRequests() {
    if (XlibRequestsMade() == m_nFlushedAt)
        return;
    XFlush(Dpy());
    m_nFlushedAt = XlibRequestsMade();
}

unsigned long XBackend::XlibRequestsMade() const {
    return XNextRequest(Dpy()) - RawRequestsSent(Dpy());
}

void XBackend::WaitForInput(DWORD nMilliseconds) {
    FlushRequests();
    if (XEventsQueued(Dpy(), QueuedAlready) > 0)
        return;
    const int nTimeout = nMilliseconds == INFINITE ? -1 : static_cast<int>(nMilliseconds);
    m_bWaitSawConnection = LookReadable(nTimeout);
}

} // namespace x11
