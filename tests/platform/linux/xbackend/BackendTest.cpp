// The window layer's X backend under the message calls: what came from the display
// while the program was busy reaches the first look into the queue (PeekMessage, no
// wait); what a window's contexts draw is what its X window shows, drawn in memory
// shared with the server; and a drawing asks the server nothing beside its put.

#include "BackendFixture.h"

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

using namespace backendtest;

namespace {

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
        EXPECT_EQ(XNextRequest(Dpy()) - nBefore, 1u)
            << c.name << ": requests of the second drawing";
        ReleaseDC(m_hWnd, hDC);
        XSync(Dpy(), False);
        DispatchWaiting();
    }
}

TEST_F(BackendTest, WhatAContextDrawsIsWhatTheXWindowShows) {
    const struct {
        const char* name;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"the whole window black", [](HDC hDC) { PatBlt(hDC, 0, 0, kWidth, kHeight, BLACKNESS); }},
        {"a white square", [](HDC hDC) { PatBlt(hDC, 10, 10, 30, 30, WHITENESS); }},
        {"a pattern copied in",
         [](HDC hDC) {
             HBITMAP hPattern = PatternBitmap(hDC, kWidth, kHeight);
             HDC hdcMem = CreateCompatibleDC(hDC);
             HGDIOBJ hOld = SelectObject(hdcMem, hPattern);
             BitBlt(hDC, 3, 5, 50, 40, hdcMem, 7, 2, SRCCOPY);
             SelectObject(hdcMem, hOld);
             DeleteDC(hdcMem);
             DeleteObject(hPattern);
         }},
        {"a band inverted", [](HDC hDC) { PatBlt(hDC, 0, 20, kWidth, 10, DSTINVERT); }},
    };
    for (const auto& c : cases) {
        HDC hDC = GetDC(m_hWnd);
        c.draw(hDC);
        ReleaseDC(m_hWnd, hDC);
        XSync(Dpy(), False);
        const std::vector<unsigned long> drawn = DrawnPixels(m_hWnd, kWidth, kHeight);
        const std::vector<unsigned long> shown = xtest::WindowPixels(Dpy(), Id(), kWidth, kHeight);
        const size_t nDiffering = PixelsDiffering(drawn, shown);
        EXPECT_EQ(shown.size(), drawn.size()) << c.name;
        EXPECT_EQ(nDiffering, 0u) << c.name << ": pixels the X window shows otherwise";
        DispatchWaiting();
    }
}

// The window's picture is the memory the X server reads the puts from: drawing all of a
// large window adds to the process's shared memory, not to its private memory.
TEST_F(BackendTest, AWindowsPictureIsMemorySharedWithTheServer) {
    // Large enough for the picture to stand out of what the window's objects take
    // (a sanitizer's bookkeeping too), smaller than the screen.
    const int nWidth = 1000;
    const int nHeight = 700;
    const long long nPrivate = StatusBytes("RssAnon");
    const long long nShared = StatusBytes("RssShmem");
    HWND hLarge = CreateWindowExA(WS_EX_TOPMOST, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, nWidth,
                                  nHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hLarge, nullptr);
    XSync(Dpy(), False);
    DispatchWaiting();
    HDC hDC = GetDC(hLarge);
    const long long nBytes =
        static_cast<long long>(nWidth) * nHeight * GetDeviceCaps(hDC, BITSPIXEL) / 8;
    PatBlt(hDC, 0, 0, nWidth, nHeight, WHITENESS);
    ReleaseDC(hLarge, hDC);
    XSync(Dpy(), False);
    EXPECT_LT(StatusBytes("RssAnon") - nPrivate, nBytes / 2)
        << "private memory grew by about the picture's " << nBytes << " bytes";
    EXPECT_GT(StatusBytes("RssShmem") - nShared, nBytes * 9 / 10)
        << "shared memory did not grow by the picture's " << nBytes << " bytes";
    DestroyWindow(hLarge);
    DispatchWaiting();
}

} // namespace
