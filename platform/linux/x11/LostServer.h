// What happens when the connection to the X server breaks (the server ended or was
// killed, the socket closed): Xlib then calls its I/O error handler, which must not
// return (when it does, Xlib ends the process with exit(), and static destructors and
// atexit handlers would reach Xlib on the dead connection again).
//
// OnLostServer installs ours for every connection. It makes a one-line message, such as
// `lost the connection to the X server ":5" (closed by the server)`, and calls the
// caller's function with it; that function reports it as the program does and cleans up
// what it must without X (the Display is dead: no Xlib call on it, not even
// XCloseDisplay), and returns the exit status. The handler then flushes the standard
// streams and leaves with _exit(status): no destructor or atexit handler runs. Until
// OnLostServer is called, Xlib's own handler stays.
#pragma once

#include <string>

namespace x11 {

using LostServerAction = int (*)(const std::string& message);

// Null stands for ReportLostServer.
void OnLostServer(LostServerAction action);

// The action most programs want: the message on stderr after the program's name
// ("quibel: lost the connection ..."), exit status 1.
int ReportLostServer(const std::string& message);

} // namespace x11
