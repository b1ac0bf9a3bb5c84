// bench-bare: natively, a topmost popup window of the screen's size with a black
// background and nothing else, shown on the X display through the window layer's X
// backend, running until it is closed or told to end (SIGTERM: exit 0): the memory and
// time that any full-screen window of the native program costs, to compare the saver
// with. The native counterpart of bench-empty.
#include "BarePopup.h"

#include "xbackend/DisplayBackend.h"

int main() {
    x11::UseDisplayServer(x11::DisplayChoice());
    int nExitCode = RunBarePopup(::GetModuleHandleA(nullptr), "BenchBareWindow");
    x11::CloseDisplayServer();
    return nExitCode;
}
