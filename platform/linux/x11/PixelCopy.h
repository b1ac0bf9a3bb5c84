// A rectangle of a surface into an image's memory, in the image's own pixel format:
// 8-bit surfaces hold colormap cells (palette visuals), 32-bit ones 0x00RRGGBB (true
// colour visuals, through the visual's masks; bits of the depth that no mask covers,
// the alpha of a depth-32 visual, are set). The common layout, 32 bits per pixel with
// the masks 0xFF0000, 0xFF00 and 0xFF in the order the surface has, copies rows whole.
#pragma once

#include "x11/VisualFormat.h"
#include "gdi/Bitmap.h"

#include <cstdint>

namespace x11 {

// The memory of an image: rows from the top, pixels of 8, 16, 24 or 32 bits.
struct ImageBits {
    unsigned char* pData;
    int nBytesPerLine;
    int nBitsPerPixel;
    bool bMsbFirst;
};

class PixelCopy {
public:
    PixelCopy(const VisualFormat& format, const ImageBits& image);

    // Whether surfaces of so many bits suit the visual (8 on palette visuals, 32 else).
    bool Takes(int nSurfaceBits) const { return nSurfaceBits == (m_bPalette ? 8 : 32); }
    // Whether the image's pixels are a suitable surface's bytes as they are, row by row.
    bool CopiesAsItIs() const { return m_bSameLayout && m_extra == 0; }
    // The rectangle, within both the surface and the image, to the same place in the image.
    void Copy(const gdi::Bitmap& surface, const RECT& rect) const;

private:
    void CopyIndices(const gdi::Bitmap& surface, const RECT& rect) const;
    void CopyColours(const gdi::Bitmap& surface, const RECT& rect) const;
    std::uint32_t Pixel(const BYTE* pSource) const;
    void Store(unsigned char* pTarget, std::uint32_t value) const;
    unsigned char* Target(int x, int y) const;

    ImageBits m_image;
    bool m_bPalette;
    int m_nBytesPerPixel;
    // The surface's bytes are the image's pixels, but for bits always set (m_extra).
    bool m_bSameLayout;
    std::uint32_t m_extra;
    // Each channel's byte as its part of a pixel.
    std::uint32_t m_red[256];
    std::uint32_t m_green[256];
    std::uint32_t m_blue[256];
};

} // namespace x11
