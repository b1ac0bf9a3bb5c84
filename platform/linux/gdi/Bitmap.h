// A device-dependent bitmap: its pixels in one of the device formats, and the one
// memory context it is selected into. The pixels are its own (PixelMemory.h), or memory
// made elsewhere in the program and shared with it, a display server's image.
//
// A large 32-bit bitmap whose every pixel came from one 8-bit colour table may keep the
// indices and the table's pixels instead, a quarter of the memory; its rows are made,
// in pages kept for them, the first time anything asks for them.
//
// A bitmap of pages of its own whose every pixel has one value keeps only the value
// (pages never written read as zero), as a new one does with the value 0: it reads as
// the value, and the first drawing on a part of it writes the value into every row.
#pragma once

#include "gdi/Object.h"
#include "gdi/PixelFormat.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace gdi {

class DeviceContext;

class Bitmap : public Object {
public:
    // nWidth and nHeight at least 1; throws std::bad_alloc when the pixels do not fit.
    Bitmap(int nWidth, int nHeight, int nBits);
    // Over pixels made elsewhere: at least RowBytes(nWidth, nBits) x nHeight bytes, rows
    // from the top, kept while the bitmap lives.
    Bitmap(int nWidth, int nHeight, int nBits, std::shared_ptr<BYTE> pPixels);
    // Over zeroed pages made elsewhere that are the bitmap's alone, which DiscardPixels
    // gives back (PixelMemory.h): as a bitmap of pages of its own (WindowBitmap.cpp).
    static std::unique_ptr<Bitmap> OverOwnPages(int nWidth, int nHeight, int nBits,
                                                std::shared_ptr<BYTE> pPages);

    static bool IsOfType(int nType) { return nType == OBJ_BITMAP; }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Bits() const { return m_nBits; }
    int RowBytes() const { return m_nRowBytes; }
    RECT Extent() const { return RECT{0, 0, m_nWidth, m_nHeight}; }

    BYTE* Row(int y) { return Data() + static_cast<size_t>(y) * RowSize(); }
    const BYTE* Row(int y) const { return Data() + static_cast<size_t>(y) * RowSize(); }
    // All the rows, RowBytes() each.
    BYTE* Data() { return const_cast<BYTE*>(static_cast<const Bitmap*>(this)->Data()); }
    const BYTE* Data() const {
        if (m_pIndexed != nullptr)
            Unpack();
        else if (m_uniform)
            Spread();
        return m_pPixels.get();
    }
    std::size_t ByteCount() const { return RowSize() * static_cast<size_t>(m_nHeight); }
    DWORD Pixel(int x, int y) const;
    void SetPixel(int x, int y, DWORD value) { WritePixel(Row(y), x, m_nBits, value); }

    typedef std::array<DWORD, 256> PixelTable;
    // Width x Height indices, rows from the top, each naming its pixel in the table.
    // False, and nothing changes, unless the bitmap is of 32 bits and its pixels are
    // pages of its own (PixelMemory.h).
    bool KeepIndexed(std::shared_ptr<BYTE> pIndices, const PixelTable& pixels);
    bool IsIndexed() const { return m_pIndexed != nullptr; }
    // The rows of an indexed bitmap made, and kept from then on, for a source read often.
    void MakeRows() const {
        if (m_pIndexed != nullptr)
            Unpack();
    }
    // Every pixel the value, its rows given back. False, and nothing changes, unless the
    // pixels are pages of the bitmap's own and its rows have no padding bits.
    bool FillWhole(DWORD value);
    bool IsUniform() const { return m_uniform.has_value(); }
    // The value of every pixel, while IsUniform().
    DWORD UniformPixel() const { return *m_uniform; }
    // Whether the rows are in memory as they are: neither indices nor one value.
    bool HasRows() const { return m_pIndexed == nullptr && !m_uniform; }
    // The n pixels of row y from x, within the bitmap, whatever its form.
    void ReadRow(int x, int y, int n, DWORD* pOut) const;
    // The first nBytes (at most ByteCount()) of the rows, whatever the bitmap's form.
    void ReadBytes(std::size_t nBytes, BYTE* pOut) const;

    // The memory context the bitmap is selected into; null when none (stock bitmaps: always).
    DeviceContext* SelectedInto() const { return m_pDC; }
    void SetSelectedInto(DeviceContext* pDC) { m_pDC = pDC; }

private:
    struct Indexed {
        std::shared_ptr<BYTE> pIndices;
        PixelTable pixels;
    };

    size_t RowSize() const { return static_cast<size_t>(m_nRowBytes); }
    const BYTE* IndexRow(int y) const;
    void Unpack() const;
    void Spread() const;
    std::vector<BYTE> UniformRow() const;

    int m_nWidth;
    int m_nHeight;
    int m_nBits;
    int m_nRowBytes;
    bool m_bOwnPixels;
    std::shared_ptr<BYTE> m_pPixels;
    // While set, the pixels are not made yet.
    mutable std::unique_ptr<Indexed> m_pIndexed;
    // While set, every pixel is this value and the rows are zero.
    mutable std::optional<DWORD> m_uniform;
    DeviceContext* m_pDC = nullptr;
};

// The 1 x 1 monochrome bitmap a new memory context holds.
Bitmap* DefaultBitmap();

} // namespace gdi
