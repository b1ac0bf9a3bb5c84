// The RLE8 compression of 8-bit device-independent bitmaps, as documented: pairs of a
// count and an index (a run), or 0 and an escape: 0 ends a row, 1 ends the bitmap, 2 is
// followed by a right and an up offset (a delta), and 3-255 by that many indices,
// padded to a 16-bit boundary (absolute mode). Rows count from the bottom.
#pragma once

#include "Win32Types.h"

#include <cstddef>

namespace gdi {

// What the stream puts, a run at a time, each within the picture (n >= 1,
// 0 <= x, x + n <= width, 0 <= y < height). The stream puts every pixel once at most:
// within a row x only grows, and rows only go up.
class Rle8Sink {
public:
    virtual ~Rle8Sink() = default;
    // n pixels of one index from (x, y) rightwards.
    virtual void PutRun(int x, int y, int n, BYTE index) = 0;
    // n indices from (x, y) rightwards.
    virtual void PutIndices(int x, int y, const BYTE* pIndices, int n) = 0;
};

// Decodes nSize bytes at most; pixels past the end of a row or the picture are dropped.
// Stops at the end of the bitmap, at the end of the data, or on the row past the top.
void DecodeRle8(const BYTE* pData, size_t nSize, int nWidth, int nHeight, Rle8Sink& sink);

} // namespace gdi
