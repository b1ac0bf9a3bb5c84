// The pixel formats the presenter writes, without a server: the bytes of one 0x00RRGGBB
// colour or palette index in every layout a visual of depth 8 to 32 can have, and
// a rectangle written to its place in rows with padding, nothing else touched.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "x11/PixelCopy.h"

#include <cstdint>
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
    // Channels narrower than a byte round to the nearest level: red 0x12 is 2 of 31.
    {"depth 16, 16 bits, RGB 5-6-5, LSB first",
     false,
     16,
     16,
     false,
     0xF800,
     0x7E0,
     0x1F,
     {0xAA, 0x11}},
    {"depth 16, 16 bits, RGB 5-6-5, MSB first",
     false,
     16,
     16,
     true,
     0xF800,
     0x7E0,
     0x1F,
     {0x11, 0xAA}},
    {"depth 16, 16 bits, BGR 5-6-5, LSB first",
     false,
     16,
     16,
     false,
     0x1F,
     0x7E0,
     0xF800,
     {0xA2, 0x51}},
    {"depth 15, 16 bits, RGB 5-5-5, LSB first",
     false,
     15,
     16,
     false,
     0x7C00,
     0x3E0,
     0x1F,
     {0xCA, 0x08}},
    {"depth 30, 32 bits, RGB 10-10-10, LSB first",
     false,
     30,
     32,
     false,
     0x3FF00000,
     0xFFC00,
     0x3FF,
     {0x59, 0x45, 0x83, 0x04}},
    {"depth 30, 32 bits, RGB 10-10-10, MSB first",
     false,
     30,
     32,
     true,
     0x3FF00000,
     0xFFC00,
     0x3FF,
     {0x04, 0x83, 0x45, 0x59}},
    {"depth 8 true colour, 8 bits, RGB 3-3-2", false, 8, 8, false, 0xE0, 0x1C, 0x3, {0x05}},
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

// The ends of each channel reach the ends of its mask, whatever its width: black is 0,
// white every colour bit, and only the bits of the depth the masks leave (a depth-32
// visual's alpha) are set besides.
TEST(PixelCopy, BlackAndWhiteFillNoneOrAllOfEachMask) {
    struct {
        const char* name;
        int nDepth;
        int nBitsPerPixel;
        unsigned long red, green, blue;
        std::uint32_t black, white;
    } cases[] = {
        {"depth 8, 3-3-2", 8, 8, 0xE0, 0x1C, 0x3, 0, 0xFF},
        {"depth 15, 5-5-5", 15, 16, 0x7C00, 0x3E0, 0x1F, 0, 0x7FFF},
        {"depth 16, 5-6-5", 16, 16, 0xF800, 0x7E0, 0x1F, 0, 0xFFFF},
        {"depth 30, 10-10-10", 30, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0, 0x3FFFFFFF},
        {"depth 32, alpha high", 32, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0xFFFFFFFF},
        {"depth 32, alpha low", 32, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        const int nBytes = c.nBitsPerPixel / 8;
        std::vector<unsigned char> memory(static_cast<size_t>(2 * nBytes), kUntouched);
        const x11::VisualFormat format{nullptr, c.nDepth, false, c.red, c.green, c.blue};
        const x11::PixelCopy copy(
            format, x11::ImageBits{memory.data(), 2 * nBytes, c.nBitsPerPixel, false});
        gdi::Bitmap surface(2, 1, 32);
        surface.SetPixel(0, 0, 0x000000);
        surface.SetPixel(1, 0, 0xFFFFFF);
        copy.Copy(surface, RECT{0, 0, 2, 1});
        const std::uint32_t expected[] = {c.black, c.white};
        for (int x = 0; x < 2; ++x) {
            std::uint32_t got = 0;
            for (int i = 0; i < nBytes; ++i)
                got |= std::uint32_t(memory[static_cast<size_t>(x * nBytes + i)]) << (8 * i);
            EXPECT_EQ(got, expected[x]) << c.name << (x == 0 ? ", black" : ", white");
        }
    }
}

} // namespace
