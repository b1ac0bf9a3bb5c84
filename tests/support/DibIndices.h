// The pixel indices of a packed 8-bit DIB (uncompressed or RLE8, bottom-up), top
// row first, decoded here rather than by the system or the code under test.
#pragma once

#include "Object.h"

#include <vector>

namespace testsupport {

// Empty when the data does not decode.
std::vector<BYTE> DecodeIndices(const BYTE* pDIB, size_t nSize);

} // namespace testsupport
