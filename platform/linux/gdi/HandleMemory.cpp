#include "gdi/HandleMemory.h"

#include <deque>
#include <new>

namespace gdi {

namespace {

// How many freed blocks wait before the oldest is given back.
const std::size_t kHeldBack = 256;

std::deque<void*>& HeldBack() {
    static auto* pBlocks = new std::deque<void*>;
    return *pBlocks;
}

} // namespace

void* AllocateHandleMemory(std::size_t nBytes) {
    return ::operator new(nBytes);
}

void FreeHandleMemory(void* pBlock) {
    if (pBlock == nullptr)
        return;
    std::deque<void*>& blocks = HeldBack();
    blocks.push_back(pBlock);
    if (blocks.size() > kHeldBack) {
        ::operator delete(blocks.front());
        blocks.pop_front();
    }
}

} // namespace gdi
