#include "TestPalettes.h"
#include "Colour.h"
#include "StaticColours.h"

namespace conformance {

using testsupport::ColourOf;

LogicalPalette::LogicalPalette(const std::vector<PALETTEENTRY>& entries) : m_entries(entries) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(entries.size());
    PALETTEENTRY* pEntries = pLog->palPalEntry;
    for (size_t i = 0; i < entries.size(); ++i)
        pEntries[i] = entries[i];
    m_bCreated = m_palette.CreatePalette(pLog) != FALSE;
}

std::vector<PALETTEENTRY> SaverLikeEntries(int seed) {
    std::vector<PALETTEENTRY> entries(256);
    for (int i = 0; i < 256; ++i) {
        PALETTEENTRY& e = entries[static_cast<size_t>(i)];
        if (testsupport::IsStaticPaletteIndex(i)) {
            COLORREF c = testsupport::StaticColourAt(i);
            e = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
        } else {
            e = {static_cast<BYTE>(i), static_cast<BYTE>((i * 3 + seed) & 0xFF),
                 static_cast<BYTE>((seed * 7 + 11) & 0xFF), PC_NOCOLLAPSE};
        }
    }
    return entries;
}

int EntriesHolding(const std::vector<PALETTEENTRY>& entries, COLORREF colour) {
    int nCount = 0;
    for (const PALETTEENTRY& entry : entries)
        if (ColourOf(entry) == colour)
            ++nCount;
    return nCount;
}

int FirstEntryHolding(const std::vector<PALETTEENTRY>& entries, COLORREF colour) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (ColourOf(entries[i]) == colour)
            return static_cast<int>(i);
    return -1;
}

} // namespace conformance
