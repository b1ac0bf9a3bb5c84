// SetDIBits of 8-bit pictures, uncompressed and RLE8, into the screen's format and
// into monochrome bitmaps: black gives 0 and white 1 in a monochrome one, and in the
// screen's format each colour becomes the pixel the realised palette gives it; an RLE8
// stream is read no further than biSizeImage and writes nothing outside the bitmap.
#include "Bitmap.h"
#include "BitmapPixels.h"
#include "CaseName.h"
#include "Colour.h"
#include "DC.h"
#include "DevicePixels.h"
#include "Dib8.h"
#include "Display.h"
#include "Palette.h"
#include "PaletteEntries.h"
#include "ScreenContext.h"
#include "StaticColours.h"
#include "TestPalettes.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

// Bottom-up rows of a 4 x 2 picture: the bottom row holds indices 0 1 2 3, the top
// row 3 3 1 0.
const std::vector<BYTE> kPlainPixels = {0, 1, 2, 3, 3, 3, 1, 0};
const std::vector<BYTE> kRle8Pixels = {0, 4, 0, 1, 2, 3, 0, 0, 2, 3, 1, 1, 1, 0, 0, 0, 0, 1};
const int kTopRow[] = {3, 3, 1, 0};
const int kBottomRow[] = {0, 1, 2, 3};

TEST(DeviceBitmap, SetDIBitsConvertsPlainAndRle8ThroughTheRealisedPalette) {
    const std::vector<COLORREF> colours = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0),
                                           RGB(0, 0, 255)};
    struct Case {
        const char* name;
        DWORD compression;
        const std::vector<BYTE>& bits;
    } cases[] = {{"uncompressed", BI_RGB, kPlainPixels}, {"BI_RLE8", BI_RLE8, kRle8Pixels}};

    std::vector<PALETTEENTRY> entries;
    for (COLORREF c : colours)
        entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), PC_NOCOLLAPSE});
    LogicalPalette palette(entries);
    ASSERT_TRUE(palette.Created());

    for (const Case& c : cases) {
        Dib8 dib(4, 2, colours, c.compression, c.bits);
        ScreenContext screen;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 4, 2));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
        dc.RealizePalette();
        EXPECT_EQ(dib.ConvertInto(bitmap, dc), 2) << c.name << ": rows converted";
        dc.SelectPalette(hOld, FALSE);
        HGDIOBJ hOldBitmap = dc.SelectObject(&bitmap);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(dc.GetPixel(x, 0), colours[static_cast<size_t>(kTopRow[x])])
                << c.name << ", top row, x " << x;
            EXPECT_EQ(dc.GetPixel(x, 1), colours[static_cast<size_t>(kBottomRow[x])])
                << c.name << ", bottom row, x " << x;
        }
        dc.SelectObject(hOldBitmap);
    }
}

TEST(MonochromeBitmap, SetDIBitsTurnsBlackIntoZeroAndWhiteIntoOne) {
    // All entries black but one white, as the mask is made.
    Dib8 dib(4, 2, {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)}, BI_RGB,
             kPlainPixels);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 2, 1, 1, nullptr));
    ScreenContext screen;
    EXPECT_EQ(dib.ConvertInto(mask, screen.Dc()), 2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = dc.SelectObject(&mask);
    for (int x = 0; x < 4; ++x) {
        COLORREF top = kTopRow[x] == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        COLORREF bottom = kBottomRow[x] == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        EXPECT_EQ(dc.GetPixel(x, 0), top) << "top row, x " << x;
        EXPECT_EQ(dc.GetPixel(x, 1), bottom) << "bottom row, x " << x;
    }
    dc.SelectObject(hOld);
}

// Uncompressed rows of a 3-pixel-wide picture take 4 bytes each: the pad byte is no
// pixel. Colour table: 0 black, 1 white, 2 red, 3 blue, 4 green.
class UncompressedRows : public testing::TestWithParam<PixelFormat> {};

TEST_P(UncompressedRows, AreWholeDwords) {
    const PixelFormat format = GetParam();
    const bool bMono = format == PixelFormat::Mono;
    CBitmap bitmap;
    ScreenContext screen;
    ASSERT_TRUE(bMono ? bitmap.CreateBitmap(3, 2, 1, 1, nullptr)
                      : bitmap.CreateCompatibleBitmap(&screen.Dc(), 3, 2));
    // Bottom row first; the pad bytes name colours that must not show.
    const std::vector<BYTE> bits = bMono ? std::vector<BYTE>{1, 0, 1, 0, 0, 1, 1, 0}
                                         : std::vector<BYTE>{2, 3, 4, 1, 1, 0, 2, 3};
    Dib8 dib(3, 2,
             {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)},
             BI_RGB, bits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dib.ConvertInto(bitmap, dc), 2);
    EXPECT_TRUE(SamePixels(PixelsOf(bMono ? "011|101" : "WKR|RBG", format),
                           ReadPixels(bitmap.GetSafeHandle()), 3));
}

INSTANTIATE_TEST_SUITE_P(Formats, UncompressedRows,
                         testing::Values(PixelFormat::Mono, PixelFormat::Screen),
                         [](const testing::TestParamInfo<PixelFormat>& param) {
                             return NameOf(param.param);
                         });

// An RLE8 stream into a bitmap of untouched pixels (3 rows, 4 pixels wide unless
// said), through a memory context with the default palette. Colour table: 0 black,
// 1 white, 2 red, 3 blue, 4 green. Runs and absolute runs never wrap into the next
// row; what the stream does not reach keeps its pixels.
struct RleCase {
    const char* name;
    PixelFormat format;
    std::vector<BYTE> stream;
    const char* expected; // top row first
    int nWidth;
    int nSizeImage; // -1: the stream's size
    int nRows;      // what SetDIBits gives
};

void PrintTo(const RleCase& c, std::ostream* os) {
    *os << c.name;
}

const PixelFormat kMono = PixelFormat::Mono;
const PixelFormat kScreen = PixelFormat::Screen;

const RleCase kRleCases[] = {
    {"EncodedRuns",
     kScreen,
     {4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 1, 4, 3, 0, 0, 1},
     "GKKK|RRBB|WWWW",
     4,
     -1,
     3},
    {"AbsoluteRunWithItsPadByte",
     kScreen,
     {0, 3, 2, 3, 4, 0, 1, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1},
     "BBBB|RRRR|RBGW",
     4,
     -1,
     3},
    {"DeltaSkipsPixels", kScreen, {1, 2, 0, 2, 1, 1, 2, 3, 0, 1}, "....|..BB|R...", 4, -1, 3},
    {"EndOfLineLeavesTheRestOfTheRow",
     kScreen,
     {2, 2, 0, 0, 1, 3, 0, 1},
     "....|B...|RR..",
     4,
     -1,
     3},
    {"EndOfBitmapLeavesTheRest", kScreen, {4, 2, 0, 1}, "....|....|RRRR", 4, -1, 3},
    {"RunPastTheRowEndIsCut", kScreen, {6, 2, 0, 0, 4, 3, 0, 1}, "....|BBBB|RRRR", 4, -1, 3},
    {"RunsPastTheRowEndDoNotWrap", kScreen, {6, 2, 4, 3, 0, 1}, "....|....|RRRR", 4, -1, 3},
    {"AbsoluteRunPastTheRowEndIsCut",
     kScreen,
     {0, 6, 2, 3, 4, 2, 3, 4, 0, 0, 4, 1, 0, 1},
     "....|WWWW|RBGR",
     4,
     -1,
     3},
    {"DeltaPastTheRightEdge", kScreen, {2, 2, 0, 2, 5, 0, 1, 3, 0, 1}, "....|....|RR..", 4, -1, 3},
    {"DeltaPastTheTop", kScreen, {2, 2, 0, 2, 0, 7, 1, 3, 0, 1}, "....|....|RR..", 4, -1, 3},
    {"RowsPastTheTopAreDropped",
     kScreen,
     {4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 0, 4, 1, 0, 0, 4, 2, 0, 1},
     "GGGG|BBBB|RRRR",
     4,
     -1,
     3},
    {"ThreePixelRows", kScreen, {3, 2, 0, 0, 3, 3, 0, 0, 3, 4, 0, 1}, "GGG|BBB|RRR", 3, -1, 3},
    {"StopsAtBiSizeImage",
     kScreen,
     {4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 1},
     "....|....|RRRR",
     4,
     4,
     3},
    {"BiSizeImageZeroConvertsNothing", kScreen, {4, 2, 0, 1}, "....|....|....", 4, 0, 0},
    {"MonoEncodedRuns",
     kMono,
     {4, 1, 0, 0, 2, 1, 2, 0, 0, 0, 1, 0, 3, 1, 0, 1},
     "0111|1100|1111",
     4,
     -1,
     3},
    {"MonoDeltaSkipsPixels", kMono, {2, 0, 0, 2, 1, 1, 1, 0, 0, 1}, "1010|0100|0010", 4, -1, 3},
    {"MonoRunPastTheRowEndIsCut", kMono, {6, 1, 0, 0, 4, 0, 0, 1}, "1010|0000|1111", 4, -1, 3},
    {"MonoRunsAcrossWholeBytes",
     kMono,
     {1, 0, 18, 1, 1, 0, 0, 0, 3, 1, 16, 0, 1, 1, 0, 1},
     "10101010101010101010|11100000000000000001|01111111111111111110",
     20,
     -1,
     3},
};

// What a monochrome target holds before the stream, top row first: alternate pixels,
// "1010|0101|1010" at 4 wide.
std::string MonoBefore(int nWidth) {
    std::string rows;
    for (int y = 0; y < 3; ++y) {
        if (y > 0)
            rows += '|';
        for (int x = 0; x < nWidth; ++x)
            rows += (x + y) % 2 == 0 ? '1' : '0';
    }
    return rows;
}

class Rle8Stream : public testing::TestWithParam<RleCase> {};

TEST_P(Rle8Stream, ConvertsIntoTheBitmapOnly) {
    const RleCase& c = GetParam();
    CBitmap bitmap;
    ScreenContext screen;
    ASSERT_TRUE(c.format == kMono ? bitmap.CreateBitmap(c.nWidth, 3, 1, 1, nullptr)
                                  : bitmap.CreateCompatibleBitmap(&screen.Dc(), c.nWidth, 3));
    const std::string before = c.format == kMono
                                   ? MonoBefore(c.nWidth)
                                   : std::string(static_cast<size_t>(c.nWidth * 3), '.');
    WritePixels(bitmap.GetSafeHandle(), PixelsOf(before, c.format));
    Dib8 dib(c.nWidth, 3,
             {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0)},
             BI_RLE8, c.stream);
    if (c.nSizeImage >= 0)
        dib.SetSizeImage(static_cast<DWORD>(c.nSizeImage));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dib.ConvertInto(bitmap, dc), c.nRows) << "rows converted";
    EXPECT_TRUE(
        SamePixels(PixelsOf(c.expected, c.format), ReadPixels(bitmap.GetSafeHandle()), c.nWidth));
}

INSTANTIATE_TEST_SUITE_P(Rle8, Rle8Stream, testing::ValuesIn(kRleCases), CaseName());

// The 20 static colours keep their system palette entries on a palette display and
// their values on a true-colour one, through the default palette.
const COLORREF kGrey = RGB(128, 128, 128);
const DWORD kGreyInWinesCube = 0xA4;

TEST(DeviceBitmap, SetDIBitsGivesTheStaticColoursTheirPixels) {
    std::vector<COLORREF> colours(kStaticColours, kStaticColours + kStaticColourCount);
    std::vector<BYTE> bits(20);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<BYTE>(i);
    Dib8 dib(20, 1, colours, BI_RGB, bits);
    ScreenContext screen;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 20, 1));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dib.ConvertInto(bitmap, dc), 1);
    const std::vector<DWORD> pixels = ReadPixels(bitmap.GetSafeHandle());
    for (size_t i = 0; i < colours.size(); ++i) {
        if (colours[i] == kGrey && IsPaletteDisplay())
            EXPECT_EQ_OR_WINE(ScreenValueOf(kGrey), kGreyInWinesCube, pixels[i], kOwnColourTable)
                << "grey, whose entry in Wine's cube comes first";
        else
            EXPECT_EQ(pixels[i], ScreenValueOf(colours[i])) << "colour " << Hex(colours[i]);
    }
}

// Colours of the art, new to the system palette: on a palette display the realised
// palette puts them into the system palette, and the picture's pixels are the entries
// that hold them; on a true-colour display they are the colours' values.
TEST(DeviceBitmap, SetDIBitsGivesTheArtsColoursTheEntriesThatHoldThem) {
    PaletteOf256 palette(41);
    ASSERT_TRUE(palette.Created());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
    dc.RealizePalette();
    const std::vector<size_t> used = {10, 11, 57, 128, 200, 245};
    std::vector<COLORREF> colours;
    std::vector<BYTE> bits;
    for (size_t i : used) {
        colours.push_back(ColourOf(palette.Entries()[i]));
        bits.push_back(static_cast<BYTE>(bits.size()));
    }
    bits.resize(8, 0);
    ScreenContext screen;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 6, 1));
    EXPECT_EQ(Dib8(6, 1, colours, BI_RGB, bits).ConvertInto(bitmap, dc), 1);
    const std::vector<PALETTEENTRY> system = SystemPaletteEntries();
    dc.SelectPalette(hOld, FALSE);
    const std::vector<DWORD> pixels = ReadPixels(bitmap.GetSafeHandle());
    for (size_t i = 0; i < colours.size(); ++i) {
        if (!IsPaletteDisplay()) {
            EXPECT_EQ(pixels[i], ScreenValueOf(colours[i])) << "colour " << Hex(colours[i]);
            continue;
        }
        const DWORD holding = static_cast<DWORD>(FirstEntryHolding(system, colours[i]));
        EXPECT_EQ_OR_WINE(holding, ConvertedPixel(colours[i]), pixels[i], kOwnColourTable)
            << "colour " << Hex(colours[i]) << " of palette entry " << used[i];
    }
}

// A colour the palette holds twice: each of the picture's indices keeps the place its
// own palette entry was realised to, as a pixel drawn with that entry has it.
TEST(DeviceBitmap, SetDIBitsKeepsBothPlacesOfAColourThePaletteHoldsTwice) {
    const COLORREF kTwice = RGB(40, 160, 90);
    const std::vector<COLORREF> colours = {RGB(0, 0, 0), kTwice, RGB(200, 20, 20), kTwice};
    std::vector<PALETTEENTRY> entries;
    for (COLORREF c : colours)
        entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), PC_NOCOLLAPSE});
    LogicalPalette palette(entries);
    ASSERT_TRUE(palette.Created());
    ScreenContext screen;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 4, 1));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
    dc.RealizePalette();
    const std::vector<BYTE> bits = {0, 1, 2, 3};
    EXPECT_EQ(Dib8(4, 1, colours, BI_RGB, bits).ConvertInto(bitmap, dc), 1);
    CBitmap drawn;
    ASSERT_TRUE(drawn.CreateCompatibleBitmap(&screen.Dc(), 4, 1));
    HGDIOBJ hOldBitmap = dc.SelectObject(&drawn);
    for (int i = 0; i < 4; ++i)
        SetPixel(dc.m_hDC, i, 0,
                 IsPaletteDisplay() ? PALETTEINDEX(i) : colours[static_cast<size_t>(i)]);
    dc.SelectObject(hOldBitmap);
    dc.SelectPalette(hOld, FALSE);
    const std::vector<DWORD> converted = ReadPixels(bitmap.GetSafeHandle());
    const std::vector<DWORD> expected = ReadPixels(drawn.GetSafeHandle());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(converted[i], expected[i])
            << "picture index " << i << " of colour " << Hex(colours[i]);
}

} // namespace
