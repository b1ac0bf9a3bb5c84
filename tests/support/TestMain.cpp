// Test programs name the display they ran on, so a failure says its depth.
#include "Display.h"
#include "RunTests.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::printf("[ display  ] %d bits per pixel%s\n", testsupport::ScreenBitsPerPixel(),
                testsupport::IsPaletteDisplay() ? ", palette" : "");
    return testsupport::RunAllTests(argc, argv);
}
