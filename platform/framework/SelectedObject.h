// Scoped selections into a device context: the object goes in on construction
// and the one it replaced goes back on destruction, or earlier through Restore()
// where another selection has to be undone after it. Selecting a null object
// selects nothing, and then nothing is put back.
#pragma once

#include "DC.h"

// One of the system's stock objects, by index (NULL_BRUSH, ...).
struct StockObject {
    int nIndex;
};

class CSelectedObject {
public:
    // pObject: a CBitmap*, a CPen* or a handle.
    template <class TObject>
    CSelectedObject(CDC& dc, TObject pObject) : m_dc(dc), m_hOld(dc.SelectObject(pObject)) {}
    CSelectedObject(CDC& dc, StockObject stock)
        : m_dc(dc), m_hOld(dc.SelectStockObject(stock.nIndex)) {}
    ~CSelectedObject() { Restore(); }
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

    // Selects the replaced object back now; the destructor then does nothing.
    void Restore() {
        if (m_hOld != nullptr)
            m_dc.SelectObject(m_hOld);
        m_hOld = nullptr;
    }

private:
    CDC& m_dc;
    HGDIOBJ m_hOld;
};

// A palette selected as a foreground or background palette, as the caller says;
// the replaced palette goes back the same way, without being realised again.
class CSelectedPalette {
public:
    CSelectedPalette(CDC& dc, CPalette* pPalette, BOOL bForceBackground)
        : m_dc(dc), m_bGiven(pPalette != nullptr), m_bForceBackground(bForceBackground),
          m_hOld(dc.SelectPalette(pPalette, bForceBackground)) {}
    ~CSelectedPalette() { Restore(); }
    CSelectedPalette(const CSelectedPalette&) = delete;
    CSelectedPalette& operator=(const CSelectedPalette&) = delete;

    // Realises the palette when one was given: the number of entries mapped anew.
    UINT Realize() { return m_bGiven ? m_dc.RealizePalette() : 0; }
    // Selects the replaced palette back now; the destructor then does nothing.
    void Restore() {
        if (m_hOld != nullptr)
            m_dc.SelectPalette(m_hOld, m_bForceBackground);
        m_hOld = nullptr;
    }

private:
    CDC& m_dc;
    bool m_bGiven;
    BOOL m_bForceBackground;
    HPALETTE m_hOld;
};
