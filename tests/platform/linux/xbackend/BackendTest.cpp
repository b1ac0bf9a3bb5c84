// The window layer's X backend under the message calls: what came from the display
// while the program was busy reaches the first look into the queue (PeekMessage, no
// wait); what a window's contexts draw is what its X window shows, drawn in memory
// shared with the server; and a drawing asks the server nothing beside its put.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "XTestDisplay.h"

#include "Object.h"
#include "window/Backend.h"
#include "xbackend/DisplayBackend.h"
#include "xbackend/XBackend.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kWidth = 64;
const int kHeight = 48;
const char kClass[] = "BackendTestWindow";
const char kBareClass[] = "BackendTestBareWindow";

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
        x11::UseDisplayServer(x11::DisplayChoice());
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TestProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        // Its windows' pixels are not erased: nothing but the test's drawing writes them.
        wc.hbrBackground = nullptr;
        wc.lpszClassName = kBareClass;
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
        EXPECT_EQ(XNextRequest(Dpy()) - nBefore, 1u)
            << c.name << ": requests of the second drawing";
        ReleaseDC(m_hWnd, hDC);
        XSync(Dpy(), False);
        DispatchWaiting();
    }
}

// The window's pixels as the graphics calls see them: copied through its context into
// a bitmap of the screen's format, 8-bit indices or 32-bit 0x00RRGGBB values.
std::vector<unsigned long> DrawnPixels(HWND hWnd, int nWidth, int nHeight) {
    HDC hdcWindow = GetDC(hWnd);
    HBITMAP hCopy = CreateCompatibleBitmap(hdcWindow, nWidth, nHeight);
    HDC hdcCopy = CreateCompatibleDC(hdcWindow);
    HGDIOBJ hOld = SelectObject(hdcCopy, hCopy);
    BitBlt(hdcCopy, 0, 0, nWidth, nHeight, hdcWindow, 0, 0, SRCCOPY);
    const int nBits = GetDeviceCaps(hdcWindow, BITSPIXEL);
    std::vector<BYTE> bytes(static_cast<size_t>(GetBitmapBits(hCopy, 0, nullptr)));
    GetBitmapBits(hCopy, static_cast<LONG>(bytes.size()), bytes.data());
    SelectObject(hdcCopy, hOld);
    DeleteDC(hdcCopy);
    DeleteObject(hCopy);
    ReleaseDC(hWnd, hdcWindow);
    const size_t nRow = bytes.size() / static_cast<size_t>(nHeight);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const BYTE* p = bytes.data() + static_cast<size_t>(y) * nRow;
            pixels.push_back(nBits == 8 ? p[x] : p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16);
        }
    return pixels;
}

// A bitmap of the window's format holding a pattern of every value.
HBITMAP PatternBitmap(HDC hDC, int nWidth, int nHeight) {
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, nWidth, nHeight);
    const int nBits = GetDeviceCaps(hDC, BITSPIXEL);
    std::vector<BYTE> bytes(static_cast<size_t>(GetBitmapBits(hBitmap, 0, nullptr)));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = nBits == 32 && i % 4 == 3 ? 0 : static_cast<BYTE>(i * 37 + i / 64);
    SetBitmapBits(hBitmap, static_cast<DWORD>(bytes.size()), bytes.data());
    return hBitmap;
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
        size_t nDiffering = 0;
        for (size_t i = 0; i < drawn.size() && i < shown.size(); ++i)
            nDiffering += drawn[i] != shown[i] ? 1 : 0;
        EXPECT_EQ(shown.size(), drawn.size()) << c.name;
        EXPECT_EQ(nDiffering, 0u) << c.name << ": pixels the X window shows otherwise";
        DispatchWaiting();
    }
}

// A rectangle of pixel values drawn on the X window by another client, of which the
// program's connection hears nothing.
void FillFromAnotherClient(::Window id, const RECT& rect, unsigned long pixel) {
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    GC gc = XCreateGC(pOther, id, 0, nullptr);
    XSetForeground(pOther, gc, pixel);
    XFillRectangle(pOther, id, gc, rect.left, rect.top,
                   static_cast<unsigned int>(rect.right - rect.left),
                   static_cast<unsigned int>(rect.bottom - rect.top));
    XFreeGC(pOther, gc);
    XSync(pOther, False);
    XCloseDisplay(pOther);
}

// A copy from a bitmap made compatible with the window's context goes to the server from
// the bitmap's own memory: then what the context reads, and what a drawing on it leaves,
// is the X window's picture, even where another client changed it.
TEST_F(BackendTest, AfterACopyFromACompatibleBitmapTheContextHasTheServersPicture) {
    const unsigned long other = xtest::ExpectedDepth() == 8 ? 0x56 : 0x123456;
    const RECT square = {8, 8, 24, 24};
    // Inside the square, and outside what any case draws afterwards.
    const size_t nInSquare = 20 * kWidth + 10;
    const struct {
        const char* name;
        bool bOtherClient;
        std::function<void(HDC hDC, HDC hdcBitmap)> then;
    } cases[] = {
        {"the copy alone", false, [](HDC, HDC) {}},
        {"another client drew a square", true, [](HDC, HDC) {}},
        {"then a band drawn on the window", true,
         [](HDC hDC, HDC) { PatBlt(hDC, 0, 30, kWidth, 8, WHITENESS); }},
        {"then a band inverted", true,
         [](HDC hDC, HDC) { PatBlt(hDC, 0, 2, kWidth, 10, DSTINVERT); }},
        {"then part of the bitmap copied again", true,
         [](HDC hDC, HDC hdcBitmap) {
             BitBlt(hDC, 16, 0, 20, kHeight, hdcBitmap, 16, 0, SRCCOPY);
         }},
        {"then the bitmap copied elsewhere", true,
         [](HDC hDC, HDC hdcBitmap) { BitBlt(hDC, 30, 26, 30, 20, hdcBitmap, 2, 3, SRCCOPY); }},
    };
    for (const auto& c : cases) {
        HDC hDC = GetDC(m_hWnd);
        HBITMAP hBitmap = PatternBitmap(hDC, kWidth, kHeight);
        HDC hdcBitmap = CreateCompatibleDC(hDC);
        HGDIOBJ hOld = SelectObject(hdcBitmap, hBitmap);
        BitBlt(hDC, 0, 0, kWidth, kHeight, hdcBitmap, 0, 0, SRCCOPY);
        XSync(Dpy(), False);
        if (c.bOtherClient)
            FillFromAnotherClient(Id(), square, other);
        c.then(hDC, hdcBitmap);
        SelectObject(hdcBitmap, hOld);
        DeleteDC(hdcBitmap);
        DeleteObject(hBitmap);
        ReleaseDC(m_hWnd, hDC);
        XSync(Dpy(), False);
        const std::vector<unsigned long> drawn = DrawnPixels(m_hWnd, kWidth, kHeight);
        const std::vector<unsigned long> shown = xtest::WindowPixels(Dpy(), Id(), kWidth, kHeight);
        size_t nDiffering = 0;
        for (size_t i = 0; i < drawn.size() && i < shown.size(); ++i)
            nDiffering += drawn[i] != shown[i] ? 1 : 0;
        ASSERT_EQ(shown.size(), drawn.size()) << c.name;
        EXPECT_EQ(nDiffering, 0u) << c.name
                                  << ": pixels the context reads otherwise than the X window shows";
        if (c.bOtherClient) {
            EXPECT_EQ(shown[nInSquare], other)
                << c.name << ": the other client's square was drawn over";
        }
        DispatchWaiting();
    }
}

// Copies from a compatible bitmap one after another read nothing back from the server.
TEST_F(BackendTest, ACopyFromACompatibleBitmapAfterAnotherIsItsPutAlone) {
    const struct {
        const char* name;
        RECT area;
    } cases[] = {{"the whole window", {0, 0, kWidth, kHeight}}, {"a part", {5, 7, 30, 21}}};
    HDC hDC = GetDC(m_hWnd);
    HBITMAP hBitmap = PatternBitmap(hDC, kWidth, kHeight);
    HDC hdcBitmap = CreateCompatibleDC(hDC);
    HGDIOBJ hOld = SelectObject(hdcBitmap, hBitmap);
    BitBlt(hDC, 0, 0, kWidth, kHeight, hdcBitmap, 0, 0, SRCCOPY);
    for (const auto& c : cases) {
        XSync(Dpy(), False);
        const unsigned long nBefore = XNextRequest(Dpy());
        const RECT& a = c.area;
        BitBlt(hDC, a.left, a.top, a.right - a.left, a.bottom - a.top, hdcBitmap, a.left, a.top,
               SRCCOPY);
        EXPECT_EQ(XNextRequest(Dpy()) - nBefore, 1u) << c.name << ": requests of the copy";
    }
    SelectObject(hdcBitmap, hOld);
    DeleteDC(hdcBitmap);
    DeleteObject(hBitmap);
    ReleaseDC(m_hWnd, hDC);
    XSync(Dpy(), False);
}

// A field of /proc/self/status in bytes.
long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream value(line.substr(field.size() + 1));
            long long nKiB = 0;
            value >> nKiB;
            return nKiB * 1024;
        }
    ADD_FAILURE() << "no " << field << " in /proc/self/status";
    return 0;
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

// A bitmap of another context, of the window's size and of one value, is copied onto the
// window as before, beside a compatible bitmap of that size: it keeps its one value and
// takes no memory of its own.
TEST_F(BackendTest, ACopyFromAnotherBitmapOfOneValueLeavesItOneValue) {
    const int nWidth = 1000;
    const int nHeight = 700;
    HWND hLarge = CreateWindowExA(WS_EX_TOPMOST, kBareClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                  nWidth, nHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hLarge, nullptr);
    XSync(Dpy(), False);
    DispatchWaiting();
    HDC hdcScreen = GetDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hdcScreen, nWidth, nHeight);
    HDC hdcBitmap = CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = SelectObject(hdcBitmap, hBitmap);
    PatBlt(hdcBitmap, 0, 0, nWidth, nHeight, WHITENESS);
    HDC hDC = GetDC(hLarge);
    HBITMAP hCompatible = CreateCompatibleBitmap(hDC, nWidth, nHeight);
    const long long nBytes =
        static_cast<long long>(nWidth) * nHeight * GetDeviceCaps(hDC, BITSPIXEL) / 8;
    const long long nPrivate = StatusBytes("RssAnon");
    BitBlt(hDC, 0, 0, nWidth, nHeight, hdcBitmap, 0, 0, SRCCOPY);
    XSync(Dpy(), False);
    EXPECT_LT(StatusBytes("RssAnon") - nPrivate, nBytes / 2)
        << "private memory grew by about the bitmap's " << nBytes << " bytes";
    const std::vector<unsigned long> shown =
        xtest::WindowPixels(Dpy(), m_pBackend->IdOf(*hLarge), nWidth, nHeight);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), shown.front()),
              static_cast<std::ptrdiff_t>(shown.size()))
        << "the X window is not all one value";
    DeleteObject(hCompatible);
    ReleaseDC(hLarge, hDC);
    SelectObject(hdcBitmap, hOld);
    DeleteDC(hdcBitmap);
    DeleteObject(hBitmap);
    ReleaseDC(nullptr, hdcScreen);
    DestroyWindow(hLarge);
    DispatchWaiting();
}

// The environment variable set while it lives.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* pszName, const char* pszValue) : m_pszName(pszName) {
        if (pszValue != nullptr)
            setenv(pszName, pszValue, 1);
    }
    ~EnvironmentSetting() { unsetenv(m_pszName); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* m_pszName;
};

// A bitmap compatible with a large window's context, drawn on and copied onto the window:
// where shared memory is there it is the one picture in memory (shared with the server,
// the window's own pixels not written), where it is refused it is private memory.
TEST_F(BackendTest, ACompatibleBitmapOfAWindowIsSharedWithTheServerWhereShmIsThere) {
    const int nWidth = 1000;
    const int nHeight = 700;
    const struct {
        const char* name;
        const char* pszNoShm;
        bool bShared;
    } cases[] = {{"shared memory there", nullptr, true}, {"QUIBEL_X11_NO_SHM=1", "1", false}};
    for (const auto& c : cases) {
        EnvironmentSetting noShm("QUIBEL_X11_NO_SHM", c.pszNoShm);
        const long long nPrivate = StatusBytes("RssAnon");
        const long long nShared = StatusBytes("RssShmem");
        HWND hLarge = CreateWindowExA(WS_EX_TOPMOST, kBareClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                      nWidth, nHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hLarge, nullptr) << c.name;
        XSync(Dpy(), False);
        DispatchWaiting();
        HDC hDC = GetDC(hLarge);
        const long long nBytes =
            static_cast<long long>(nWidth) * nHeight * GetDeviceCaps(hDC, BITSPIXEL) / 8;
        HBITMAP hBitmap = CreateCompatibleBitmap(hDC, nWidth, nHeight);
        HDC hdcBitmap = CreateCompatibleDC(hDC);
        HGDIOBJ hOld = SelectObject(hdcBitmap, hBitmap);
        // All rows but one: the bitmap's every row written, not kept as one value.
        PatBlt(hdcBitmap, 0, 0, nWidth, nHeight - 1, WHITENESS);
        BitBlt(hDC, 0, 0, nWidth, nHeight, hdcBitmap, 0, 0, SRCCOPY);
        XSync(Dpy(), False);
        const long long nPrivateGrowth = StatusBytes("RssAnon") - nPrivate;
        const long long nSharedGrowth = StatusBytes("RssShmem") - nShared;
        if (c.bShared) {
            EXPECT_LT(nPrivateGrowth, nBytes / 2)
                << c.name << ": private memory grew by about the bitmap's " << nBytes << " bytes";
            EXPECT_GT(nSharedGrowth, nBytes * 9 / 10)
                << c.name << ": shared memory did not grow by the bitmap's " << nBytes << " bytes";
            EXPECT_LT(nSharedGrowth, nBytes * 3 / 2)
                << c.name << ": shared memory grew by the window's pixels beside the bitmap's";
        } else {
            EXPECT_GT(nPrivateGrowth, nBytes * 9 / 10)
                << c.name << ": private memory did not grow by the bitmap's " << nBytes << " bytes";
            EXPECT_LT(nSharedGrowth, nBytes / 2)
                << c.name << ": shared memory grew by about the bitmap's " << nBytes << " bytes";
        }
        const std::vector<unsigned long> drawn = DrawnPixels(hLarge, nWidth, nHeight);
        const std::vector<unsigned long> shown =
            xtest::WindowPixels(Dpy(), m_pBackend->IdOf(*hLarge), nWidth, nHeight);
        size_t nDiffering = 0;
        for (size_t i = 0; i < drawn.size() && i < shown.size(); ++i)
            nDiffering += drawn[i] != shown[i] ? 1 : 0;
        EXPECT_EQ(shown.size(), drawn.size()) << c.name;
        EXPECT_EQ(nDiffering, 0u) << c.name
                                  << ": pixels the X window shows otherwise than the context reads";
        EXPECT_NE(shown.front(), shown.back())
            << c.name << ": the copy's white and the last row's black are not both shown";
        SelectObject(hdcBitmap, hOld);
        DeleteDC(hdcBitmap);
        DeleteObject(hBitmap);
        ReleaseDC(hLarge, hDC);
        DestroyWindow(hLarge);
        DispatchWaiting();
    }
}

} // namespace
