// The system palette of an 8-bit display: the 20 static colours at 0-9 and 246-255 and
// 236 entries that realised logical palettes fill.
//
// Realising follows the documented palette manager: each logical entry maps to a used
// system entry of exactly its colour; failing that, or always for PC_NOCOLLAPSE and
// PC_RESERVED, its colour goes into the first unused entry; with none left it maps to
// the nearest used one. PC_EXPLICIT entries name their system index. A foreground
// realisation first marks every non-static entry unused; a background one keeps what
// is there and takes only unused entries.
#pragma once

#include "Win32Gdi.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gdi {

class Palette;

const int kSystemPaletteSize = 256;
const int kStaticColours = 20;

class SystemPalette {
public:
    SystemPalette();

    const PALETTEENTRY& Entry(int nIndex) const {
        return m_entries[static_cast<std::size_t>(nIndex)];
    }
    COLORREF Colour(int nIndex) const;

    // Maps the palette and records its mapping in it: the number of its entries whose
    // colour went into the system palette anew or that map elsewhere than before (0 when
    // the same palette is realised again). A realisation gives what the last one of the
    // palette gave when nothing changed the system palette since (two palettes realised
    // in turn that change nothing): it is then not made again.
    UINT Realize(Palette& palette, bool bForeground);

    // The nearest used entry, and the nearest static colour, to a colour.
    BYTE Nearest(COLORREF colour) const;
    BYTE NearestStatic(COLORREF colour) const;

    static bool IsStatic(int nIndex) { return nIndex < 10 || nIndex >= 246; }

private:
    int FindExact(COLORREF colour) const;
    int FirstUnused() const;
    BYTE MapEntry(const PALETTEENTRY& entry, int nPrevious, UINT* pChanged);

    UINT Map(Palette& palette, bool bForeground);

    std::array<PALETTEENTRY, kSystemPaletteSize> m_entries;
    std::array<bool, kSystemPaletteSize> m_used;
    // Names the entries and their use as they are, among all system palettes' states.
    std::uint64_t m_nState;
};

// The static colours in system order: 0-9, then 246-255.
COLORREF StaticColour(int i);

} // namespace gdi
