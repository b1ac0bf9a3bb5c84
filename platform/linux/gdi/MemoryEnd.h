// What the program does when memory runs out where the system gives a null handle or
// an error: by default nothing here (the caller fails as the system does); a program
// that cannot go on without the memory sets an end, which does not return.
#pragma once

#include <new>

namespace gdi {

typedef void (*MemoryEnd)();
void SetMemoryEnd(MemoryEnd pfnEnd);
// The end set, if any; returns only when none is.
void LackOfMemory();

// call(), with an allocation that fails in it taken to the end set, if any, before
// anything unwinds; without one, the failure is thrown on.
template <typename Call> auto EndingOnLackOfMemory(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        LackOfMemory();
        throw;
    }
}

} // namespace gdi
