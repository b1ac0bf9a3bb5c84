#include "Display.h"

namespace testsupport {

int ScreenBitsPerPixel() {
    HDC hdc = GetDC(nullptr);
    int nBits = GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);
    return nBits;
}

bool IsPaletteDisplay() {
    HDC hdc = GetDC(nullptr);
    bool bPalette = (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, hdc);
    return bPalette;
}

} // namespace testsupport
