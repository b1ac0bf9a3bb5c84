// An image's pixels in an anonymous memory file (memfd) that the X server maps too,
// handed to it over the connection (MIT-SHM 1.2). Nothing names it: it goes when this
// process and the server have both unmapped it, however this process ends.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <string>

namespace x11 {

// Whether the server takes a memory file for a segment (MIT-SHM 1.2 or later, over a
// local connection), and this process does not refuse it (QUIBEL_X11_NO_SHM_FD=1 keeps
// to System V segments); else false with why.
bool TakesMemoryFile(Display* pDisplay, std::string& why);

// nBytes of a new memory file mapped here and attached by the server as segment.shmseg,
// which it has confirmed; the mapping, or nullptr with why. Unmap it with munmap.
// With pFile, *pFile is then a descriptor of the file for this process to ask where it
// was written (-1 when none could be kept); close it. Without, none stays open.
void* AttachMemoryFile(Display* pDisplay, XShmSegmentInfo& segment, size_t nBytes, int* pFile,
                       std::string& why);

} // namespace x11
