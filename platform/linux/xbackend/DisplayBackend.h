// The program's windows on an X display: from the first window or picture the program
// makes, the window layer shows its windows on the display chosen ($DISPLAY unless one
// is named), takes its input from there, and ends the program with a one-line message
// when the display cannot be used.
#pragma once

#include <string>

namespace x11 {

struct DisplayChoice {
    // The full-screen window is the window the screen-saver host gives
    // (XSCREENSAVER_WINDOW, else the virtual root, else the root), whose input and
    // ending are the host's.
    bool bHostWindow = false;
    // The window a preview is drawn in (--window-id), 0 when none: the screen's depth
    // follows its visual.
    unsigned long nWindowId = 0;
    // The full-screen window is a window of the window manager's made for it
    // (TryOutWindow.h), whose closing ends the program.
    bool bTryOutWindow = false;
    // The X display to open; empty for $DISPLAY.
    std::string displayName;
};

void UseDisplayServer(const DisplayChoice& choice);
// Ends the program with exit code 1 and "quibel: REASON" on stderr: what it was to
// draw in cannot be drawn in.
[[noreturn]] void EndForDisplay(const std::string& reason);
// Takes the program's windows off the display and closes the connection, if open.
void CloseDisplayServer();
// Ends the program with exit code 1 and one line on stderr when memory ran out: the
// program's windows off the display first, a window it was given its colormap back.
[[noreturn]] void EndForLackOfMemory();

// The program's one line about the display on stderr, "quibel: TEXT"; the run goes on.
void SayFault(const std::string& text);
// A fault of the display that the run cannot get past (a window id that names no
// window): its line on stderr, and the program's exit code becomes 1.
void ReportDisplayFault(const std::string& message);
// 1 after a display fault was reported, else 0.
int DisplayFaultExitCode();

} // namespace x11
