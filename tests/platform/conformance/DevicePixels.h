// Expected pixels of the screen's format or of a monochrome bitmap, written as rows of
// letters so that one table serves every depth: at 8 bits per pixel a static colour is
// its system palette entry, at 32 its 0x00RRGGBB value.
#pragma once

#include "Canvas.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// "Mono" or "Screen", in test names and messages.
std::string NameOf(PixelFormat format);
void PrintTo(PixelFormat format, std::ostream* os);

} // namespace testsupport

namespace conformance {

using testsupport::PixelFormat;

// The device value of a colour in the screen's format: at 32 bits per pixel its
// 0x00RRGGBB, at 8 the system palette entry of a static colour (static colours only).
DWORD ScreenValueOf(COLORREF colour);
// On a palette display a colour new to the system palette gets the entry that holds it
// once a palette with the colour is realised; under Wine it gets what ConvertedPixel
// gives.
extern const testsupport::WineDeviation kOwnColourTable;

// The pixel that SetDIBits gives a colour in a bitmap of the screen's format, through
// a memory context with the default palette.
DWORD ConvertedPixel(COLORREF colour);
// White in the screen's format: every colour bit 1.
DWORD AllOnes();
// The colour bits of every pixel of a canvas: a screen pixel masked with AllOnes().
std::vector<DWORD> ColourBits(const testsupport::Canvas& canvas);
// Two raw device values of no static colour, for the pixel algebra.
DWORD RawA();
DWORD RawB();
// The raw value of the pixels a case must leave alone; no static colour either.
DWORD Untouched();

// One pixel a character. A monochrome row: 0 and 1. A screen row: K black, W white,
// R red, G green, B blue, Y yellow, S silver (static colours), a and b the raw values
// above, '.' the untouched value. Spaces and the '|' between rows are ignored.
std::vector<DWORD> PixelsOf(const std::string& text, PixelFormat format);

// Every pixel that differs, "(x, y) is 0x.., expected 0x..", then both pictures in hex.
testing::AssertionResult SamePixels(const std::vector<DWORD>& expected,
                                    const std::vector<DWORD>& actual, int nWidth);

} // namespace conformance
