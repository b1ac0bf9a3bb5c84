// Logical palettes for the tests, and the search for a colour among palette entries.
#pragma once

#include "Palette.h"

#include <vector>

namespace conformance {

// A logical palette (version 0x300) of the entries given.
class LogicalPalette {
public:
    explicit LogicalPalette(const std::vector<PALETTEENTRY>& entries);

    bool Created() const { return m_bCreated; }
    CPalette& Get() { return m_palette; }
    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }

private:
    std::vector<PALETTEENTRY> m_entries;
    CPalette m_palette;
    bool m_bCreated = false;
};

// The entries of a palette like the saver window's: the static colours at both ends
// with flags 0, colours of the art between them (10-245), PC_NOCOLLAPSE, all of them
// new to the system palette and different for each seed.
std::vector<PALETTEENTRY> SaverLikeEntries(int seed);

// A palette of SaverLikeEntries(seed).
class PaletteOf256 : public LogicalPalette {
public:
    explicit PaletteOf256(int seed) : LogicalPalette(SaverLikeEntries(seed)) {}
};

// How many of the entries (of the system palette, or of a logical one) hold the colour.
int EntriesHolding(const std::vector<PALETTEENTRY>& entries, COLORREF colour);
// The first of the entries that holds the colour, or -1.
int FirstEntryHolding(const std::vector<PALETTEENTRY>& entries, COLORREF colour);

} // namespace conformance
