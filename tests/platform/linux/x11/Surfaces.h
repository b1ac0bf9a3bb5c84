// Patterned surfaces for the presenter's tests and what the window must show of them.
#pragma once

#include "gdi/Bitmap.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace xtest {

// A value at every pixel that differs from its neighbours and is never 0 (the
// background the test windows start with): an index at 8 bits, 0x00RRGGBB at 32.
DWORD PatternValue(int x, int y, int nBits, int nSeed);
std::unique_ptr<gdi::Bitmap> PatternSurface(int nWidth, int nHeight, int nBits, int nSeed);

// What a window of nWidth x nHeight must hold after its pixels `before` had the
// rectangle (already clipped) of the surface put into them; extra is the bits the
// visual sets beside the colour (the alpha of depth 32).
std::vector<unsigned long> AfterPut(std::vector<unsigned long> before, int nWidth,
                                    const gdi::Bitmap& surface, const RECT& clipped,
                                    unsigned long extra);

// An empty string when equal, else how many pixels differ and where the first do.
std::string PixelDifferences(const std::vector<unsigned long>& actual,
                             const std::vector<unsigned long>& expected, int nWidth);

} // namespace xtest
