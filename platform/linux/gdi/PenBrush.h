// Pens outline shapes, brushes fill them and give the pattern of the raster operations.
#pragma once

#include "gdi/Object.h"

namespace gdi {

class Pen : public Object {
public:
    Pen(int nStyle, int nWidth, COLORREF colour)
        : Object(OBJ_PEN), m_nStyle(nStyle), m_nWidth(nWidth < 1 ? 1 : nWidth), m_colour(colour) {}

    static bool IsOfType(int nType) { return nType == OBJ_PEN; }

    int Style() const { return m_nStyle; }
    int Width() const { return m_nWidth; }
    COLORREF Colour() const { return m_colour; }

private:
    int m_nStyle;
    int m_nWidth;
    COLORREF m_colour;
};

class Brush : public Object {
public:
    // A hollow brush paints nothing.
    explicit Brush(COLORREF colour, bool bHollow = false)
        : Object(OBJ_BRUSH), m_colour(colour), m_bHollow(bHollow) {}

    static bool IsOfType(int nType) { return nType == OBJ_BRUSH; }

    COLORREF Colour() const { return m_colour; }
    bool IsHollow() const { return m_bHollow; }

private:
    COLORREF m_colour;
    bool m_bHollow;
};

// The handle of the stock object of an index (WHITE_BRUSH, ..., DEFAULT_PALETTE), or null.
HGDIOBJ StockObject(int nIndex);

} // namespace gdi
