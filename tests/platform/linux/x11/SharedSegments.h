// The System V shared memory segments this process made, as ipcs lists them
// (/proc/sysvipc/shm): those still there, attached or marked for removal.
#pragma once

#include <vector>

namespace xtest {

struct Segment {
    int nId;
    unsigned int mode;
    unsigned long nAttached;
};

// SHM_DEST in a segment's mode: removed once the last process detaches.
const unsigned int kMarkedForRemoval = 01000;

std::vector<Segment> OurSegments();

} // namespace xtest
