#include "gdi/Colour.h"
#include "gdi/DeviceContext.h"
#include "gdi/Screen.h"

namespace gdi {

namespace {

const DWORD kPaletteIndexFlag = 0x01000000;
const DWORD kPaletteRgbFlag = 0x02000000;

DWORD RgbPixel(COLORREF colour) {
    return DWORD(GetRValue(colour)) << 16 | DWORD(GetGValue(colour)) << 8 | GetBValue(colour);
}

DWORD MonoPixel(COLORREF colour) {
    return Distance(colour, RGB(255, 255, 255)) < Distance(colour, RGB(0, 0, 0)) ? 1u : 0u;
}

// The logical palette entry a palette-relative colour names.
UINT EntryOf(COLORREF colour, const Palette& palette) {
    if ((colour & 0xFF000000) == kPaletteIndexFlag) {
        UINT nIndex = colour & 0xFFFF;
        return nIndex < palette.Size() ? nIndex : 0;
    }
    return palette.Nearest(colour & 0x00FFFFFF);
}

bool IsPaletteRelative(COLORREF colour) {
    DWORD flags = colour & 0xFF000000;
    return flags == kPaletteIndexFlag || flags == kPaletteRgbFlag;
}

} // namespace

DWORD DevicePixel(COLORREF colour, int nBits, const Palette& palette) {
    const bool bIndex = (colour & 0xFF000000) == kPaletteIndexFlag;
    if (nBits == 8) {
        const SystemPalette& system = TheScreen().Palette();
        if (IsPaletteRelative(colour))
            return palette.SystemIndex(EntryOf(colour, palette), system);
        return system.NearestStatic(colour & 0x00FFFFFF);
    }
    COLORREF rgb =
        bIndex ? ColourOf(palette.Entries()[EntryOf(colour, palette)]) : colour & 0x00FFFFFF;
    return nBits == 1 ? MonoPixel(rgb) : RgbPixel(rgb);
}

DWORD DevicePixel(COLORREF colour, int nBits, const DeviceContext& dc) {
    return DevicePixel(colour, nBits, dc.SelectedPalette());
}

COLORREF ColourOfPixel(DWORD pixel, int nBits) {
    switch (nBits) {
    case 1:
        return pixel != 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    case 8:
        return TheScreen().Palette().Colour(static_cast<int>(pixel & 0xFF));
    default:
        return RGB(pixel >> 16, pixel >> 8, pixel);
    }
}

} // namespace gdi
