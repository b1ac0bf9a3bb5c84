// The window layer's X backend opened on the test display, a shown popup window of the
// program on it for each test, and what the backend's tests read of windows.
#pragma once

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "XTestDisplay.h"

#include "Object.h"
#include "window/Backend.h"
#include "xbackend/DisplayBackend.h"
#include "xbackend/XBackend.h"

#include <string>
#include <vector>

namespace backendtest {

const int kWidth = 64;
const int kHeight = 48;
const char kClass[] = "BackendTestWindow";
const char kBareClass[] = "BackendTestBareWindow";

LRESULT CALLBACK TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Every message waiting, dispatched; none is waited for.
void DispatchWaiting();
// The window's pixels as the graphics calls see them: copied through its context into
// a bitmap of the screen's format, 8-bit indices or 32-bit 0x00RRGGBB values.
std::vector<unsigned long> DrawnPixels(HWND hWnd, int nWidth, int nHeight);
// How many pixels differ where two pictures overlap (their sizes are checked apart).
size_t PixelsDiffering(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b);
// A bitmap of the window's format holding a pattern of every value.
HBITMAP PatternBitmap(HDC hDC, int nWidth, int nHeight);
// A field of /proc/self/status in bytes.
long long StatusBytes(const std::string& field);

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

} // namespace backendtest
