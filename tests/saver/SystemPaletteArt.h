// Whether the system palette holds the art's colours: the entries of the saver
// window's palette in 10-245 that it keeps apart (PC_NOCOLLAPSE).
#pragma once

#include "PaletteEntries.h"
#include "SaverTestSupport.h"

#include <vector>

namespace savertest {

// How many of those colours the system palette lacks; the index of the first in
// the window's palette in *pFirst.
inline int ArtColoursMissing(HPALETTE hPalette, int* pFirst = nullptr) {
    std::vector<PALETTEENTRY> own = testsupport::EntriesOf(hPalette);
    std::vector<PALETTEENTRY> system = testsupport::SystemPaletteEntries();
    int nMissing = 0;
    for (size_t i = 10; i < 246; ++i) {
        if (own[i].peFlags != PC_NOCOLLAPSE)
            continue;
        bool bFound = false;
        for (const PALETTEENTRY& e : system)
            bFound = bFound || ColourOf(e) == ColourOf(own[i]);
        if (!bFound && nMissing++ == 0 && pFirst != nullptr)
            *pFirst = static_cast<int>(i);
    }
    return nMissing;
}

} // namespace savertest
