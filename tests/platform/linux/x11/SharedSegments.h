// The System V shared memory segments this process made, as ipcs lists them
// (/proc/sysvipc/shm): those still there, attached or marked for removal; and the
// images' memory files it maps or holds open.
#pragma once

#include <set>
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

// The images' memory files mapped in this process (/proc/self/maps), by inode.
std::set<unsigned long> OurMemoryFiles();
// How many descriptors this process holds open on an image's memory file.
int OpenMemoryFiles();

} // namespace xtest
