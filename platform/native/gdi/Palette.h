// A logical palette, and where its entries went in the system palette when it was last
// realised.
#pragma once

#include "Object.h"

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
    bool IsRealised() const { return !m_mapping.empty(); }
    const std::vector<BYTE>& Mapping() const { return m_mapping; }
    void SetMapping(std::vector<BYTE> mapping) { m_mapping = std::move(mapping); }

private:
    std::vector<PALETTEENTRY> m_entries;
    std::vector<BYTE> m_mapping;
};

// The stock palette: the 20 static colours.
Palette* DefaultPalette();

COLORREF ColourOf(const PALETTEENTRY& entry);
// The squared distance of two colours in red, green and blue.
int Distance(COLORREF a, COLORREF b);

} // namespace gdi
