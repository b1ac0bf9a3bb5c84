// The plain services whose answer is this system's own.
#include "System.h"

#include "ProcessSeed.h"

#include "window/Backend.h"

#include <unistd.h>

namespace sys {

HWND WindowFromNumber(long nNumber) {
    if (nNumber <= 0)
        return nullptr;
    return win::TheBackend().WindowOfNumber(static_cast<unsigned long>(nNumber));
}

unsigned RandomSeed() {
    return ProcessSeed(::GetTickCount(), static_cast<unsigned long>(getpid()));
}

bool HasDialogs() {
    return false;
}

} // namespace sys
