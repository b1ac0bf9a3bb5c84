// The pixels of a device bitmap as raw device values, read and written with
// GetBitmapBits and SetBitmapBits, row by row from the top: a bit (0 or 1) at 1 bit
// per pixel, a palette index at 8, the whole 32-bit value (0x00RRGGBB) at 32.
#pragma once

#include "Object.h"

#include <vector>

namespace testsupport {

// What GetObjectA tells of a bitmap.
struct BitmapFormat {
    int nWidth;
    int nHeight;
    int nBitsPerPixel;
    int nRowBytes;
    int nPlanes;
};

BitmapFormat FormatOf(HBITMAP hBitmap);
std::vector<DWORD> ReadPixels(HBITMAP hBitmap);
// pixels: one value for each pixel of the bitmap.
void WritePixels(HBITMAP hBitmap, const std::vector<DWORD>& pixels);

} // namespace testsupport
