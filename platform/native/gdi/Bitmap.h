// A device-dependent bitmap: its pixels in one of the device formats, and the one
// memory context it is selected into. The pixels are its own (PixelMemory.h), or memory
// that another part of the program made for it and shares, a display server's image.
#pragma once

#include "Object.h"
#include "PixelFormat.h"

#include <cstddef>
#include <memory>

namespace gdi {

class DeviceContext;

class Bitmap : public Object {
public:
    // nWidth and nHeight at least 1; throws std::bad_alloc when the pixels do not fit.
    Bitmap(int nWidth, int nHeight, int nBits);
    // Over pixels made elsewhere: at least RowBytes(nWidth, nBits) x nHeight bytes, rows
    // from the top, kept while the bitmap lives.
    Bitmap(int nWidth, int nHeight, int nBits, std::shared_ptr<BYTE> pPixels);

    static bool IsOfType(int nType) { return nType == OBJ_BITMAP; }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Bits() const { return m_nBits; }
    int RowBytes() const { return m_nRowBytes; }
    RECT Extent() const { return RECT{0, 0, m_nWidth, m_nHeight}; }

    BYTE* Row(int y) { return m_pPixels.get() + static_cast<size_t>(y) * RowSize(); }
    const BYTE* Row(int y) const { return m_pPixels.get() + static_cast<size_t>(y) * RowSize(); }
    // All the rows, RowBytes() each.
    BYTE* Data() { return m_pPixels.get(); }
    const BYTE* Data() const { return m_pPixels.get(); }
    std::size_t ByteCount() const { return RowSize() * static_cast<size_t>(m_nHeight); }
    DWORD Pixel(int x, int y) const { return ReadPixel(Row(y), x, m_nBits); }
    void SetPixel(int x, int y, DWORD value) { WritePixel(Row(y), x, m_nBits, value); }

    // The memory context the bitmap is selected into; null when none (stock bitmaps: always).
    DeviceContext* SelectedInto() const { return m_pDC; }
    void SetSelectedInto(DeviceContext* pDC) { m_pDC = pDC; }

private:
    size_t RowSize() const { return static_cast<size_t>(m_nRowBytes); }

    int m_nWidth;
    int m_nHeight;
    int m_nBits;
    int m_nRowBytes;
    std::shared_ptr<BYTE> m_pPixels;
    DeviceContext* m_pDC = nullptr;
};

// The 1 x 1 monochrome bitmap a new memory context holds.
Bitmap* DefaultBitmap();

} // namespace gdi
