// The native X test programs name the display they ran on, so a failure says its depth.

#include "RunTests.h"
#include "XTestDisplay.h"
#include "x11/VisualFormat.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (Display* pDisplay = XOpenDisplay(nullptr)) {
        const int nScreen = DefaultScreen(pDisplay);
        std::printf("[ display  ] %s, depth %d, %s default visual\n", DisplayString(pDisplay),
                    DefaultDepth(pDisplay, nScreen),
                    x11::VisualClassName(DefaultVisual(pDisplay, nScreen)->c_class));
        XCloseDisplay(pDisplay);
    } else {
        std::printf("[ display  ] none: DISPLAY does not open\n");
    }
    return testsupport::RunAllTests(argc, argv);
}
