// The ternary raster operations: bits 16-23 of a raster code give the result for each
// combination of pattern (P, 0xF0), source (S, 0xCC) and destination (D, 0xAA) bits.
// The usual ones have their own expressions; any other is evaluated from the table.
#pragma once

#include "Win32Types.h"

#include <cstddef>
#include <cstring>

namespace gdi {

inline BYTE RopTable(DWORD dwRop) {
    return static_cast<BYTE>(dwRop >> 16);
}

inline bool UsesSource(DWORD dwRop) {
    return (((dwRop >> 2) ^ dwRop) & 0x330000) != 0;
}

inline bool UsesDestination(DWORD dwRop) {
    return (((dwRop >> 1) ^ dwRop) & 0x550000) != 0;
}

inline bool UsesPattern(DWORD dwRop) {
    return (((dwRop >> 4) ^ dwRop) & 0x0F0000) != 0;
}

// The result of the table for every bit of p, s and d (DWORDs, or words of several
// pixels): the union of its minterms.
template <class TBits> TBits EvaluateRop(BYTE table, TBits p, TBits s, TBits d) {
    TBits result = 0;
    for (int i = 0; i < 8; ++i) {
        if ((table >> i & 1) == 0)
            continue;
        TBits term = (i & 4) != 0 ? p : ~p;
        term &= (i & 2) != 0 ? s : ~s;
        term &= (i & 1) != 0 ? d : ~d;
        result |= term;
    }
    return result;
}

// Pixels of TPixel (BYTE or DWORD) in a row's memory, combined in place with source
// values of TSource (DWORD, or BYTE when both are 8-bit pixels).
template <class TPixel, class TSource, class TOp>
void CombineInto(BYTE* pRow, const TSource* pSrc, int n, DWORD mask, TOp op) {
    const size_t nCount = static_cast<size_t>(n);
    for (size_t i = 0; i < nCount; ++i) {
        TPixel d;
        std::memcpy(&d, pRow + i * sizeof d, sizeof d);
        const TPixel result = static_cast<TPixel>(op(pSrc[i], d) & mask);
        std::memcpy(pRow + i * sizeof d, &result, sizeof d);
    }
}

// pRow[i] = rop(p, pSrc[i], pRow[i]) & mask for n pixels of TPixel; pSrc holds zeros when
// the operation does not use the source.
template <class TPixel, class TSource = DWORD>
void CombineRow(BYTE table, DWORD p, const TSource* pSrc, BYTE* pRow, int n, DWORD mask) {
    switch (table) {
    case 0xCC: // SRCCOPY
        CombineInto<TPixel, TSource>(pRow, pSrc, n, mask, [](DWORD s, DWORD) { return s; });
        break;
    case 0x88: // SRCAND
        CombineInto<TPixel, TSource>(pRow, pSrc, n, mask, [](DWORD s, DWORD d) { return s & d; });
        break;
    case 0x44: // SRCERASE
        CombineInto<TPixel, TSource>(pRow, pSrc, n, mask, [](DWORD s, DWORD d) { return s & ~d; });
        break;
    default:
        CombineInto<TPixel, TSource>(pRow, pSrc, n, mask,
                                     [=](DWORD s, DWORD d) { return EvaluateRop(table, p, s, d); });
    }
}

} // namespace gdi
