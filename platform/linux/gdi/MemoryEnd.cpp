#include "gdi/MemoryEnd.h"

namespace gdi {

namespace {

MemoryEnd g_pfnEnd = nullptr;

} // namespace

void SetMemoryEnd(MemoryEnd pfnEnd) {
    g_pfnEnd = pfnEnd;
}

void LackOfMemory() {
    if (g_pfnEnd != nullptr)
        g_pfnEnd();
}

} // namespace gdi
