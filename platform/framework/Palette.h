#pragma once

#include "GdiObject.h"

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* pLogPalette);
    UINT GetPaletteEntries(UINT nStart, UINT nCount, PALETTEENTRY* pEntries) const;
    HPALETTE GetSafeHandle() const { return static_cast<HPALETTE>(m_hObject); }
};
