#include "x11/MemoryFile.h"

#include <X11/Xlib-xcb.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11 {

namespace {

// The server's version that first takes file descriptors.
const int kFdMajor = 1;
const int kFdMinor = 2;

bool Refused() {
    const char* pszValue = std::getenv("QUIBEL_X11_NO_SHM_FD");
    return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
}

// Only a local (Unix domain) socket carries file descriptors.
bool CarriesDescriptors(Display* pDisplay) {
    sockaddr_storage address{};
    socklen_t nLength = sizeof address;
    return getsockname(ConnectionNumber(pDisplay), reinterpret_cast<sockaddr*>(&address),
                       &nLength) == 0 &&
           address.ss_family == AF_UNIX;
}

std::string SystemError(const char* pszCall) {
    return std::string(pszCall) + ": " + std::strerror(errno);
}

// A new memory file of nBytes, or -1 with why.
int MakeFile(size_t nBytes, std::string& why) {
    const int fd = memfd_create("quibel-frame", MFD_CLOEXEC);
    if (fd < 0) {
        why = SystemError("memfd_create");
        return -1;
    }
    if (ftruncate(fd, static_cast<off_t>(nBytes)) != 0) {
        why = SystemError("ftruncate");
        close(fd);
        return -1;
    }
    return fd;
}

// Hands fd to the server as segment and waits for its answer; the connection closes
// fd once it is sent, whatever the answer.
bool HandOver(Display* pDisplay, XShmSegmentInfo& segment, int fd, std::string& why) {
    xcb_connection_t* pConnection = XGetXCBConnection(pDisplay);
    segment.shmseg = XAllocID(pDisplay);
    const xcb_void_cookie_t cookie =
        xcb_shm_attach_fd_checked(pConnection, static_cast<xcb_shm_seg_t>(segment.shmseg), fd, 0);
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> pError(
        xcb_request_check(pConnection, cookie), &std::free);
    if (pError != nullptr) {
        why = "the X server could not map the memory file (X error " +
              std::to_string(pError->error_code) + ")";
        return false;
    }
    return true;
}

} // namespace

bool TakesMemoryFile(Display* pDisplay, std::string& why) {
    int nMajor = 0;
    int nMinor = 0;
    Bool bPixmaps = False;
    if (Refused()) {
        why = "memory files were refused";
        return false;
    }
    if (!CarriesDescriptors(pDisplay)) {
        why = "the connection to the X server carries no file descriptor";
        return false;
    }
    if (XShmQueryVersion(pDisplay, &nMajor, &nMinor, &bPixmaps) == False || nMajor < kFdMajor ||
        (nMajor == kFdMajor && nMinor < kFdMinor)) {
        why = "the X server's MIT-SHM takes no memory file (version " + std::to_string(nMajor) +
              "." + std::to_string(nMinor) + ")";
        return false;
    }
    return true;
}

void* AttachMemoryFile(Display* pDisplay, XShmSegmentInfo& segment, size_t nBytes, int* pFile,
                       std::string& why) {
    if (pFile != nullptr)
        *pFile = -1;
    const int fd = MakeFile(nBytes, why);
    if (fd < 0)
        return nullptr;
    void* pAddress = mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pAddress == MAP_FAILED) {
        why = SystemError("mmap");
        close(fd);
        return nullptr;
    }
    // The server's copy of the descriptor goes with the hand-over.
    const int kept = pFile != nullptr ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (!HandOver(pDisplay, segment, fd, why)) {
        munmap(pAddress, nBytes);
        if (kept >= 0)
            close(kept);
        return nullptr;
    }
    if (pFile != nullptr)
        *pFile = kept;
    return pAddress;
}

} // namespace x11
