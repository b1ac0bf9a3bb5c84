// Turns a true-colour picture into an 8-bit one whose own colours sit at entries 10-245.
#pragma once

#include "IndexedImage.h"
#include "RgbImage.h"

#include <cstdint>

class CQuantizer {
public:
    // Pixels covered at least half become one of at most 236 chosen colours at entries
    // 10-245; the others take `backgroundIndex`. Entries 0-9 and 246-255 hold the static
    // colours and the entries no pixel uses stay black.
    static CIndexedImage Quantize(const CRgbImage& image, std::uint8_t backgroundIndex);
    static bool IsArt(const CRgbImage& image, int x, int y) { return image.Coverage(x, y) >= 128; }
};
