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

private:
    int m_nWidth;
    int m_nHeight;
    POINT m_hotSpot;
    std::vector<bool> m_shows;
};

} // namespace win
