// Bitmaps compatible with a window's context, on the display of each depth: a copy from
// one onto the window goes to the server from the bitmap's own memory, after which the
// window's context reads and draws on the server's picture; such a bitmap is memory
// shared with the server only where shared memory is there. Apart from the backend's
// other tests, whose ending signal leaves the process a limited time.

#include "BackendFixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>

using namespace backendtest;

namespace {

// The backend's window test, for copies from compatible bitmaps.
class DirectCopyTest : public BackendTest {};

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
TEST_F(DirectCopyTest, AfterACopyFromACompatibleBitmapTheContextHasTheServersPicture) {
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
        const size_t nDiffering = PixelsDiffering(drawn, shown);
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
TEST_F(DirectCopyTest, ACopyFromACompatibleBitmapAfterAnotherIsItsPutAlone) {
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

// A bitmap of another context, of the window's size and of one value, is copied onto the
// window as before, beside a compatible bitmap of that size: it keeps its one value and
// takes no memory of its own.
TEST_F(DirectCopyTest, ACopyFromAnotherBitmapOfOneValueLeavesItOneValue) {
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
TEST_F(DirectCopyTest, ACompatibleBitmapOfAWindowIsSharedWithTheServerWhereShmIsThere) {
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
        const size_t nDiffering = PixelsDiffering(drawn, shown);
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
