#include "module/Cursor.h"

#include <utility>

namespace win {

Cursor::Cursor(int nWidth, int nHeight, POINT hotSpot, std::vector<bool> shows)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_hotSpot(hotSpot), m_shows(std::move(shows)) {
    m_shows.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
}

bool Cursor::Shows(int x, int y) const {
    return Bit(m_shows, x, y);
}

void Cursor::SetMonochromeMasks(std::vector<bool> andBits, std::vector<bool> xorBits) {
    const size_t nPixels = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    m_and = std::move(andBits);
    m_xor = std::move(xorBits);
    m_and.resize(nPixels);
    m_xor.resize(nPixels);
}

bool Cursor::Bit(const std::vector<bool>& bits, int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || bits.empty())
        return false;
    return bits[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
}

} // namespace win
