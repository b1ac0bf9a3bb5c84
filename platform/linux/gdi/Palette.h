// A logical palette, and where its entries went in the system palette when it was last
// realised.
#pragma once

#include "gdi/Object.h"

#include <cstdint>
#include <vector>

namespace gdi {

class SystemPalette;

class Palette : public Object {
public:
    explicit Palette(std::vector<PALETTEENTRY> entries);

    static bool IsOfType(int nType) { return nType == OBJ_PAL; }

    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }
    UINT Size() const { return static_cast<UINT>(m_entries.size()); }

    // The entry nearest to a colour (the first of equals); the high byte is not looked at.
    UINT Nearest(COLORREF colour) const;

    // The system palette index of an entry: where the last realisation mapped it, or
    // for a palette never realised the system entry nearest to its colour.
    BYTE SystemIndex(UINT nEntry, const SystemPalette& system) const;
    const std::vector<BYTE>& Mapping() const { return m_mapping; }
    void SetMapping(std::vector<BYTE> mapping) { m_mapping = std::move(mapping); }

    // The system palette's state that the palette's last realisation left (SystemPalette.h).
    void NoteRealized(std::uint64_t nState, bool bForeground) {
        m_nRealizedState = nState;
        m_bRealizedForeground = bForeground;
    }
    bool WasRealizedIn(std::uint64_t nState, bool bForeground) const {
        return m_nRealizedState == nState && m_bRealizedForeground == bForeground;
    }

private:
    std::vector<PALETTEENTRY> m_entries;
    std::vector<BYTE> m_mapping;
    std::uint64_t m_nRealizedState = 0; // none: states are numbered from 1
    bool m_bRealizedForeground = false;
};

// The stock palette: the 20 static colours.
Palette* DefaultPalette();

COLORREF ColourOf(const PALETTEENTRY& entry);
// The squared distance of two colours in red, green and blue.
int Distance(COLORREF a, COLORREF b);

} // namespace gdi
