// Test programs name the display they ran on, so a failure says its depth.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>

int main(int argc, char** argv) {
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    std::printf("[ display  ] %d bits per pixel%s\n", bits, palette ? ", palette" : "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
