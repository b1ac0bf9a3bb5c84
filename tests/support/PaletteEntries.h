// The entries of a logical palette and of the system palette, read with the
// system's own calls, compared and printed whole (colour and flags).
#pragma once

#include "Object.h"

#include <string>
#include <vector>

namespace testsupport {

// All 256 entries of a palette of 256 (a failure when it has fewer).
std::vector<PALETTEENTRY> EntriesOf(HPALETTE hPalette);
// The 256 system palette entries, read into a zeroed table; *pCount gets how many the
// system gave (none on a display without a palette).
std::vector<PALETTEENTRY> SystemPaletteEntries(UINT* pCount = nullptr);

bool SameEntry(const PALETTEENTRY& a, const PALETTEENTRY& b);
// "(red, green, blue; flags f)"
std::string Describe(const PALETTEENTRY& entry);

} // namespace testsupport
