// Writes icon files (32-bit images with alpha and an AND mask) and cursor files.
#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <string>
#include <vector>

class CIconWriter {
public:
    // One icon file holding every image, in the order given; coverage becomes alpha.
    static bool SaveIcon(const std::vector<CRgbImage>& images, const std::string& path);
    // A monochrome cursor of size x size pixels that changes no screen pixel: AND mask
    // all ones, XOR mask all zeros, hot spot (0, 0).
    static bool SaveInvisibleCursor(int size, const std::string& path);

private:
    static std::vector<std::uint8_t> IconImage(const CRgbImage& image);
    static std::vector<std::uint8_t> InvisibleCursorImage(int size);
    static void AppendInfoHeader(std::vector<std::uint8_t>& out, int width, int height,
                                 std::uint16_t bitCount, std::uint32_t imageSize);
    static std::size_t MaskRowBytes(int width) {
        return static_cast<std::size_t>((width + 31) / 32 * 4);
    }
};
