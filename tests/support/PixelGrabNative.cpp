// Reading pixels natively: each pixel's colour as GetPixel gives it, which on a palette
// screen is the system palette's colour of the pixel's index.
#include "PixelGrab.h"

namespace testsupport {

PixelGrab::PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight)
    : PixelGrab(x, y, nWidth, nHeight) {
    if (GetObjectType(hdc) == 0)
        return;
    for (int row = 0; row < nHeight; ++row)
        for (int column = 0; column < nWidth; ++column)
            m_pixels[static_cast<size_t>(row) * static_cast<size_t>(nWidth) +
                     static_cast<size_t>(column)] = GetPixel(hdc, x + column, y + row);
    m_bValid = true;
}

// What a window draws is on the screen at once.
PixelGrab PixelGrab::Screen(int x, int y, int nWidth, int nHeight) {
    HDC hdc = GetDC(nullptr);
    PixelGrab grab(hdc, x, y, nWidth, nHeight);
    ReleaseDC(nullptr, hdc);
    return grab;
}

} // namespace testsupport
