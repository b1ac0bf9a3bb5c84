// The memory of bitmaps' pixels, zeroed. Large bitmaps take pages of their own from the
// system, so that pages never written take no memory: the screen's picture, which the
// windows of a display server's backend never draw on, costs nothing then.
#pragma once

#include "Win32Types.h"

#include <cstddef>
#include <memory>

namespace gdi {

// nBytes zeroed bytes (at least 1); throws std::bad_alloc when they do not fit.
std::shared_ptr<BYTE> AllocatePixels(std::size_t nBytes);

// The size from which the memory is pages of its own.
const std::size_t kOwnPagesFrom = std::size_t{256} << 10;

// The nBytes from pPixels (from AllocatePixels, as many, or pages of memory shared with
// another process that are the caller's alone) read as zero again; pages of
// their own give their memory back until written again. False for smaller memory,
// which keeps its bytes.
bool DiscardPixels(BYTE* pPixels, std::size_t nBytes);

} // namespace gdi
