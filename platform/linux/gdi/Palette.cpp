#include "gdi/Palette.h"
#include "gdi/DeviceContext.h"
#include "gdi/Screen.h"
#include "gdi/SystemPalette.h"

#include <algorithm>
#include <cstring>

namespace gdi {

COLORREF ColourOf(const PALETTEENTRY& entry) {
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

int Distance(COLORREF a, COLORREF b) {
    int dr = GetRValue(a) - GetRValue(b);
    int dg = GetGValue(a) - GetGValue(b);
    int db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

Palette::Palette(std::vector<PALETTEENTRY> entries)
    : Object(OBJ_PAL), m_entries(std::move(entries)) {}

UINT Palette::Nearest(COLORREF colour) const {
    UINT nBest = 0;
    for (UINT i = 1; i < Size(); ++i)
        if (Distance(ColourOf(m_entries[i]), colour) < Distance(ColourOf(m_entries[nBest]), colour))
            nBest = i;
    return nBest;
}

BYTE Palette::SystemIndex(UINT nEntry, const SystemPalette& system) const {
    if (nEntry < m_mapping.size())
        return m_mapping[nEntry];
    return system.Nearest(ColourOf(m_entries[nEntry]));
}

Palette* DefaultPalette() {
    static Palette* pDefault = [] {
        std::vector<PALETTEENTRY> entries;
        std::vector<BYTE> mapping;
        for (int i = 0; i < kStaticColours; ++i) {
            COLORREF colour = StaticColour(i);
            entries.push_back(
                PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0});
            mapping.push_back(static_cast<BYTE>(i < 10 ? i : i + 236));
        }
        Palette* pPalette = Adopt(std::make_unique<Palette>(std::move(entries)));
        pPalette->SetMapping(std::move(mapping));
        pPalette->MakeStock();
        return pPalette;
    }();
    return pDefault;
}

} // namespace gdi

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* pLogPalette) {
    if (pLogPalette == nullptr || pLogPalette->palVersion != 0x300 ||
        pLogPalette->palNumEntries == 0)
        return nullptr;
    const PALETTEENTRY* pFirst = pLogPalette->palPalEntry;
    return Adopt(std::make_unique<Palette>(
        std::vector<PALETTEENTRY>(pFirst, pFirst + pLogPalette->palNumEntries)));
}

UINT GetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nCount, PALETTEENTRY* pEntries) {
    Palette* pPalette = Find<Palette>(hPalette);
    if (pPalette == nullptr)
        return 0;
    if (pEntries == nullptr)
        return pPalette->Size();
    if (nStart >= pPalette->Size())
        return 0;
    UINT nCopied = std::min(nCount, pPalette->Size() - nStart);
    std::memcpy(pEntries, pPalette->Entries().data() + nStart, nCopied * sizeof(PALETTEENTRY));
    return nCopied;
}

UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF colour) {
    Palette* pPalette = Find<Palette>(hPalette);
    return pPalette != nullptr ? pPalette->Nearest(colour & 0x00FFFFFF) : CLR_INVALID;
}

HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL bForceBackground) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    Palette* pPalette = Find<Palette>(hPalette);
    if (pDC == nullptr || pPalette == nullptr)
        return nullptr;
    return pDC->SelectPalette(*pPalette, bForceBackground != FALSE);
}

namespace {

// A window's context realises in the foreground when its window belongs to the
// foreground window, and the background flag is not set. A memory context (which
// ignores the flag, as the documentation says) and the screen's have no window: they
// realise as the foreground application does while no window holds the foreground, and
// in the background beside the window that does, so that a repaint answering another
// window's palette does not take the system palette from it.
bool RealizesInForeground(const DeviceContext& dc) {
    if (dc.Window() != nullptr)
        return !dc.ForcesBackground() && dc.Window()->InForeground();
    if (!dc.IsMemory() && dc.ForcesBackground())
        return false;
    return !AnyWindowInForeground();
}

} // namespace

UINT RealizePalette(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return GDI_ERROR;
    Screen& screen = TheScreen();
    if (!screen.HasPalette())
        return 0;
    bool bForeground = RealizesInForeground(*pDC);
    UINT nMapped = screen.Palette().Realize(pDC->SelectedPalette(), bForeground);
    if (nMapped > 0)
        NotifyPaletteChange(pDC->Window() != nullptr && bForeground ? pDC->Window()->Owner()
                                                                    : nullptr);
    return nMapped;
}

UINT GetSystemPaletteEntries(HDC hDC, UINT nStart, UINT nCount, PALETTEENTRY* pEntries) {
    if (Find<DeviceContext>(hDC) == nullptr)
        return 0;
    Screen& screen = TheScreen();
    if (!screen.HasPalette())
        return 0;
    if (pEntries == nullptr)
        return kSystemPaletteSize;
    if (nStart >= static_cast<UINT>(kSystemPaletteSize))
        return 0;
    UINT nCopied = std::min(nCount, static_cast<UINT>(kSystemPaletteSize) - nStart);
    for (UINT i = 0; i < nCopied; ++i)
        pEntries[i] = screen.Palette().Entry(static_cast<int>(nStart + i));
    return nCopied;
}
