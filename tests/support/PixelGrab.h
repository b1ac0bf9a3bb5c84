// Pixels read back as COLORREF values, row by row, independent of the code under test:
// through a 32-bit DIB section on Windows, pixel by pixel natively.
#pragma once

#include "Object.h"

#include <vector>

namespace testsupport {

class PixelGrab {
public:
    // The area of a device context at (x, y).
    PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight);
    // The screen's pixels, once what this thread drew has reached it.
    static PixelGrab Screen(int x, int y, int nWidth, int nHeight);
    // A packed DIB's picture as the system decodes it, top row first (the Windows build).
    static PixelGrab OfDib(const BITMAPINFO* pInfo, const void* pBits);

    // Whether the pixels could be read; every pixel is CLR_INVALID otherwise.
    bool IsValid() const { return m_bValid; }
    COLORREF At(int x, int y) const; // in the coordinates of the source
    int Left() const { return m_x; }
    int Top() const { return m_y; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    bool operator==(const PixelGrab& other) const { return m_pixels == other.m_pixels; }

private:
    PixelGrab(int x, int y, int nWidth, int nHeight);
    void Read(const void* pBits);

    int m_x, m_y, m_nWidth, m_nHeight;
    bool m_bValid = false;
    std::vector<COLORREF> m_pixels;
};

} // namespace testsupport
