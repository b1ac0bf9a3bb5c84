// The 20 colours that every palette display keeps in its system palette, at the
// entries 0-9 and 246-255, in the system's order.
#pragma once

#include "Object.h"

namespace testsupport {

const int kStaticColourCount = 20;

const COLORREF kStaticColours[kStaticColourCount] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

// The palette entry of static colour i (0-19).
inline int StaticPaletteIndex(int i) {
    return i < 10 ? i : 236 + i;
}

inline bool IsStaticPaletteIndex(int nIndex) {
    return (nIndex >= 0 && nIndex < 10) || (nIndex >= 246 && nIndex < 256);
}

// The static colour at a palette entry of 0-9 or 246-255.
inline COLORREF StaticColourAt(int nIndex) {
    return kStaticColours[nIndex < 10 ? nIndex : nIndex - 236];
}

} // namespace testsupport
