#include "gdi/PixelFormat.h"

#include <cstring>

namespace gdi {

void ReadPixels(const BYTE* pRow, int x, int n, int nBits, DWORD* pOut) {
    switch (nBits) {
    case 32:
        std::memcpy(pOut, pRow + 4 * static_cast<size_t>(x), 4 * static_cast<size_t>(n));
        break;
    case 8:
        for (int i = 0; i < n; ++i)
            pOut[i] = pRow[x + i];
        break;
    default:
        for (int i = 0; i < n; ++i)
            pOut[i] = ReadPixel(pRow, x + i, 1);
    }
}

void WritePixels(BYTE* pRow, int x, int n, int nBits, const DWORD* pIn) {
    switch (nBits) {
    case 32:
        std::memcpy(pRow + 4 * static_cast<size_t>(x), pIn, 4 * static_cast<size_t>(n));
        break;
    case 8:
        for (int i = 0; i < n; ++i)
            pRow[x + i] = static_cast<BYTE>(pIn[i]);
        break;
    default:
        for (int i = 0; i < n; ++i)
            WritePixel(pRow, x + i, 1, pIn[i]);
    }
}

BitExpander::BitExpander(DWORD one, DWORD zero) : m_values{zero, one} {
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned b = 0; b < 8; ++b)
            m_bytes[byte][b] = m_values[byte >> (7 - b) & 1u];
}

void BitExpander::Expand(const BYTE* pRow, int x, int n, DWORD* pOut) const {
    int i = 0;
    for (; i < n && (x + i) % 8 != 0; ++i)
        pOut[i] = m_values[pRow[(x + i) / 8] >> (7 - (x + i) % 8) & 1u];
    for (; i + 8 <= n; i += 8)
        std::memcpy(pOut + i, m_bytes[pRow[(x + i) / 8]], sizeof m_bytes[0]);
    for (; i < n; ++i)
        pOut[i] = m_values[pRow[(x + i) / 8] >> (7 - (x + i) % 8) & 1u];
}

} // namespace gdi
