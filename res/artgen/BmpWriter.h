// Writes 8-bit pictures as run-length encoded (RLE8) bitmap files: file header,
// a 40-byte information header, 256 colour entries and the pixel data, nothing else.
#pragma once

#include "IndexedImage.h"

#include <cstdint>
#include <string>
#include <vector>

class CBmpWriter {
public:
    static bool Save(const CIndexedImage& image, const std::string& path);
    // Rows bottom-up, each ended by end-of-line, the last by end-of-bitmap.
    static std::vector<std::uint8_t> EncodeRle8(const CIndexedImage& image);

private:
    static void EncodeRow(const std::vector<std::uint8_t>& row, std::vector<std::uint8_t>& out);
    static int RunLength(const std::vector<std::uint8_t>& row, std::size_t start);
    static int LiteralLength(const std::vector<std::uint8_t>& row, std::size_t start);
};
