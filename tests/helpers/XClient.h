// What the native X helpers share: opening the display with a line on failure, and
// noting the X errors a request gave rather than ending on them.
#pragma once

#include <X11/Xlib.h>

// The display of $DISPLAY; null, after "PROGRAM: cannot open display '...'" on stderr,
// when it cannot be opened. X errors are noted from then on (XErrorSeen).
Display* OpenDisplayOrSay(const char* pProgram);

// Whether an X error came since the display was opened or ForgetXErrors.
bool XErrorSeen();
void ForgetXErrors();
