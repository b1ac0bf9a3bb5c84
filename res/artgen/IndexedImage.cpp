#include "IndexedImage.h"

namespace {

// The system palette's static colours: ten at the start, ten at the end.
const Rgb kLowStatic[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                            {192, 220, 192}, {166, 202, 240}};
const Rgb kHighStatic[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                             {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                             {0, 255, 255},   {255, 255, 255}};

} // namespace

CIndexedImage::CIndexedImage(int width, int height, std::uint8_t fill)
    : m_nWidth(width), m_nHeight(height),
      m_indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void CIndexedImage::SetStaticColours() {
    for (std::size_t i = 0; i < 10; ++i) {
        m_colours[i] = kLowStatic[i];
        m_colours[246 + i] = kHighStatic[i];
    }
}

CRgbImage CIndexedImage::ToRgb(std::uint8_t transparent, Rgb shownAs) const {
    CRgbImage image(m_nWidth, m_nHeight);
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            const std::uint8_t index = Index(x, y);
            image.Set(x, y, index == transparent ? shownAs : m_colours[index], 255);
        }
    }
    return image;
}
