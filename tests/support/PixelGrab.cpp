#include "PixelGrab.h"

namespace testsupport {

PixelGrab::PixelGrab(int x, int y, int nWidth, int nHeight)
    : m_x(x), m_y(y), m_nWidth(nWidth), m_nHeight(nHeight),
      m_pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), CLR_INVALID) {}

void PixelGrab::Read(const void* pBits) {
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = RGB((pPixels[i] >> 16) & 0xFF, (pPixels[i] >> 8) & 0xFF, pPixels[i] & 0xFF);
    m_bValid = true;
}

COLORREF PixelGrab::At(int x, int y) const {
    return m_pixels[static_cast<size_t>(y - m_y) * static_cast<size_t>(m_nWidth) +
                    static_cast<size_t>(x - m_x)];
}

} // namespace testsupport
