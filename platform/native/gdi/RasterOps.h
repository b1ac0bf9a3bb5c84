// The ternary raster operations: bits 16-23 of a raster code give the result for each
// combination of pattern (P, 0xF0), source (S, 0xCC) and destination (D, 0xAA) bits.
// The usual ones have their own expressions; any other is evaluated from the table.
#pragma once

#include "Win32Types.h"

namespace gdi {

inline BYTE RopTable(DWORD dwRop) {
    return static_cast<BYTE>(dwRop >> 16);
}

inline bool UsesSource(DWORD dwRop) {
    return (((dwRop >> 2) ^ dwRop) & 0x330000) != 0;
}

inline bool UsesPattern(DWORD dwRop) {
    return (((dwRop >> 4) ^ dwRop) & 0x0F0000) != 0;
}

// The result of the table for every bit of p, s and d: the union of its minterms.
inline DWORD EvaluateRop(BYTE table, DWORD p, DWORD s, DWORD d) {
    DWORD result = 0;
    for (int i = 0; i < 8; ++i) {
        if ((table >> i & 1) == 0)
            continue;
        DWORD term = (i & 4) != 0 ? p : ~p;
        term &= (i & 2) != 0 ? s : ~s;
        term &= (i & 1) != 0 ? d : ~d;
        result |= term;
    }
    return result;
}

// Combines n pixels: pDst[i] = rop(p, pSrc[i], pDst[i]) & mask. pSrc may be null when
// the operation does not use the source.
inline void CombineRow(BYTE table, DWORD p, const DWORD* pSrc, DWORD* pDst, int n, DWORD mask) {
    switch (table) {
    case 0xCC: // SRCCOPY
        for (int i = 0; i < n; ++i)
            pDst[i] = pSrc[i] & mask;
        break;
    case 0x88: // SRCAND
        for (int i = 0; i < n; ++i)
            pDst[i] = pSrc[i] & pDst[i] & mask;
        break;
    case 0x44: // SRCERASE
        for (int i = 0; i < n; ++i)
            pDst[i] = pSrc[i] & ~pDst[i] & mask;
        break;
    case 0x00: // BLACKNESS
        for (int i = 0; i < n; ++i)
            pDst[i] = 0;
        break;
    default:
        for (int i = 0; i < n; ++i)
            pDst[i] = EvaluateRop(table, p, pSrc != nullptr ? pSrc[i] : 0, pDst[i]) & mask;
    }
}

} // namespace gdi
