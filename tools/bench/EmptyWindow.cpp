// bench-empty: a topmost popup window of the screen's size with a black background
// and nothing else, running until it is closed: the memory and time that any
// full-screen window costs, to compare the saver with.
#include "BarePopup.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int /*nCmdShow*/) {
    return RunBarePopup(hInstance, "BenchEmptyWindow");
}
