// The pixel formats the presenter writes, without a server: the bytes of one 0x00RRGGBB
// colour or palette index in every layout a visual of depth 8, 24 or 32 can have, and
// a rectangle written to its place in rows with padding, nothing else touched.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "x11/PixelCopy.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    bool bPalette;
    int nDepth;
    int nBitsPerPixel;
    bool bMsbFirst;
    unsigned long red, green, blue;
    std::vector<unsigned char> bytes;
};

// The surface's colour 0x00123456 (red 0x12, green 0x34, blue 0x56), index 0xA5.
const DWORD kColour = 0x00123456;
const DWORD kIndex = 0xA5;

const LayoutCase kLayouts[] = {
    {"palette, 8 bits", true, 8, 8, false, 0, 0, 0, {0xA5}},
    {"depth 24, 32 bits, RGB, LSB first",
     false,
     24,
     32,
     false,
     0xFF0000,
     0xFF00,
     0xFF,
     {0x56, 0x34, 0x12, 0x00}},
    {"depth 32 (alpha), 32 bits, RGB, LSB first",
     false,
     32,
     32,
     false,
     0xFF0000,
     0xFF00,
     0xFF,
     {0x56, 0x34, 0x12, 0xFF}},
    {"depth 24, 32 bits, RGB, MSB first",
     false,
     24,
     32,
     true,
     0xFF0000,
     0xFF00,
     0xFF,
     {0x00, 0x12, 0x34, 0x56}},
    {"depth 32 (alpha), 32 bits, RGB, MSB first",
     false,
     32,
     32,
     true,
     0xFF0000,
     0xFF00,
     0xFF,
     {0xFF, 0x12, 0x34, 0x56}},
    {"depth 24, 32 bits, BGR, LSB first",
     false,
     24,
     32,
     false,
     0xFF,
     0xFF00,
     0xFF0000,
     {0x12, 0x34, 0x56, 0x00}},
    {"depth 32, 32 bits, RGB in the high bytes, alpha low, LSB first",
     false,
     32,
     32,
     false,
     0xFF000000,
     0xFF0000,
     0xFF00,
     {0xFF, 0x56, 0x34, 0x12}},
    {"depth 24, 24 bits, RGB, LSB first",
     false,
     24,
     24,
     false,
     0xFF0000,
     0xFF00,
     0xFF,
     {0x56, 0x34, 0x12}},
    {"depth 24, 24 bits, RGB, MSB first",
     false,
     24,
     24,
     true,
     0xFF0000,
     0xFF00,
     0xFF,
     {0x12, 0x34, 0x56}},
};

std::string Hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02x ", b);
        text += cell;
    }
    return text;
}

const unsigned char kUntouched = 0xEE;

TEST(PixelCopy, WritesEachLayoutsBytesInPlaceAndNothingElse) {
    // A 5 x 4 surface; the rectangle (1,1)-(4,3) into rows of 2 bytes' padding.
    const int nWidth = 5;
    const int nHeight = 4;
    const RECT rect{1, 1, 4, 3};
    for (const LayoutCase& c : kLayouts) {
        const int nBytes = c.nBitsPerPixel / 8;
        const int nStride = nWidth * nBytes + 2;
        std::vector<unsigned char> memory(static_cast<size_t>(nStride * nHeight), kUntouched);
        const x11::VisualFormat format{nullptr, c.nDepth, c.bPalette, c.red, c.green, c.blue};
        const x11::PixelCopy copy(
            format, x11::ImageBits{memory.data(), nStride, c.nBitsPerPixel, c.bMsbFirst});
        gdi::Bitmap surface(nWidth, nHeight, c.bPalette ? 8 : 32);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                surface.SetPixel(x, y, c.bPalette ? kIndex : kColour);
        EXPECT_TRUE(copy.Takes(c.bPalette ? 8 : 32)) << c.name;
        EXPECT_FALSE(copy.Takes(c.bPalette ? 32 : 8)) << c.name;
        copy.Copy(surface, rect);

        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x * nBytes < nStride; ++x) {
                const bool bInside =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const size_t nAt = static_cast<size_t>(y * nStride + x * nBytes);
                const size_t nEnd = std::min(memory.size(), nAt + static_cast<size_t>(nBytes));
                const std::vector<unsigned char> got(memory.begin() + static_cast<long>(nAt),
                                                     memory.begin() + static_cast<long>(nEnd));
                const std::vector<unsigned char> expected =
                    bInside ? c.bytes : std::vector<unsigned char>(nEnd - nAt, kUntouched);
                EXPECT_EQ(got, expected) << c.name << ", pixel (" << x << "," << y
                                         << "): " << Hex(got) << "expected " << Hex(expected);
            }
    }
}

// Every channel value keeps its byte under 8-bit masks: a row of all 256 grey levels.
TEST(PixelCopy, KeepsEveryChannelValue) {
    std::vector<unsigned char> memory(256 * 4, kUntouched);
    const x11::VisualFormat format{nullptr, 24, false, 0xFF, 0xFF00, 0xFF0000};
    const x11::PixelCopy copy(format, x11::ImageBits{memory.data(), 256 * 4, 32, false});
    gdi::Bitmap surface(256, 1, 32);
    for (DWORD v = 0; v < 256; ++v)
        surface.SetPixel(static_cast<int>(v), 0, v << 16 | (255 - v) << 8 | (v ^ 0x5A));
    copy.Copy(surface, RECT{0, 0, 256, 1});
    for (size_t v = 0; v < 256; ++v) {
        EXPECT_EQ(memory[v * 4 + 0], v) << "red " << v;
        EXPECT_EQ(memory[v * 4 + 1], 255 - v) << "green " << v;
        EXPECT_EQ(memory[v * 4 + 2], v ^ 0x5A) << "blue " << v;
        EXPECT_EQ(memory[v * 4 + 3], 0) << "padding byte " << v;
    }
}

} // namespace
