#include "PaletteEntries.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

std::vector<PALETTEENTRY> EntriesOf(HPALETTE hPalette) {
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{0, 0, 0, 0});
    EXPECT_EQ(GetPaletteEntries(hPalette, 0, 256, entries.data()), 256u);
    return entries;
}

std::vector<PALETTEENTRY> SystemPaletteEntries(UINT* pCount) {
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{0, 0, 0, 0});
    HDC hdc = GetDC(nullptr);
    UINT nCount = GetSystemPaletteEntries(hdc, 0, 256, entries.data());
    ReleaseDC(nullptr, hdc);
    if (pCount != nullptr)
        *pCount = nCount;
    return entries;
}

bool SameEntry(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue &&
           a.peFlags == b.peFlags;
}

std::string Describe(const PALETTEENTRY& entry) {
    char text[64];
    std::snprintf(text, sizeof text, "(%u, %u, %u; flags %u)", entry.peRed, entry.peGreen,
                  entry.peBlue, entry.peFlags);
    return text;
}

} // namespace testsupport
