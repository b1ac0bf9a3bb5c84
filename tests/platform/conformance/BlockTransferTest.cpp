// BitBlt with the raster operations the program uses, between the screen's format
// and monochrome bitmaps both ways, clipped to the destination's clip region and to
// both bitmaps; PatBlt with BLACKNESS.
#include "Canvas.h"
#include "CaseName.h"
#include "Colour.h"
#include "DC.h"
#include "DevicePixels.h"
#include "Display.h"
#include "Rgn.h"
#include "TestPalettes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

// The raster operations on raw device pixels: each case is one pixel of a row.
TEST(BlockTransfer, RasterOperationsCombineThePixelBits) {
    const DWORD ones = AllOnes();
    const DWORD a = RawA();
    const DWORD b = RawB();
    const DWORD values[] = {0, ones, a, b};
    std::vector<DWORD> src;
    std::vector<DWORD> dst;
    for (DWORD s : values)
        for (DWORD d : values) {
            src.push_back(s);
            dst.push_back(d);
        }
    const int width = static_cast<int>(src.size());

    struct Rop {
        DWORD code;
        const char* name;
        DWORD (*apply)(DWORD s, DWORD d);
    } rops[] = {
        {SRCCOPY, "SRCCOPY", [](DWORD s, DWORD) { return s; }},
        {SRCAND, "SRCAND", [](DWORD s, DWORD d) { return s & d; }},
        {SRCERASE, "SRCERASE", [](DWORD s, DWORD d) { return s & ~d; }},
    };
    EXPECT_EQ(SRCCOPY, 0x00CC0020u);
    EXPECT_EQ(SRCAND, 0x008800C6u);
    EXPECT_EQ(SRCERASE, 0x00440328u);

    Canvas source(width, 1);
    Canvas target(width, 1);
    ASSERT_TRUE(source.IsValid() && target.IsValid());
    source.SetPixels(src);
    for (const Rop& rop : rops) {
        target.SetPixels(dst);
        ASSERT_TRUE(target.DC().BitBlt(0, 0, width, 1, &source.DC(), 0, 0, rop.code)) << rop.name;
        std::vector<DWORD> got = ColourBits(target);
        for (int i = 0; i < width; ++i) {
            size_t n = static_cast<size_t>(i);
            DWORD expected = rop.apply(src[n], dst[n]) & ones;
            EXPECT_EQ(got[n], expected)
                << rop.name << " of source " << Hex(src[n]) << " onto destination " << Hex(dst[n])
                << " gave " << Hex(got[n]) << ", expected " << Hex(expected);
        }
    }
    target.SetPixels(dst);
    ASSERT_TRUE(target.DC().PatBlt(0, 0, width, 1, BLACKNESS));
    EXPECT_EQ(ColourBits(target), std::vector<DWORD>(src.size(), 0u)) << "BLACKNESS";
}

// Within one bitmap, onto a place that overlaps the source, every operation combines the
// source as it was before the transfer, whichever way the rows and pixels run.
TEST(BlockTransfer, WithinOneBitmapTheSourceIsReadAsItWas) {
    const DWORD ones = AllOnes();
    const std::vector<DWORD> before = {RawA(), ones, RawB(), 0, RawA(), RawB(), ones,  0, RawB(),
                                       0,      ones, RawA(), 0, ones,   RawA(), RawB()};
    const int nWidth = 8;
    const struct {
        const char* name;
        int dx; // the destination's place minus the source's
        int dy;
        DWORD dwRop;
        DWORD (*apply)(DWORD s, DWORD d);
    } cases[] = {
        {"SRCERASE one pixel right", 1, 0, SRCERASE, [](DWORD s, DWORD d) { return s & ~d; }},
        {"SRCAND one pixel left", -1, 0, SRCAND, [](DWORD s, DWORD d) { return s & d; }},
        {"SRCERASE one row down", 0, 1, SRCERASE, [](DWORD s, DWORD d) { return s & ~d; }},
        {"SRCCOPY one pixel right", 1, 0, SRCCOPY, [](DWORD s, DWORD) { return s; }},
    };
    for (const auto& c : cases) {
        Canvas canvas(nWidth, 2);
        ASSERT_TRUE(canvas.IsValid());
        canvas.SetPixels(before);
        // The whole of the source that stays inside the bitmap after the move.
        const int x = c.dx > 0 ? c.dx : 0;
        const int y = c.dy > 0 ? c.dy : 0;
        ASSERT_TRUE(canvas.DC().BitBlt(x, y, nWidth - (c.dx != 0 ? 1 : 0), 2 - c.dy, &canvas.DC(),
                                       x - c.dx, y - c.dy, c.dwRop))
            << c.name;
        std::vector<DWORD> expected = before;
        for (int py = y; py < 2 - (c.dy < 0 ? 1 : 0); ++py)
            for (int px = x; px < nWidth - (c.dx < 0 ? 1 : 0); ++px) {
                const size_t d = static_cast<size_t>(py * nWidth + px);
                const size_t s = static_cast<size_t>((py - c.dy) * nWidth + px - c.dx);
                expected[d] = c.apply(before[s], before[d]) & ones;
            }
        EXPECT_EQ(ColourBits(canvas), expected) << c.name;
    }
}

TEST(BlockTransfer, MonochromeSourceTakesTheDestinationsColours) {
    const char* bits = "1001101";
    Canvas mask(7, 1, PixelFormat::Mono);
    Canvas target(7, 1);
    ASSERT_TRUE(mask.IsValid() && target.IsValid());
    mask.SetPixels(PixelsOf(bits, PixelFormat::Mono));
    target.SetPixels(std::vector<DWORD>(7, RawA()));
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 7, 1, &mask.DC(), 0, 0, SRCCOPY));
    const DWORD W = AllOnes();
    std::vector<DWORD> expected = {W, 0, 0, W, W, 0, W};
    EXPECT_EQ(ColourBits(target), expected)
        << "with the new context's colours a 1 bit gives white (all ones), a 0 bit black (0)";

    // Other colours in the destination: 1 bits take the background, 0 bits the text colour.
    HDC hDst = target.DC().GetSafeHdc();
    SetBkColor(hDst, RGB(0, 0, 255));
    SetTextColor(hDst, RGB(255, 0, 0));
    // The source context's own colours play no part.
    SetBkColor(mask.Hdc(), RGB(0, 255, 0));
    SetTextColor(mask.Hdc(), RGB(255, 255, 0));
    target.SetPixels(std::vector<DWORD>(7, 0u));
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 7, 1, &mask.DC(), 0, 0, SRCCOPY));
    for (int x = 0; x < 7; ++x) {
        COLORREF expectedColour = bits[x] == '1' ? RGB(0, 0, 255) : RGB(255, 0, 0);
        EXPECT_EQ(target.DC().GetPixel(x, 0), expectedColour)
            << "pixel " << x << " from mask bit " << bits[x];
    }
}

// The transparent draw: the mask, then the picture, both with SRCERASE; and the
// silhouette: the mask alone with SRCAND.
TEST(BlockTransfer, MaskedDrawsKeepTheDestinationWhereTheMaskIsOne) {
    const DWORD W = AllOnes();
    const DWORD a = RawA();
    const DWORD b = RawB();
    // Picture pixels; white (all ones) is transparent, which its mask bit 1 says.
    const std::vector<DWORD> picture = {a, W, b, W, 0, W};
    Canvas mask(6, 1, PixelFormat::Mono);
    const std::vector<DWORD> background = {b, a, 0, W, a, 0};
    Canvas image(6, 1);
    Canvas target(6, 1);
    ASSERT_TRUE(mask.IsValid() && image.IsValid() && target.IsValid());
    mask.SetPixels(PixelsOf("010101", PixelFormat::Mono));
    image.SetPixels(picture);

    target.SetPixels(background);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &mask.DC(), 0, 0, SRCERASE));
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &image.DC(), 0, 0, SRCERASE));
    std::vector<DWORD> expected = {a, a, b, W, 0, 0};
    EXPECT_EQ(ColourBits(target), expected)
        << "picture where the mask is 0, background where it is 1";

    target.SetPixels(background);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &mask.DC(), 0, 0, SRCAND));
    expected = {0, a, 0, W, 0, 0};
    EXPECT_EQ(ColourBits(target), expected)
        << "black where the mask is 0, background where it is 1";
}

// One row of six pixels from a source of one format onto a destination of another.
// A monochrome source reaches a colour destination as the destination's background
// colour (bit 1) or text colour (bit 0); a colour source reaches a monochrome one as 1
// where it matches the source's background colour and 0 elsewhere; then the raster
// operation combines the bits.
struct ConversionCase {
    const char* name;
    PixelFormat srcFormat;
    PixelFormat dstFormat;
    DWORD rop;
    const char* src;
    const char* dst;
    COLORREF dstText;
    COLORREF dstBk;
    COLORREF srcText;
    COLORREF srcBk;
    const char* expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const PixelFormat kMono = PixelFormat::Mono;
const PixelFormat kScreen = PixelFormat::Screen;

const ConversionCase kConversionCases[] = {
    // Monochrome onto monochrome: the bits as they are, whatever either context's colours.
    {"MonoToMonoCopyKeepsTheBits", kMono, kMono, SRCCOPY, "101101", "000000", kYellow, kBlue, kBlue,
     kRed, "101101"},
    {"MonoToMonoSrcAnd", kMono, kMono, SRCAND, "101101", "110011", kBlack, kWhite, kBlack, kWhite,
     "100001"},
    {"MonoToMonoSrcErase", kMono, kMono, SRCERASE, "101101", "110011", kBlack, kWhite, kBlack,
     kWhite, "001100"},
    {"MonoToScreenWithTheDefaultColours", kMono, kScreen, SRCCOPY, "101101", "aaaaaa", kBlack,
     kWhite, kBlack, kWhite, "WKWWKW"},
    {"MonoToScreenTakesTheDestinationsColours", kMono, kScreen, SRCCOPY, "101101", "aaaaaa", kBlue,
     kRed, kYellow, kBlack, "RBRRBR"},
    {"MonoToScreenSrcAndWithColours", kMono, kScreen, SRCAND, "101101", "WWWKKK", kBlue, kRed,
     kBlack, kWhite, "RBRKKK"},
    {"MonoToScreenSrcEraseWithColours", kMono, kScreen, SRCERASE, "101101", "WWWKKK", kBlue, kRed,
     kBlack, kWhite, "KKKRBR"},
    {"ScreenToMonoByTheDefaultBackground", kScreen, kMono, SRCCOPY, "KWRaBW", "101010", kBlack,
     kWhite, kBlack, kWhite, "010001"},
    {"ScreenToMonoByARedBackground", kScreen, kMono, SRCCOPY, "KWRaBW", "101010", kBlack, kWhite,
     kBlack, kRed, "001000"},
    {"ScreenToMonoDestinationColoursPlayNoPart", kScreen, kMono, SRCCOPY, "KWRaBW", "101010", kRed,
     kBlue, kBlack, kWhite, "010001"},
    {"ScreenToMonoSrcAnd", kScreen, kMono, SRCAND, "KWRaBW", "011110", kBlack, kWhite, kBlack,
     kWhite, "010000"},
    {"ScreenToMonoSrcErase", kScreen, kMono, SRCERASE, "KWRaBW", "010000", kBlack, kWhite, kBlack,
     kWhite, "000001"},
    {"ScreenToScreenCopy", kScreen, kScreen, SRCCOPY, "KWRaBb", "......", kBlue, kRed, kYellow,
     kBlue, "KWRaBb"},
};

class FormatConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(FormatConversion, ReachesTheDestination) {
    const ConversionCase& c = GetParam();
    Canvas source(6, 1, c.srcFormat);
    Canvas target(6, 1, c.dstFormat);
    ASSERT_TRUE(source.IsValid() && target.IsValid());
    source.SetPixels(PixelsOf(c.src, c.srcFormat));
    target.SetPixels(PixelsOf(c.dst, c.dstFormat));
    SetTextColor(target.Hdc(), c.dstText);
    SetBkColor(target.Hdc(), c.dstBk);
    SetTextColor(source.Hdc(), c.srcText);
    SetBkColor(source.Hdc(), c.srcBk);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &source.DC(), 0, 0, c.rop));
    EXPECT_TRUE(SamePixels(PixelsOf(c.expected, c.dstFormat), target.Pixels(), 6))
        << "source " << c.src << " onto " << c.dst;
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatConversion, testing::ValuesIn(kConversionCases),
                         CaseName());

// A copy from a 5 x 2 source onto a 6 x 2 destination of untouched pixels, parts of it
// outside either bitmap or the destination's clip region: those parts stay as they
// were. A monochrome source arrives as white (1) and black (0).
struct BoundsCase {
    const char* name;
    PixelFormat srcFormat;
    int x, y, nWidth, nHeight, xSrc, ySrc;
    bool bClip;
    RECT clip; // of the destination
    const char* expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

const char* SourceOfBounds(PixelFormat format) {
    return format == PixelFormat::Mono ? "10110|01101" : "RGBYW|WKRGB";
}

const BoundsCase kBoundsCases[] = {
    {"Whole", kScreen, 0, 0, 5, 2, 0, 0, false, {}, "RGBYW.|WKRGB."},
    {"DestinationPartlyLeft", kScreen, -2, 0, 5, 2, 0, 0, false, {}, "BYW...|RGB..."},
    {"DestinationPartlyRight", kScreen, 3, 0, 5, 2, 0, 0, false, {}, "...RGB|...WKR"},
    {"DestinationPartlyAbove", kScreen, 0, -1, 5, 2, 0, 0, false, {}, "WKRGB.|......"},
    {"DestinationPartlyBelow", kScreen, 0, 1, 5, 2, 0, 0, false, {}, "......|RGBYW."},
    {"DestinationWhollyOutside", kScreen, 10, 0, 5, 2, 0, 0, false, {}, "......|......"},
    {"SourcePartlyLeft", kScreen, 0, 0, 5, 2, -2, 0, false, {}, "..RGB.|..WKR."},
    {"SourcePartlyRight", kScreen, 0, 0, 5, 2, 3, 0, false, {}, "YW....|GB...."},
    {"SourcePartlyBelow", kScreen, 0, 0, 5, 2, 0, 1, false, {}, "WKRGB.|......"},
    {"SourceWhollyOutside", kScreen, 0, 0, 5, 2, 10, 0, false, {}, "......|......"},
    {"ZeroWidth", kScreen, 0, 0, 0, 2, 0, 0, false, {}, "......|......"},
    {"ZeroHeight", kScreen, 0, 0, 5, 0, 0, 0, false, {}, "......|......"},
    {"ClipRegion", kScreen, 0, 0, 5, 2, 0, 0, true, {1, 0, 3, 2}, ".GB...|.KR..."},
    {"ClipRegionAndSourceEdge", kScreen, 1, 0, 5, 2, 0, 0, true, {2, 1, 6, 2}, "......|..KRGB"},
    {"ClipRegionPartlyOutside", kScreen, 0, 0, 5, 2, 0, 0, true, {3, -4, 9, 1}, "...YW.|......"},
    {"EmptyClipRegion", kScreen, 0, 0, 5, 2, 0, 0, true, {2, 0, 2, 1}, "......|......"},
    {"MonoWhole", kMono, 0, 0, 5, 2, 0, 0, false, {}, "WKWWK.|KWWKW."},
    {"MonoDestinationPartlyLeft", kMono, -2, 0, 5, 2, 0, 0, false, {}, "WWK...|WKW..."},
    {"MonoSourcePartlyRight", kMono, 0, 0, 5, 2, 3, 0, false, {}, "WK....|KW...."},
    {"MonoSourcePartlyBelow", kMono, 0, 0, 5, 2, 0, 1, false, {}, "KWWKW.|......"},
    {"MonoClipRegionAndSourceEdge", kMono, 1, 0, 5, 2, 0, 0, true, {2, 1, 6, 2}, "......|..WWKW"},
};

class TransferBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(TransferBounds, LeaveWhatIsOutside) {
    const BoundsCase& c = GetParam();
    Canvas source(5, 2, c.srcFormat);
    Canvas target(6, 2);
    ASSERT_TRUE(source.IsValid() && target.IsValid());
    source.SetPixels(PixelsOf(SourceOfBounds(c.srcFormat), c.srcFormat));
    target.SetPixels(PixelsOf("......|......", kScreen));
    CRgn clip;
    if (c.bClip) {
        ASSERT_TRUE(clip.CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom));
        ASSERT_NE(target.DC().SelectClipRgn(&clip), ERROR);
    }
    EXPECT_TRUE(
        target.DC().BitBlt(c.x, c.y, c.nWidth, c.nHeight, &source.DC(), c.xSrc, c.ySrc, SRCCOPY));
    EXPECT_TRUE(SamePixels(PixelsOf(c.expected, kScreen), target.Pixels(), 6));
}

INSTANTIATE_TEST_SUITE_P(Bounds, TransferBounds, testing::ValuesIn(kBoundsCases), CaseName());

// BitBlt clips on the destination only: the source context's clip region plays no part.
TEST(BlockTransfer, SourceClipRegionPlaysNoPart) {
    Canvas source(5, 2);
    Canvas target(6, 2);
    ASSERT_TRUE(source.IsValid() && target.IsValid());
    source.SetPixels(PixelsOf("RGBYW|WKRGB", kScreen));
    target.SetPixels(PixelsOf("......|......", kScreen));
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(0, 0, 1, 1));
    ASSERT_NE(source.DC().SelectClipRgn(&clip), ERROR);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 5, 2, &source.DC(), 0, 0, SRCCOPY));
    EXPECT_TRUE(SamePixels(PixelsOf("RGBYW.|WKRGB.", kScreen), target.Pixels(), 6));
}

// PatBlt with BLACKNESS: physical palette entry 0 on a palette display, 0 on a
// true-colour one, and 0 bits in a monochrome bitmap; clipped like a transfer.
struct BlacknessCase {
    const char* name;
    PixelFormat format;
    const char* before;
    int x, y, nWidth, nHeight;
    bool bClip;
    RECT clip;
    bool bPalette; // a logical palette whose entry 0 is red selected and realised
    const char* expected;
};

void PrintTo(const BlacknessCase& c, std::ostream* os) {
    *os << c.name;
}

const BlacknessCase kBlacknessCases[] = {
    {"Whole", kScreen, "WRaGbY|YbGaRW", 0, 0, 6, 2, false, {}, false, "KKKKKK|KKKKKK"},
    {"PartlyOutside", kScreen, "......|......", 4, 1, 10, 5, false, {}, false, "......|....KK"},
    {"NegativeOrigin", kScreen, "......|......", -3, -1, 5, 2, false, {}, false, "KK....|......"},
    {"Clipped", kScreen, "......|......", 0, 0, 6, 2, true, {1, 0, 3, 2}, false, ".KK...|.KK..."},
    {"WithAPaletteOfRedAtZero",
     kScreen,
     "WRaGbY|YbGaRW",
     0,
     0,
     6,
     2,
     false,
     {},
     true,
     "KKKKKK|KKKKKK"},
    {"MonoWhole", kMono, "111111|101010", 0, 0, 6, 2, false, {}, false, "000000|000000"},
    {"MonoPart", kMono, "111111|111111", 1, 0, 2, 1, false, {}, false, "100111|111111"},
    {"MonoClipped", kMono, "111111|111111", 0, 0, 6, 2, true, {4, 1, 9, 9}, false, "111111|111100"},
};

class Blackness : public testing::TestWithParam<BlacknessCase> {};

TEST_P(Blackness, FillsWithPixelZero) {
    const BlacknessCase& c = GetParam();
    Canvas target(6, 2, c.format);
    ASSERT_TRUE(target.IsValid());
    target.SetPixels(PixelsOf(c.before, c.format));
    CRgn clip;
    if (c.bClip) {
        ASSERT_TRUE(clip.CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom));
        ASSERT_NE(target.DC().SelectClipRgn(&clip), ERROR);
    }
    std::vector<PALETTEENTRY> entries = {{255, 0, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}};
    LogicalPalette palette(entries);
    ASSERT_TRUE(palette.Created());
    HPALETTE hOld = nullptr;
    if (c.bPalette) {
        hOld = target.DC().SelectPalette(&palette.Get(), FALSE);
        target.DC().RealizePalette();
    }
    EXPECT_TRUE(target.DC().PatBlt(c.x, c.y, c.nWidth, c.nHeight, BLACKNESS));
    if (hOld != nullptr)
        target.DC().SelectPalette(hOld, FALSE);
    EXPECT_TRUE(SamePixels(PixelsOf(c.expected, c.format), target.Pixels(), 6));
}

INSTANTIATE_TEST_SUITE_P(PatBlt, Blackness, testing::ValuesIn(kBlacknessCases), CaseName());

} // namespace
