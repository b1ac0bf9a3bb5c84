// The harness runs every test program on an 8-bit palette display and on a
// true-colour one; this pins what each looks like to the program.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct Caps {
    int bitsPixel;
    bool palette;
};

Caps CapsOf(HDC dc) {
    return {GetDeviceCaps(dc, BITSPIXEL), (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0};
}

TEST(DisplaySmoke, WindowAndMemoryContextReportTheTestDepth) {
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(wnd, nullptr);
    HDC wndDC = GetDC(wnd);
    HDC memDC = CreateCompatibleDC(wndDC);
    ASSERT_NE(memDC, nullptr);
    Caps window = CapsOf(wndDC);
    Caps memory = CapsOf(memDC);
    DeleteDC(memDC);
    ReleaseDC(wnd, wndDC);
    DestroyWindow(wnd);

    EXPECT_EQ(window.bitsPixel, memory.bitsPixel);
    EXPECT_EQ(window.palette, memory.palette);
    if (window.bitsPixel == 8) {
        EXPECT_TRUE(window.palette) << "an 8-bit display must be a palette display";
    } else {
        EXPECT_EQ(window.bitsPixel, 32) << "a 24-bit X display shows as 32 bits per pixel";
        EXPECT_FALSE(window.palette) << "a true-colour display has no palette";
    }
}

} // namespace
