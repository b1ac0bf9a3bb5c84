// Reading pixels natively: each pixel's colour as GetPixel gives it, which on a palette
// screen is the system palette's colour of the pixel's index. A transfer would read past
// the context's clip region, so GetPixel reads without it.
#include "PixelGrab.h"

namespace testsupport {

namespace {

// Takes the clip region away while it lives, and puts it back.
class WithoutClipRegion {
public:
    explicit WithoutClipRegion(HDC hdc) : m_hdc(hdc), m_hRgn(CreateRectRgn(0, 0, 0, 0)) {
        m_bHad = GetClipRgn(hdc, m_hRgn) == 1;
        SelectClipRgn(hdc, nullptr);
    }
    ~WithoutClipRegion() {
        if (m_bHad)
            SelectClipRgn(m_hdc, m_hRgn);
        DeleteObject(m_hRgn);
    }
    WithoutClipRegion(const WithoutClipRegion&) = delete;
    WithoutClipRegion& operator=(const WithoutClipRegion&) = delete;

private:
    HDC m_hdc;
    HRGN m_hRgn;
    bool m_bHad = false;
};

} // namespace

PixelGrab::PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight)
    : PixelGrab(x, y, nWidth, nHeight) {
    if (GetObjectType(hdc) == 0)
        return;
    WithoutClipRegion unclipped(hdc);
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
