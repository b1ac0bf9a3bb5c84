#include "gdi/SystemPalette.h"
#include "gdi/Palette.h"

#include <algorithm>
#include <vector>

namespace gdi {

namespace {

const COLORREF kStatic[kStaticColours] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

int StaticIndex(int i) {
    return i < 10 ? i : i + 236;
}

// Every state of every system palette has a number of its own.
std::uint64_t NewState() {
    static std::uint64_t s_nLast = 0;
    return ++s_nLast;
}

bool SameEntries(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue &&
           a.peFlags == b.peFlags;
}

PALETTEENTRY EntryOf(COLORREF colour) {
    return PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
}

// The system entries in the order matches are looked for: the static colours first, so
// that a colour the statics hold maps to them, then the free entries.
template <class TVisit> void ForEachInMatchOrder(TVisit visit) {
    for (int i = 0; i < kStaticColours; ++i)
        visit(StaticIndex(i));
    for (int nIndex = 10; nIndex < 246; ++nIndex)
        visit(nIndex);
}

} // namespace

COLORREF StaticColour(int i) {
    return kStatic[i];
}

SystemPalette::SystemPalette() : m_nState(NewState()) {
    m_entries.fill(PALETTEENTRY{0, 0, 0, 0});
    m_used.fill(false);
    for (int i = 0; i < kStaticColours; ++i) {
        m_entries[static_cast<size_t>(StaticIndex(i))] = EntryOf(kStatic[i]);
        m_used[static_cast<size_t>(StaticIndex(i))] = true;
    }
}

COLORREF SystemPalette::Colour(int nIndex) const {
    return ColourOf(Entry(nIndex));
}

int SystemPalette::FindExact(COLORREF colour) const {
    int nFound = -1;
    ForEachInMatchOrder([&](int nIndex) {
        if (nFound < 0 && m_used[static_cast<size_t>(nIndex)] && Colour(nIndex) == colour)
            nFound = nIndex;
    });
    return nFound;
}

int SystemPalette::FirstUnused() const {
    for (int nIndex = 10; nIndex < 246; ++nIndex)
        if (!m_used[static_cast<size_t>(nIndex)])
            return nIndex;
    return -1;
}

BYTE SystemPalette::Nearest(COLORREF colour) const {
    int nBest = 0;
    int nBestDistance = -1;
    ForEachInMatchOrder([&](int nIndex) {
        if (!m_used[static_cast<size_t>(nIndex)])
            return;
        int nDistance = Distance(Colour(nIndex), colour);
        if (nBestDistance < 0 || nDistance < nBestDistance) {
            nBest = nIndex;
            nBestDistance = nDistance;
        }
    });
    return static_cast<BYTE>(nBest);
}

BYTE SystemPalette::NearestStatic(COLORREF colour) const {
    int nBest = 0;
    for (int i = 1; i < kStaticColours; ++i)
        if (Distance(kStatic[i], colour) < Distance(kStatic[nBest], colour))
            nBest = i;
    return static_cast<BYTE>(StaticIndex(nBest));
}

BYTE SystemPalette::MapEntry(const PALETTEENTRY& entry, int nPrevious, UINT* pChanged) {
    if ((entry.peFlags & PC_EXPLICIT) != 0)
        return entry.peRed;
    const COLORREF colour = ColourOf(entry);
    const bool bKeepApart = (entry.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) != 0;
    if (!bKeepApart) {
        int nExact = FindExact(colour);
        if (nExact >= 0)
            return static_cast<BYTE>(nExact);
    } else if (nPrevious >= 0 && !IsStatic(nPrevious) && m_used[static_cast<size_t>(nPrevious)] &&
               Colour(nPrevious) == colour) {
        // Realised again where it already stands.
        return static_cast<BYTE>(nPrevious);
    }
    int nFree = FirstUnused();
    if (nFree < 0)
        return Nearest(colour);
    PALETTEENTRY& target = m_entries[static_cast<size_t>(nFree)];
    if (ColourOf(target) != colour)
        ++*pChanged;
    target = EntryOf(colour);
    m_used[static_cast<size_t>(nFree)] = true;
    return static_cast<BYTE>(nFree);
}

// Realising is idempotent: made again on the state it left, a realisation maps every
// entry where it went and changes nothing. So when the state is still the one the
// palette's last realisation (of the same kind) left, there is nothing to do.
UINT SystemPalette::Realize(Palette& palette, bool bForeground) {
    if (palette.WasRealizedIn(m_nState, bForeground))
        return 0;
    const std::array<PALETTEENTRY, kSystemPaletteSize> entries = m_entries;
    const std::array<bool, kSystemPaletteSize> used = m_used;
    const UINT nChanged = Map(palette, bForeground);
    if (m_used != used ||
        !std::equal(entries.begin(), entries.end(), m_entries.begin(), SameEntries))
        m_nState = NewState();
    palette.NoteRealized(m_nState, bForeground);
    return nChanged;
}

UINT SystemPalette::Map(Palette& palette, bool bForeground) {
    if (bForeground)
        for (int nIndex = 10; nIndex < 246; ++nIndex)
            m_used[static_cast<size_t>(nIndex)] = false;
    const std::vector<BYTE>& previous = palette.Mapping();
    std::vector<BYTE> mapping(palette.Size());
    UINT nChanged = 0;
    for (UINT i = 0; i < palette.Size(); ++i) {
        int nPrevious = i < previous.size() ? previous[i] : -1;
        UINT nWritten = 0;
        mapping[i] = MapEntry(palette.Entries()[i], nPrevious, &nWritten);
        // An entry counts when its colour went in anew or it now maps elsewhere.
        if (nWritten != 0 || (nPrevious >= 0 && mapping[i] != nPrevious))
            ++nChanged;
    }
    palette.SetMapping(std::move(mapping));
    return nChanged;
}

} // namespace gdi
