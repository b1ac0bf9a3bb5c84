// The native seed of the pseudo-random generator: the tick count mixed with the process
// id. Multiplying by an odd constant is one-to-one on 32 bits, so two processes (whose
// ids differ) never get the same seed from the same tick count.
#pragma once

#include "SystemApi.h"

namespace sys {

inline unsigned ProcessSeed(DWORD dwTicks, unsigned long nProcessId) {
    const unsigned kOddMixer = 2654435761u;
    return static_cast<unsigned>(dwTicks) ^ (static_cast<unsigned>(nProcessId) * kOddMixer);
}

} // namespace sys
