// Test programs name the display they ran on, so a failure says its depth.
#include "Display.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    std::printf("[ display  ] %d bits per pixel%s\n", testsupport::ScreenBitsPerPixel(),
                testsupport::IsPaletteDisplay() ? ", palette" : "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
