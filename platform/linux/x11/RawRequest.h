// A request written straight to the connection's socket, in one system call (sendmsg). The
// library's own way out writes the same bytes but first waits on the socket, and Xlib's
// flush reads it afterwards whether anything came or not. The library is told of the
// request, so that the sequence numbers of replies, events and errors stay right; a
// write the socket does not take whole is finished by the library as any other.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>

namespace x11 {

// The request's bytes (a whole request in the client's byte order) sent at once.
// False, with nothing sent, when the connection is broken: the caller then goes
// through Xlib, which reports it.
bool SendRawRequest(Display* pDisplay, const void* pBytes, size_t nBytes);

// How many requests SendRawRequest has sent on the connection: Xlib counts them among
// its own (XNextRequest) once it takes the socket back.
unsigned long RawRequestsSent(const Display* pDisplay);

} // namespace x11
