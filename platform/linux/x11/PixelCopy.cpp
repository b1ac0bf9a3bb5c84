#include "x11/PixelCopy.h"

#include <cstring>

namespace x11 {

namespace {

int LowestBit(unsigned long mask) {
    int n = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++n;
    }
    return n;
}

int BitCount(unsigned long mask) {
    int n = 0;
    for (; mask != 0; mask &= mask - 1)
        ++n;
    return n;
}

// A channel's byte 0-255 scaled to the mask's width and shifted into place.
void FillChannel(std::uint32_t* pTable, unsigned long mask) {
    const int nShift = LowestBit(mask);
    const std::uint32_t top = (std::uint32_t(1) << BitCount(mask)) - 1;
    for (std::uint32_t c = 0; c < 256; ++c)
        pTable[c] = ((c * top + 127) / 255) << nShift;
}

std::uint32_t DepthBits(int nDepth) {
    return nDepth >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << nDepth) - 1;
}

} // namespace

PixelCopy::PixelCopy(const VisualFormat& format, const ImageBits& image)
    : m_image(image), m_bPalette(format.bPalette), m_nBytesPerPixel(image.nBitsPerPixel / 8) {
    FillChannel(m_red, format.redMask);
    FillChannel(m_green, format.greenMask);
    FillChannel(m_blue, format.blueMask);
    const std::uint32_t colour =
        static_cast<std::uint32_t>(format.redMask | format.greenMask | format.blueMask);
    m_extra = m_bPalette ? 0 : DepthBits(format.nDepth) & ~colour;
    m_bSameLayout = m_bPalette ? image.nBitsPerPixel == 8
                               : image.nBitsPerPixel == 32 && !image.bMsbFirst &&
                                     format.redMask == 0xFF0000 && format.greenMask == 0xFF00 &&
                                     format.blueMask == 0xFF;
}

unsigned char* PixelCopy::Target(int x, int y) const {
    return m_image.pData + static_cast<std::ptrdiff_t>(y) * m_image.nBytesPerLine +
           static_cast<std::ptrdiff_t>(x) * m_nBytesPerPixel;
}

void PixelCopy::Copy(const gdi::Bitmap& surface, const RECT& rect) const {
    if (m_bPalette)
        CopyIndices(surface, rect);
    else
        CopyColours(surface, rect);
}

void PixelCopy::CopyIndices(const gdi::Bitmap& surface, const RECT& rect) const {
    const int nWidth = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* pSource = surface.Row(y) + rect.left;
        unsigned char* pTarget = Target(rect.left, y);
        if (m_bSameLayout) {
            std::memcpy(pTarget, pSource, static_cast<size_t>(nWidth));
            continue;
        }
        for (int x = 0; x < nWidth; ++x, pTarget += m_nBytesPerPixel)
            Store(pTarget, pSource[x]);
    }
}

void PixelCopy::CopyColours(const gdi::Bitmap& surface, const RECT& rect) const {
    const int nWidth = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const BYTE* pSource = surface.Row(y) + 4 * rect.left;
        unsigned char* pTarget = Target(rect.left, y);
        if (m_bSameLayout && m_extra == 0) {
            std::memcpy(pTarget, pSource, static_cast<size_t>(nWidth) * 4);
        } else if (m_bSameLayout) {
            // The colour fills the three low bytes: what is left of the depth is in the top one.
            const unsigned char top = static_cast<unsigned char>(m_extra >> 24);
            std::memcpy(pTarget, pSource, static_cast<size_t>(nWidth) * 4);
            for (int x = 0; x < nWidth; ++x)
                pTarget[4 * x + 3] |= top;
        } else {
            for (int x = 0; x < nWidth; ++x, pSource += 4, pTarget += m_nBytesPerPixel)
                Store(pTarget, Pixel(pSource));
        }
    }
}

// The surface's pixel: blue, green, red and a zero byte.
std::uint32_t PixelCopy::Pixel(const BYTE* pSource) const {
    return m_blue[pSource[0]] | m_green[pSource[1]] | m_red[pSource[2]] | m_extra;
}

void PixelCopy::Store(unsigned char* pTarget, std::uint32_t value) const {
    for (int i = 0; i < m_nBytesPerPixel; ++i) {
        const int nShift = 8 * (m_image.bMsbFirst ? m_nBytesPerPixel - 1 - i : i);
        pTarget[i] = static_cast<unsigned char>(value >> nShift);
    }
}

} // namespace x11
