// The program's windows on an X display: from the first window or picture the program
// makes, the window layer shows its windows on $DISPLAY, takes its input from there,
// and ends the program with a one-line message when the display cannot be used.
#pragma once

namespace x11 {

struct DisplayChoice {
    // The full-screen window is the window the screen-saver host gives
    // (XSCREENSAVER_WINDOW, else the virtual root, else the root), whose input and
    // ending are the host's.
    bool bHostWindow;
};

void UseDisplayServer(const DisplayChoice& choice);
// Takes the program's windows off the display and closes the connection, if open.
void CloseDisplayServer();

} // namespace x11
