#include "RgbImage.h"

CRgbImage::CRgbImage(int width, int height, Rgb fill, std::uint8_t coverage)
    : m_nWidth(width), m_nHeight(height),
      m_colours(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill),
      m_coverage(m_colours.size(), coverage) {}

void CRgbImage::Set(int x, int y, Rgb colour, std::uint8_t coverage) {
    m_colours[Offset(x, y)] = colour;
    m_coverage[Offset(x, y)] = coverage;
}

void CRgbImage::Paste(const CRgbImage& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy) {
        for (int sx = 0; sx < src.Width(); ++sx) {
            Set(x + sx, y + sy, src.Colour(sx, sy), src.Coverage(sx, sy));
        }
    }
}
