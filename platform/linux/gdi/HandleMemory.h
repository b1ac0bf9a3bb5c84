// Memory of objects whose address is their handle. A freed block is held back for a
// while before it goes, so that a handle just deleted does not at once name a new
// object: the system too does not soon give a handle again.
#pragma once

#include <cstddef>

namespace gdi {

void* AllocateHandleMemory(std::size_t nBytes);
void FreeHandleMemory(void* pBlock);

// A class whose objects are named by their address takes its memory from here.
struct HandleAllocated {
    static void* operator new(std::size_t nBytes) { return AllocateHandleMemory(nBytes); }
    static void operator delete(void* pBlock) { FreeHandleMemory(pBlock); }
};

} // namespace gdi
