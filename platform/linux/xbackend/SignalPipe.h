// SIGTERM, SIGINT and SIGHUP, which end the program cleanly: each is written into a
// pipe that the event loop waits on beside the display's connection; once the program
// has cleaned up it ends by that signal, as a process the signal killed.
//
// The clean-up is given kEndingLimitMs from the first ending signal: a server that does
// not answer (stopped, grabbed by another client, its socket full) would hold it in
// Xlib for as long. Past that the program ends by the signal where it stands, and what
// the clean-up had still to do with the server is skipped: the server frees the
// program's windows, cursor, GCs, colormaps and shared-memory attachments itself when
// the connection goes, but a host window given to the program (--root, --window-id at
// depth 8) is left without its own colormap put back.
#pragma once

namespace x11 {

const int kEndingLimitMs = 600;

// The pipe's end to wait on; made, and the signals caught, on the first call.
int EndingSignalFd();
// The ending signal that came since the last call, or 0 (it empties the pipe).
int TakeEndingSignal();
// Whether an ending signal has been written into the pipe since TakeEndingSignal last
// emptied it; asks nothing of the system.
bool EndingSignalWaiting();
// Whether an ending signal has come: the program is on its way out.
bool EndingSignalCame();
// When an ending signal came: its default action back and the signal raised again, so
// that the program ends by it. Returns only when none came.
void EndByEndingSignal();

} // namespace x11
