// A true-colour picture with a coverage value (0 = empty, 255 = fully covered) per pixel.
#pragma once

#include "Rgb.h"

#include <cstdint>
#include <vector>

class CRgbImage {
public:
    CRgbImage(int width, int height, Rgb fill = {}, std::uint8_t coverage = 0);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    Rgb Colour(int x, int y) const { return m_colours[Offset(x, y)]; }
    std::uint8_t Coverage(int x, int y) const { return m_coverage[Offset(x, y)]; }
    void Set(int x, int y, Rgb colour, std::uint8_t coverage);
    // Copies the whole of src with its top-left corner at (x, y).
    void Paste(const CRgbImage& src, int x, int y);

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
               static_cast<std::size_t>(x);
    }

    int m_nWidth;
    int m_nHeight;
    std::vector<Rgb> m_colours;
    std::vector<std::uint8_t> m_coverage;
};
