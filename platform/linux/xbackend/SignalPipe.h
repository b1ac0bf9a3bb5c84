// SIGTERM, SIGINT and SIGHUP, which end the program cleanly: each is written into a
// pipe that the event loop waits on beside the display's connection; once the program
// has cleaned up it ends by that signal, as a process the signal killed.
#pragma once

namespace x11 {

// The pipe's end to wait on; made, and the signals caught, on the first call.
int EndingSignalFd();
// The ending signal that came since the last call, or 0 (it empties the pipe).
int TakeEndingSignal();
// When an ending signal came: its default action back and the signal raised again, so
// that the program ends by it. Returns only when none came.
void EndByEndingSignal();

} // namespace x11
