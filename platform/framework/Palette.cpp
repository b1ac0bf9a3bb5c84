#include "Palette.h"

BOOL CPalette::CreatePalette(const LOGPALETTE* pLogPalette) {
    return Attach(::CreatePalette(pLogPalette));
}

UINT CPalette::GetPaletteEntries(UINT nStart, UINT nCount, PALETTEENTRY* pEntries) const {
    return ::GetPaletteEntries(GetSafeHandle(), nStart, nCount, pEntries);
}
