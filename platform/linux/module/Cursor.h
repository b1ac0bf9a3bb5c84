// A cursor as the native build keeps it: its size, its hot spot and which of its pixels
// show on the screen (the others leave the screen as it is). What HCURSOR points to.
#pragma once

#include "Win32Types.h"

#include <vector>

namespace win {

class Cursor {
public:
    // shows holds a row after another from the top, width values each.
    Cursor(int nWidth, int nHeight, POINT hotSpot, std::vector<bool> shows);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    POINT HotSpot() const { return m_hotSpot; }
    // False outside the cursor.
    bool Shows(int x, int y) const;

    // A monochrome cursor keeps its two masks as stored: the AND bits, then the XOR bits,
    // a row after another from the top.
    void SetMonochromeMasks(std::vector<bool> andBits, std::vector<bool> xorBits);
    bool IsMonochrome() const { return !m_and.empty(); }
    bool AndBit(int x, int y) const { return Bit(m_and, x, y); }
    bool XorBit(int x, int y) const { return Bit(m_xor, x, y); }

private:
    bool Bit(const std::vector<bool>& bits, int x, int y) const;

    int m_nWidth;
    int m_nHeight;
    POINT m_hotSpot;
    std::vector<bool> m_shows;
    std::vector<bool> m_and;
    std::vector<bool> m_xor;
};

} // namespace win
