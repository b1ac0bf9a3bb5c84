#include "XClient.h"

#include <cstdio>

namespace {

bool g_bErrorSeen = false;

int NoteError(Display* /*pDisplay*/, XErrorEvent* /*pEvent*/) {
    g_bErrorSeen = true;
    return 0;
}

} // namespace

Display* OpenDisplayOrSay(const char* pProgram) {
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "%s: cannot open display '%s'\n", pProgram, XDisplayName(nullptr));
        return nullptr;
    }
    XSetErrorHandler(&NoteError);
    return pDisplay;
}

bool XErrorSeen() {
    return g_bErrorSeen;
}

void ForgetXErrors() {
    g_bErrorSeen = false;
}
