// Little-endian fields of resource data, read from bytes the caller has checked are there.
#pragma once

#include "Win32Types.h"

namespace resources {

inline WORD WordAt(const BYTE* p) {
    return static_cast<WORD>(p[0] | p[1] << 8);
}

inline DWORD DwordAt(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
           static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24;
}

inline LONG LongAt(const BYTE* p) {
    return static_cast<LONG>(DwordAt(p));
}

} // namespace resources
