#include "x11/RawRequest.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <map>
#include <sys/socket.h>
#include <sys/uio.h>

namespace x11 {

namespace {

// Nothing is held back to hand over: every request was written when it was made.
extern "C" void GiveSocketBack(void* /*pClosure*/) {}

std::map<const Display*, unsigned long>& Sent() {
    static auto* pSent = new std::map<const Display*, unsigned long>;
    return *pSent;
}

} // namespace

bool SendRawRequest(Display* pDisplay, const void* pBytes, size_t nBytes) {
    xcb_connection_t* pConnection = XGetXCBConnection(pDisplay);
    uint64_t nSent = 0;
    if (xcb_connection_has_error(pConnection) != 0 ||
        xcb_take_socket(pConnection, &GiveSocketBack, nullptr, 0, &nSent) == 0)
        return false;
    iovec rest = {const_cast<void*>(pBytes), nBytes};
    msghdr message = {};
    message.msg_iov = &rest;
    message.msg_iovlen = 1;
    // A server gone meanwhile gives an error here, not SIGPIPE.
    const ssize_t nWritten = sendmsg(xcb_get_file_descriptor(pConnection), &message, MSG_NOSIGNAL);
    // A full socket, an interruption or a broken connection: the library writes the
    // rest, waiting as it does, or finds the fault (it reads the socket's end first).
    if (nWritten > 0) {
        rest.iov_base = static_cast<char*>(rest.iov_base) + nWritten;
        rest.iov_len -= static_cast<size_t>(nWritten);
    }
    xcb_writev(pConnection, &rest, rest.iov_len > 0 ? 1 : 0, 1);
    ++Sent()[pDisplay];
    return true;
}

unsigned long RawRequestsSent(const Display* pDisplay) {
    const auto it = Sent().find(pDisplay);
    return it != Sent().end() ? it->second : 0;
}

} // namespace x11
