// x-grab-server: grabs the X server (XGrabServer), so that no other client is served,
// prints "grabbed" once the server has done it, and holds the grab until it is killed.
// 1 when the display cannot be opened.
#include "XClient.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

int main() {
    Display* pDisplay = OpenDisplayOrSay("x-grab-server");
    if (pDisplay == nullptr)
        return 1;
    XGrabServer(pDisplay);
    XSync(pDisplay, False);
    std::printf("grabbed\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
