#include "xbackend/DisplayBackend.h"
#include "xbackend/XBackend.h"

#include "gdi/MemoryEnd.h"
#include "gdi/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace x11 {

namespace {

DisplayChoice g_choice;
bool g_bFaultReported = false;

// The display, opened for the first window or picture: without it nothing can be
// shown, so the program ends there.
std::unique_ptr<win::Backend> OpenDisplay() {
    std::string error;
    std::unique_ptr<XBackend> pBackend = XBackend::Open(g_choice, error);
    if (pBackend == nullptr)
        EndForDisplay(error);
    return pBackend;
}

void OpenScreen() {
    win::TheBackend();
}

} // namespace

void SayFault(const std::string& text) {
    std::fprintf(stderr, "quibel: %s\n", text.c_str());
    std::fflush(stderr);
}

void EndForDisplay(const std::string& reason) {
    SayFault(reason);
    std::_Exit(1);
}

void UseDisplayServer(const DisplayChoice& choice) {
    g_choice = choice;
    win::SetBackendFactory(&OpenDisplay);
    gdi::SetMemoryEnd(&EndForLackOfMemory);
    gdi::SetScreenOpener(&OpenScreen);
}

void CloseDisplayServer() {
    win::RemoveBackend();
}

void EndForLackOfMemory() {
    CloseDisplayServer();
    EndForDisplay("out of memory");
}

void ReportDisplayFault(const std::string& message) {
    SayFault(message);
    g_bFaultReported = true;
}

int DisplayFaultExitCode() {
    return g_bFaultReported ? 1 : 0;
}

} // namespace x11
