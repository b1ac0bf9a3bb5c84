// The device pixel formats: 1 bit (monochrome, most significant bit first, 1 white),
// 8 bits (a system palette index) and 32 bits (0x00RRGGBB, blue in the first byte).
// Rows run from the top, each padded to whole 16-bit words as GetBitmapBits gives them.
#pragma once

#include "Win32Types.h"

#include <cstdint>

namespace gdi {

inline bool IsSupportedDepth(int nBits) {
    return nBits == 1 || nBits == 8 || nBits == 32;
}

inline std::int64_t RowBytes(std::int64_t nWidth, int nBits) {
    return (nWidth * nBits + 15) / 16 * 2;
}

// The bits of a pixel that carry colour: white, and the all-ones pattern of the raster operations.
inline DWORD ColourBits(int nBits) {
    return nBits == 1 ? 0x1u : nBits == 8 ? 0xFFu : 0x00FFFFFFu;
}

inline DWORD ReadPixel(const BYTE* pRow, int x, int nBits) {
    switch (nBits) {
    case 1:
        return (pRow[x / 8] >> (7 - x % 8)) & 1u;
    case 8:
        return pRow[x];
    default: {
        const BYTE* p = pRow + 4 * x;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    }
    }
}

inline void WritePixel(BYTE* pRow, int x, int nBits, DWORD value) {
    switch (nBits) {
    case 1: {
        const BYTE bit = static_cast<BYTE>(0x80u >> (x % 8));
        pRow[x / 8] = static_cast<BYTE>((value & 1u) != 0 ? pRow[x / 8] | bit : pRow[x / 8] & ~bit);
        break;
    }
    case 8:
        pRow[x] = static_cast<BYTE>(value);
        break;
    default: {
        BYTE* p = pRow + 4 * x;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
        p[3] = 0;
    }
    }
}

// Rows of n pixels from x on, as values (pixel formats are little-endian in memory, as
// the processors this builds for are).
void ReadPixels(const BYTE* pRow, int x, int n, int nBits, DWORD* pOut);
void WritePixels(BYTE* pRow, int x, int n, int nBits, const DWORD* pIn);
// Monochrome rows as two values: the one for 1 bits and the one for 0 bits; whole bytes
// go eight pixels at a time through a table.
class BitExpander {
public:
    BitExpander(DWORD one, DWORD zero);
    void Expand(const BYTE* pRow, int x, int n, DWORD* pOut) const;

private:
    DWORD m_values[2];
    DWORD m_bytes[256][8];
};

} // namespace gdi
