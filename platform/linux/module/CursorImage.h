// A cursor from the data of an RT_CURSOR resource: the hot spot (two WORDs), then a
// bottom-up DIB twice the cursor's height, the XOR image above the one-bit AND mask.
#pragma once

#include "module/Cursor.h"

#include <memory>

namespace resources {

// A pixel shows unless its AND bit is 1 and its XOR colour black (the screen unchanged);
// an AND bit of 1 over another colour inverts the screen there, which shows. Uncompressed
// images of 1, 4 and 8 bits only; anything else, or data too short, gives null. A
// one-bit image keeps its masks as well.
std::unique_ptr<win::Cursor> DecodeCursorImage(const BYTE* pData, DWORD nSize);

} // namespace resources
