// An 8-bit picture: one colour-table index per pixel and a table of 256 colours.
#pragma once

#include "Rgb.h"
#include "RgbImage.h"

#include <array>
#include <cstdint>
#include <vector>

class CIndexedImage {
public:
    static constexpr int kColours = 256;
    static constexpr std::uint8_t kFirstFreeIndex = 10;
    static constexpr std::uint8_t kLastFreeIndex = 245;
    static constexpr std::uint8_t kWhiteIndex = 255;
    static constexpr std::uint8_t kLightGreyIndex = 7;

    CIndexedImage(int width, int height, std::uint8_t fill);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    std::uint8_t Index(int x, int y) const { return m_indices[Offset(x, y)]; }
    void SetIndex(int x, int y, std::uint8_t index) { m_indices[Offset(x, y)] = index; }
    const std::array<Rgb, kColours>& Colours() const { return m_colours; }
    void SetColour(std::uint8_t index, Rgb colour) { m_colours[index] = colour; }
    // Entries 0-9 and 246-255 get the system's 20 static colours; the rest stay as they are.
    void SetStaticColours();
    // The picture in true colour, with `transparent` shown as `shownAs`.
    CRgbImage ToRgb(std::uint8_t transparent, Rgb shownAs) const;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
               static_cast<std::size_t>(x);
    }

    int m_nWidth;
    int m_nHeight;
    std::vector<std::uint8_t> m_indices;
    std::array<Rgb, kColours> m_colours{};
};
