// Rectangle arithmetic the layer itself uses; right and bottom are exclusive.
#pragma once

#include "Win32Types.h"

#include <algorithm>

namespace gdi {

inline bool IsEmpty(const RECT& rc) {
    return rc.left >= rc.right || rc.top >= rc.bottom;
}

// Empty results are (0, 0, 0, 0).
inline RECT Intersection(const RECT& a, const RECT& b) {
    RECT rc = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return IsEmpty(rc) ? RECT{0, 0, 0, 0} : rc;
}

inline bool Contains(const RECT& rc, LONG x, LONG y) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

} // namespace gdi
