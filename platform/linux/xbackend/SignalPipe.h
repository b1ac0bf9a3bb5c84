// SIGTERM, SIGINT and SIGHUP, which end the program cleanly: each is written into a
// pipe that the event loop waits on beside the display's connection.
#pragma once

namespace x11 {

// The pipe's end to wait on; made, and the signals caught, on the first call.
int EndingSignalFd();
// Whether an ending signal came since the last call (it empties the pipe).
bool TakeEndingSignal();

} // namespace x11
