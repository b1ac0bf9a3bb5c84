#include "DevicePixels.h"
#include "Colour.h"
#include "BitmapPixels.h"
#include "Dib8.h"
#include "Display.h"
#include "ScreenContext.h"
#include "StaticColours.h"

#include <sstream>

namespace testsupport {

std::string NameOf(PixelFormat format) {
    return format == PixelFormat::Mono ? "Mono" : "Screen";
}

void PrintTo(PixelFormat format, std::ostream* os) {
    *os << NameOf(format);
}

} // namespace testsupport

namespace conformance {

using testsupport::Hex;
using testsupport::IsPaletteDisplay;

DWORD ScreenValueOf(COLORREF colour) {
    if (!IsPaletteDisplay())
        return (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) |
               GetBValue(colour);
    for (int i = 0; i < testsupport::kStaticColourCount; ++i)
        if (testsupport::kStaticColours[i] == colour)
            return static_cast<DWORD>(testsupport::StaticPaletteIndex(i));
    ADD_FAILURE() << Hex(colour) << " is no static colour";
    return CLR_INVALID;
}

const testsupport::WineDeviation kOwnColourTable = {
    "keeps the 8-bit bitmaps in a colour table of its own (the static colours and a colour "
    "cube), whatever palette is realised, and gives each colour the nearest entry there"};

DWORD ConvertedPixel(COLORREF colour) {
    testsupport::ScreenContext screen;
    CBitmap bitmap;
    CDC dc;
    if (!bitmap.CreateCompatibleBitmap(&screen.Dc(), 1, 1) || !dc.CreateCompatibleDC(nullptr))
        return CLR_INVALID;
    Dib8(1, 1, {colour}, BI_RGB, {0, 0, 0, 0}).ConvertInto(bitmap, dc);
    return testsupport::ReadPixels(bitmap.GetSafeHandle())[0];
}

DWORD AllOnes() {
    return IsPaletteDisplay() ? 0xFFu : 0x00FFFFFFu;
}

std::vector<DWORD> ColourBits(const testsupport::Canvas& canvas) {
    std::vector<DWORD> pixels = canvas.Pixels();
    for (DWORD& value : pixels)
        value &= AllOnes();
    return pixels;
}

DWORD RawA() {
    return IsPaletteDisplay() ? 0x5Au : 0x5A3C96u;
}

DWORD RawB() {
    return IsPaletteDisplay() ? 0xC3u : 0xC36699u;
}

DWORD Untouched() {
    return IsPaletteDisplay() ? 0x77u : 0x00777777u;
}

namespace {

DWORD ScreenValueOfLetter(char c) {
    switch (c) {
    case 'K':
        return ScreenValueOf(RGB(0, 0, 0));
    case 'W':
        return ScreenValueOf(RGB(255, 255, 255));
    case 'R':
        return ScreenValueOf(RGB(255, 0, 0));
    case 'G':
        return ScreenValueOf(RGB(0, 255, 0));
    case 'B':
        return ScreenValueOf(RGB(0, 0, 255));
    case 'Y':
        return ScreenValueOf(RGB(255, 255, 0));
    case 'S':
        return ScreenValueOf(RGB(192, 192, 192));
    case 'a':
        return RawA();
    case 'b':
        return RawB();
    case '.':
        return Untouched();
    default:
        ADD_FAILURE() << "no screen pixel is written '" << c << "'";
        return CLR_INVALID;
    }
}

DWORD MonoValueOfLetter(char c) {
    if (c != '0' && c != '1')
        ADD_FAILURE() << "no monochrome pixel is written '" << c << "'";
    return c == '1' ? 1u : 0u;
}

std::string Picture(const std::vector<DWORD>& pixels, int nWidth) {
    std::ostringstream os;
    for (size_t i = 0; i < pixels.size(); ++i)
        os << (i % static_cast<size_t>(nWidth) == 0 ? "\n  " : " ") << Hex(pixels[i]);
    return os.str();
}

} // namespace

std::vector<DWORD> PixelsOf(const std::string& text, PixelFormat format) {
    std::vector<DWORD> pixels;
    for (char c : text) {
        if (c == ' ' || c == '|')
            continue;
        pixels.push_back(format == PixelFormat::Mono ? MonoValueOfLetter(c)
                                                     : ScreenValueOfLetter(c));
    }
    return pixels;
}

testing::AssertionResult SamePixels(const std::vector<DWORD>& expected,
                                    const std::vector<DWORD>& actual, int nWidth) {
    if (expected == actual)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    if (expected.size() != actual.size())
        return failure << actual.size() << " pixels, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            failure << "(" << i % static_cast<size_t>(nWidth) << ", "
                    << i / static_cast<size_t>(nWidth) << ") is " << Hex(actual[i]) << ", expected "
                    << Hex(expected[i]) << "\n";
    return failure << "got:" << Picture(actual, nWidth)
                   << "\nexpected:" << Picture(expected, nWidth);
}

} // namespace conformance
