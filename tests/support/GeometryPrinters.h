// Comparison and printing of the system's rectangles, points and sizes, in test
// expectations and in failure messages: a RECT as (left, top, right, bottom), a
// POINT as (x, y), a SIZE as (cx, cy).
#pragma once

#include "Object.h"

#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& rc) {
    return os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}
inline void PrintTo(const RECT& rc, std::ostream* os) {
    *os << rc;
}
inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
inline std::ostream& operator<<(std::ostream& os, const POINT& pt) {
    return os << "(" << pt.x << ", " << pt.y << ")";
}
inline void PrintTo(const POINT& pt, std::ostream* os) {
    *os << pt;
}
inline bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}
inline std::ostream& operator<<(std::ostream& os, const SIZE& sz) {
    return os << "(" << sz.cx << ", " << sz.cy << ")";
}
inline void PrintTo(const SIZE& sz, std::ostream* os) {
    *os << sz;
}
