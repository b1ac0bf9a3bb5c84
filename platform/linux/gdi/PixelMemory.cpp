#include "gdi/PixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace gdi {

std::shared_ptr<BYTE> AllocatePixels(std::size_t nBytes) {
    if (nBytes == 0)
        nBytes = 1;
    if (nBytes < kOwnPagesFrom) {
        BYTE* p = static_cast<BYTE*>(std::calloc(nBytes, 1));
        if (p == nullptr)
            throw std::bad_alloc();
        return std::shared_ptr<BYTE>(p, [](BYTE* pGone) { std::free(pGone); });
    }
    // Anonymous pages read as zero until written.
    void* p = mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return std::shared_ptr<BYTE>(static_cast<BYTE*>(p),
                                 [nBytes](BYTE* pGone) { munmap(pGone, nBytes); });
}

bool DiscardPixels(BYTE* pPixels, std::size_t nBytes) {
    if (nBytes < kOwnPagesFrom)
        return false;
    // Shared pages are freed from the memory they belong to, private ones from the process.
    return madvise(pPixels, nBytes, MADV_REMOVE) == 0 ||
           madvise(pPixels, nBytes, MADV_DONTNEED) == 0;
}

} // namespace gdi
