// The program's entry point: the global application object takes over from here.
#include "WinApp.h"

#include <cstdlib>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int /*nCmdShow*/) {
    return RunApplication(hInstance, __argc, __argv);
}
