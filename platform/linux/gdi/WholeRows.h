// Transfers between bitmaps of 8 or 32 bits done on whole rows, eight bytes at a time:
// a source of the destination's format, or a monochrome one whose 1 and 0 bits stand
// for two of its pixels, combined with the destination by any raster operation. The
// pixels come out as the pixel-by-pixel raster path gives them.
#pragma once

#include "gdi/Bitmap.h"

namespace gdi {

struct RowSource {
    const Bitmap& bitmap;
    // For a monochrome source: the pixels its 1 and its 0 bits give.
    DWORD one;
    DWORD zero;
};

// The area (within the target, its source offset by dx, dy within the source) combined
// with the source and the pattern pixel by the operation's table. False, and nothing
// changes, unless the target is of 8 or 32 bits and the source of its format or of 1
// bit, with its rows in memory (HasRows). Source and target may be one bitmap: every
// pixel is read before any is written.
bool CombineWholeRows(const RowSource& source, Bitmap& target, const RECT& area, int dx, int dy,
                      BYTE table, DWORD pattern);

} // namespace gdi
