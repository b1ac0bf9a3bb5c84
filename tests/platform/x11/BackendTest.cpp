// The window layer's X backend under the message calls: what came from the display
// while the program was busy reaches the first look into the queue (PeekMessage, no
// wait), and a window's drawing after the loop read the completion of its last put
// asks the server nothing beside the put itself.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "Object.h"
#include "window/Backend.h"
#include "x11/DisplayBackend.h"
#include "x11/XBackend.h"

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

const int kWidth = 64;
const int kHeight = 48;
const char kClass[] = "BackendTestWindow";

LRESULT CALLBACK TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// Every message waiting, dispatched; none is waited for.
void DispatchWaiting() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// A shown popup window of the program on the test display, the display server's
// backend opened with the first one.
class BackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        x11::UseDisplayServer(x11::DisplayChoice{false});
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TestProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
    }
    static void TearDownTestSuite() { x11::CloseDisplayServer(); }

    void SetUp() override {
        m_hWnd = CreateWindowExA(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                 kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_pBackend = dynamic_cast<x11::XBackend*>(&win::TheBackend());
        ASSERT_NE(m_pBackend, nullptr) << "the X backend is not the one in use";
        ASSERT_NE(m_pBackend->IdOf(*m_hWnd), 0u) << "no X window shows the window";
        UpdateWindow(m_hWnd);
        XSync(Dpy(), False);
        DispatchWaiting();
    }
    void TearDown() override {
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        DispatchWaiting();
    }

    Display* Dpy() const { return m_pBackend->DisplayHandle(); }
    ::Window Id() const { return m_pBackend->IdOf(*m_hWnd); }

    HWND m_hWnd = nullptr;
    x11::XBackend* m_pBackend = nullptr;
};

// From another client, so that the program's connection has not read it.
void SendFromAnotherClient(::Window id, int nType) {
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    XEvent event = {};
    event.type = nType;
    if (nType == KeyPress) {
        event.xkey.window = id;
        event.xkey.keycode = XKeysymToKeycode(pOther, XK_a);
        event.xkey.same_screen = True;
    } else {
        event.xbutton.window = id;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
    }
    XSendEvent(pOther, id, False, NoEventMask, &event);
    XSync(pOther, False);
    XCloseDisplay(pOther);
}

TEST_F(BackendTest, InputThatCameWhileTheProgramWasBusyReachesTheFirstLook) {
    const struct {
        const char* name;
        int nType;
        UINT message;
    } cases[] = {
        {"a key", KeyPress, WM_KEYDOWN},
        {"a mouse button", ButtonPress, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        SendFromAnotherClient(Id(), c.nType);
        // Busy meanwhile: the event waits in the connection, unread.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MSG msg = {};
        const bool bFound = PeekMessageA(&msg, nullptr, c.message, c.message, PM_REMOVE) != FALSE;
        EXPECT_TRUE(bFound) << c.name << ": not in the first look into the queue";
        DispatchWaiting();
    }
}

TEST_F(BackendTest, AnEndingSignalReachesTheFirstLook) {
    std::raise(SIGTERM);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "nothing in the first look";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 0u) << "the exit code";
}

// The requests the second of two drawings over one place makes: its put alone, whether
// the message loop read the completion event of the first put (and gave it to the
// window's presenter) or left it to the presenter in Xlib's queue.
TEST_F(BackendTest, ADrawingAfterTheLastPutWasReadMakesNoRoundTrip) {
    const struct {
        const char* name;
        bool bLoopLooks;
    } cases[] = {{"the loop read the completion", true}, {"the completion left queued", false}};
    for (const auto& c : cases) {
        HDC hDC = GetDC(m_hWnd);
        ASSERT_TRUE(PatBlt(hDC, 4, 4, 20, 20, WHITENESS)) << c.name;
        XSync(Dpy(), False);
        if (c.bLoopLooks)
            DispatchWaiting();
        const unsigned long nBefore = XNextRequest(Dpy());
        ASSERT_TRUE(PatBlt(hDC, 4, 4, 20, 20, BLACKNESS)) << c.name;
        EXPECT_EQ(XNextRequest(Dpy()) - nBefore, 1u) << c.name << ": requests of the second drawing";
        ReleaseDC(m_hWnd, hDC);
        XSync(Dpy(), False);
        DispatchWaiting();
    }
}

} // namespace
