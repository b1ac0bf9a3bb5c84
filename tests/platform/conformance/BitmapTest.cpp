// Memory bitmaps of the formats the program uses: monochrome, and the screen's (8 bits
// per pixel on a palette display, 32 on a true-colour one), their layout as GetObjectA,
// GetBitmapBits and SetBitmapBits see it.
#include "BitmapPixels.h"
#include "Canvas.h"
#include "CaseName.h"
#include "Colour.h"
#include "DevicePixels.h"
#include "Display.h"
#include "ScreenContext.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

// The device pixel of a colour, as SetDIBits through the default palette makes it.
DWORD DevicePixelOf(COLORREF colour) {
    return ConvertedPixel(colour) & AllOnes();
}

TEST(CompatibleBitmap, WhiteIsAllOnesAndBlacknessAllZeros) {
    EXPECT_EQ(DevicePixelOf(RGB(255, 255, 255)), AllOnes())
        << "white must be all bits 1 in the screen's format";
    EXPECT_EQ(DevicePixelOf(RGB(0, 0, 0)), 0u);

    Canvas bitmap(5, 3);
    ASSERT_TRUE(bitmap.IsValid());
    bitmap.SetPixels(std::vector<DWORD>(15, AllOnes()));
    ASSERT_TRUE(bitmap.DC().PatBlt(0, 0, 5, 3, BLACKNESS));
    EXPECT_EQ(bitmap.Pixels(), std::vector<DWORD>(15, 0u)) << "BLACKNESS over the whole bitmap";

    if (IsPaletteDisplay()) {
        PALETTEENTRY entry = {};
        ScreenContext screen;
        ASSERT_EQ(screen.Dc().GetSystemPaletteEntries(255, 1, &entry), 1u);
        EXPECT_EQ(ColourOf(entry), RGB(255, 255, 255)) << "system palette entry 255 is white";
        ASSERT_EQ(screen.Dc().GetSystemPaletteEntries(0, 1, &entry), 1u);
        EXPECT_EQ(ColourOf(entry), RGB(0, 0, 0)) << "system palette entry 0 is black";
    }
}

// Rows are word aligned: ((width * bits + 15) / 16) * 2 bytes.
int RowBytes(int nWidth, int nBitsPerPixel) {
    return (nWidth * nBitsPerPixel + 15) / 16 * 2;
}

struct FormatCase {
    const char* name;
    std::function<BOOL(CBitmap&)> make;
    int nWidth;
    int nHeight;
    bool bMono; // otherwise in the screen's format
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

BOOL Compatible(CBitmap& bitmap, int nWidth, int nHeight) {
    ScreenContext screen;
    return bitmap.CreateCompatibleBitmap(&screen.Dc(), nWidth, nHeight);
}

BOOL CompatibleWithAMemoryContext(CBitmap& bitmap, int nWidth, int nHeight) {
    CDC dc;
    return dc.CreateCompatibleDC(nullptr) && bitmap.CreateCompatibleBitmap(&dc, nWidth, nHeight);
}

const FormatCase kFormatCases[] = {
    {"Mono17x2", [](CBitmap& b) { return b.CreateBitmap(17, 2, 1, 1, nullptr); }, 17, 2, true},
    {"Mono16x3", [](CBitmap& b) { return b.CreateBitmap(16, 3, 1, 1, nullptr); }, 16, 3, true},
    {"Mono1x1", [](CBitmap& b) { return b.CreateBitmap(1, 1, 1, 1, nullptr); }, 1, 1, true},
    {"Compatible3x2", [](CBitmap& b) { return Compatible(b, 3, 2); }, 3, 2, false},
    {"Compatible5x1", [](CBitmap& b) { return Compatible(b, 5, 1); }, 5, 1, false},
    {"Compatible4x2", [](CBitmap& b) { return Compatible(b, 4, 2); }, 4, 2, false},
    {"CreateBitmapAtTheScreenDepth",
     [](CBitmap& b) {
         return b.CreateBitmap(3, 2, 1, static_cast<UINT>(ScreenBitsPerPixel()), nullptr);
     },
     3, 2, false},
    // A new memory context holds a 1 x 1 monochrome bitmap, and its compatible
    // bitmaps are monochrome.
    {"CompatibleWithAMemoryContextIsMono",
     [](CBitmap& b) { return CompatibleWithAMemoryContext(b, 5, 3); }, 5, 3, true},
    {"CompatibleOfZeroWidthIsOneMonoPixel", [](CBitmap& b) { return Compatible(b, 0, 5); }, 1, 1,
     true},
    {"CompatibleOfZeroHeightIsOneMonoPixel", [](CBitmap& b) { return Compatible(b, 5, 0); }, 1, 1,
     true},
    {"CompatibleOfZeroSizeIsOneMonoPixel", [](CBitmap& b) { return Compatible(b, 0, 0); }, 1, 1,
     true},
};

class MemoryBitmapFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(MemoryBitmapFormat, IsWhatGetObjectReports) {
    const FormatCase& c = GetParam();
    CBitmap bitmap;
    ASSERT_TRUE(c.make(bitmap));
    EXPECT_EQ(GetObjectType(bitmap.GetSafeHandle()), static_cast<DWORD>(OBJ_BITMAP));
    const BitmapFormat format = FormatOf(bitmap.GetSafeHandle());
    const int nBits = c.bMono ? 1 : ScreenBitsPerPixel();
    EXPECT_EQ(format.nWidth, c.nWidth);
    EXPECT_EQ(format.nHeight, c.nHeight);
    EXPECT_EQ(format.nBitsPerPixel, nBits);
    EXPECT_EQ(format.nPlanes, 1);
    EXPECT_EQ(format.nRowBytes, RowBytes(c.nWidth, nBits)) << "rows are word aligned";
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, MemoryBitmapFormat, testing::ValuesIn(kFormatCases), CaseName());

// The bytes of a bitmap exactly as GetBitmapBits gives them.
std::vector<BYTE> BytesOf(HBITMAP hBitmap, size_t nCount) {
    std::vector<BYTE> bytes(nCount, 0xEE);
    GetBitmapBits(hBitmap, static_cast<LONG>(nCount), bytes.data());
    return bytes;
}

TEST(MemoryBitmap, KeepsTheBitsItIsCreatedWith) {
    // Ten pixels a row, padded to a word.
    const std::vector<BYTE> monoBits = {0xA5, 0xC0, 0x3C, 0x40};
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(10, 2, 1, 1, monoBits.data()));
    EXPECT_EQ(BytesOf(mono.GetSafeHandle(), monoBits.size()), monoBits) << "monochrome";

    // Three pixels a row and the pad of zeros up to a word.
    const int nBits = ScreenBitsPerPixel();
    const size_t nRowBytes = static_cast<size_t>(RowBytes(3, nBits));
    const size_t nPixelBytes = static_cast<size_t>(3 * nBits / 8);
    std::vector<BYTE> colourBits(nRowBytes * 2, 0);
    for (size_t i = 0; i < colourBits.size(); ++i)
        if (i % nRowBytes < nPixelBytes)
            colourBits[i] = static_cast<BYTE>(i * 37 + 11);
    CBitmap colour;
    ASSERT_TRUE(colour.CreateBitmap(3, 2, 1, static_cast<UINT>(nBits), colourBits.data()));
    EXPECT_EQ(BytesOf(colour.GetSafeHandle(), colourBits.size()), colourBits)
        << nBits << " bits per pixel";
}

class MemoryBitmapBits : public testing::TestWithParam<FormatCase> {};

TEST_P(MemoryBitmapBits, GetAndSetCopyAtMostTheBitmap) {
    CBitmap bitmap;
    ASSERT_TRUE(GetParam().make(bitmap));
    const HBITMAP hBitmap = bitmap.GetSafeHandle();
    const BitmapFormat format = FormatOf(hBitmap);
    const size_t nSize = static_cast<size_t>(format.nRowBytes * format.nHeight);

    std::vector<BYTE> pattern(nSize + 16);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<BYTE>(0x81 + i * 5);
    EXPECT_EQ(SetBitmapBits(hBitmap, static_cast<DWORD>(pattern.size()), pattern.data()),
              static_cast<LONG>(nSize))
        << "SetBitmapBits with more bytes than the bitmap holds";
    std::vector<BYTE> got(nSize + 16, 0xEE);
    EXPECT_EQ(GetBitmapBits(hBitmap, static_cast<LONG>(got.size()), got.data()),
              static_cast<LONG>(nSize))
        << "GetBitmapBits into more room than the bitmap needs";
    EXPECT_EQ(std::vector<BYTE>(got.begin(), got.begin() + static_cast<long>(nSize)),
              std::vector<BYTE>(pattern.begin(), pattern.begin() + static_cast<long>(nSize)));
    EXPECT_EQ(got[nSize], 0xEE) << "nothing past the bitmap's bytes";

    // The first row and the first pixel of the next (for one bit per pixel, 8 of them).
    const size_t nPart = static_cast<size_t>(format.nRowBytes + (format.nBitsPerPixel + 7) / 8);
    std::vector<BYTE> part(nPart);
    for (size_t i = 0; i < nPart; ++i)
        part[i] = static_cast<BYTE>(0x12 + i * 3);
    EXPECT_EQ(SetBitmapBits(hBitmap, static_cast<DWORD>(nPart), part.data()),
              static_cast<LONG>(nPart))
        << "SetBitmapBits of " << nPart << " bytes";
    std::vector<BYTE> expected(pattern.begin(), pattern.begin() + static_cast<long>(nSize));
    std::copy(part.begin(), part.end(), expected.begin());
    EXPECT_EQ(BytesOf(hBitmap, nSize), expected) << "only the first " << nPart << " bytes change";
    std::vector<BYTE> first(nPart + 4, 0xEE);
    EXPECT_EQ(GetBitmapBits(hBitmap, static_cast<LONG>(nPart), first.data()),
              static_cast<LONG>(nPart))
        << "GetBitmapBits of " << nPart << " bytes";
    part.resize(nPart + 4, 0xEE);
    EXPECT_EQ(first, part) << "the first " << nPart << " bytes and nothing more";
}

// Bitmaps whose rows need no pad: the bits of a pad need not be kept.
INSTANTIATE_TEST_SUITE_P(Bitmaps, MemoryBitmapBits,
                         testing::Values(kFormatCases[1], kFormatCases[5]), CaseName());

// Only a bitmap of the context's format, or a monochrome one, goes into a memory
// context.
const WineDeviation kTakesAThirtyTwoBitBitmapAtEight = {
    "selects a bitmap of 32 bits per pixel into a memory context of its palette display"};

struct SelectionCase {
    const char* name;
    std::function<BOOL(CBitmap&)> make;
    bool bTaken;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

UINT OtherColourDepth() {
    return IsPaletteDisplay() ? 32u : 8u;
}

const SelectionCase kSelectionCases[] = {
    {"Mono", [](CBitmap& b) { return b.CreateBitmap(4, 4, 1, 1, nullptr); }, true},
    {"Compatible", [](CBitmap& b) { return Compatible(b, 4, 4); }, true},
    {"CreateBitmapAtTheScreenDepth",
     [](CBitmap& b) {
         return b.CreateBitmap(4, 4, 1, static_cast<UINT>(ScreenBitsPerPixel()), nullptr);
     },
     true},
    {"OtherColourDepthIsRefused",
     [](CBitmap& b) { return b.CreateBitmap(4, 4, 1, OtherColourDepth(), nullptr); }, false},
};

class MemoryBitmapSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(MemoryBitmapSelection, IntoAMemoryContext) {
    const SelectionCase& c = GetParam();
    CBitmap bitmap;
    ASSERT_TRUE(c.make(bitmap));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = dc.SelectObject(&bitmap);
    const bool bTaken = hOld != nullptr;
    if (c.bTaken)
        EXPECT_TRUE(bTaken) << "SelectObject refused the bitmap";
    else
        EXPECT_TRUE_OR_WINE(!bTaken, bTaken, kTakesAThirtyTwoBitBitmapAtEight);
    if (bTaken)
        dc.SelectObject(hOld);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, MemoryBitmapSelection, testing::ValuesIn(kSelectionCases),
                         CaseName());

} // namespace
