// Colours as COLORREF (0x00BBGGRR, as RGB() makes them), the one convention of the
// tests' pixel checks, from and to the system's colour-table and palette entries.
#pragma once

#include "Object.h"

#include <string>

namespace testsupport {

inline COLORREF ColourOf(const RGBQUAD& quad) {
    return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

inline COLORREF ColourOf(const PALETTEENTRY& entry) {
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

inline RGBQUAD QuadOf(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// A colour or a raw device value in hexadecimal, for failure messages.
std::string Hex(DWORD value);

} // namespace testsupport
