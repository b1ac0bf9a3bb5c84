// SetDIBits of 8-bit device-independent bitmaps, uncompressed or RLE8, into a bitmap of
// any of the device formats. Each colour-table entry becomes a device pixel once: on an
// 8-bit screen the index the context's palette gives the colour as it was realised, at
// 32 bits the colour itself, in a monochrome bitmap black or white, whichever is nearer.
// A table entry whose colour the palette's entry of the same index has maps to that entry,
// so a colour the palette holds twice keeps both places.
// Rows count from the bottom unless biHeight is negative (uncompressed only). An RLE8
// stream is read no further than biSizeImage. A 32-bit bitmap whose every pixel the
// DIB sets keeps the indices and the table (Bitmap.h).
#include "gdi/Colour.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/PixelMemory.h"
#include "gdi/Rle8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace gdi {

namespace {

const int kIndices = 256;
typedef std::array<DWORD, kIndices> PixelTable;

// A colour table's entries as device pixels; indices past the table are black.
bool BuildTable(const BITMAPINFO& info, const BITMAPINFOHEADER& header, UINT nColorUse,
                const Palette& palette, int nBits, PixelTable* pTable) {
    const DWORD nColours = header.biClrUsed == 0 ? kIndices : header.biClrUsed;
    if (nColours > static_cast<DWORD>(kIndices) ||
        (nColorUse != DIB_RGB_COLORS && nColorUse != DIB_PAL_COLORS))
        return false;
    const BYTE* pTableBytes = reinterpret_cast<const BYTE*>(&info) + header.biSize;
    pTable->fill(DevicePixel(RGB(0, 0, 0), nBits, palette));
    for (DWORD i = 0; i < nColours; ++i) {
        COLORREF colour = 0;
        if (nColorUse == DIB_RGB_COLORS) {
            RGBQUAD quad;
            std::memcpy(&quad, pTableBytes + i * sizeof quad, sizeof quad);
            colour = PALETTERGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
            if (i < palette.Size() && ColourOf(palette.Entries()[i]) == (colour & 0x00FFFFFF))
                colour = PALETTEINDEX(i);
        } else {
            WORD nIndex = 0;
            std::memcpy(&nIndex, pTableBytes + i * sizeof nIndex, sizeof nIndex);
            colour = PALETTEINDEX(nIndex);
        }
        (*pTable)[i] = DevicePixel(colour, nBits, palette);
    }
    return true;
}

// What a 32-bit pixel keeps of a value (WritePixel's fourth byte is 0).
const DWORD kColourBits = 0x00FFFFFF;

// n pixels of a monochrome row from x set to the value's bit: whole bytes at once.
void FillBits(BYTE* pRow, int x, int n, DWORD value) {
    const int nEnd = x + n;
    for (; x < nEnd && x % 8 != 0; ++x)
        WritePixel(pRow, x, 1, value);
    const int nBytes = (nEnd - x) / 8;
    std::memset(pRow + x / 8, (value & 1u) != 0 ? 0xFF : 0, static_cast<size_t>(nBytes));
    for (x += 8 * nBytes; x < nEnd; ++x)
        WritePixel(pRow, x, 1, value);
}

// Where the DIB's rows go in the bitmap: the rows from nStart on, of nLines.
class RowPlacer {
public:
    RowPlacer(Bitmap& bitmap, const BITMAPINFOHEADER& header, std::int64_t nStart,
              std::int64_t nLines, const PixelTable& table)
        : m_bitmap(bitmap), m_nHeight(std::abs(std::int64_t(header.biHeight))),
          m_bBottomUp(header.biHeight > 0), m_nFirst(nStart), m_nEnd(nStart + nLines),
          m_nWidth(std::min<std::int64_t>(header.biWidth, bitmap.Width())), m_table(table) {}

    // Row r of the DIB, counted as stored.
    void PutRow(std::int64_t r, const BYTE* pIndices) { PutIndices(0, r, pIndices, INT_MAX); }

    // n pixels of one index from x in row r, those within the bitmap.
    void PutRun(int x, std::int64_t r, int n, BYTE index) {
        BYTE* pRow = Place(x, r, &n);
        if (pRow == nullptr)
            return;
        const DWORD pixel = m_table[index];
        if (m_bitmap.Bits() == 8)
            std::memset(pRow + x, static_cast<int>(pixel), static_cast<size_t>(n));
        else if (m_bitmap.Bits() == 32)
            std::fill_n(reinterpret_cast<DWORD*>(pRow) + x, n, pixel & kColourBits);
        else
            FillBits(pRow, x, n, pixel);
    }

    // n indices from x in row r, those within the bitmap.
    void PutIndices(int x, std::int64_t r, const BYTE* pIndices, int n) {
        BYTE* pRow = Place(x, r, &n);
        if (pRow == nullptr)
            return;
        if (m_bitmap.Bits() == 32) {
            // Rows of 32-bit pixels start on a pixel's boundary.
            DWORD* pOut = reinterpret_cast<DWORD*>(pRow) + x;
            for (int i = 0; i < n; ++i)
                pOut[i] = m_table[pIndices[i]] & kColourBits;
            return;
        }
        for (int i = 0; i < n; ++i)
            WritePixel(pRow, x + i, m_bitmap.Bits(), m_table[pIndices[i]]);
    }

private:
    // The bitmap's row for row r of the DIB, with *pN cut to what fits from x; null when
    // nothing does.
    BYTE* Place(int x, std::int64_t r, int* pN) {
        int y = 0;
        if (x >= m_nWidth || !Target(r, &y))
            return nullptr;
        *pN = static_cast<int>(std::min<std::int64_t>(*pN, m_nWidth - x));
        return m_bitmap.Row(y);
    }

    bool Target(std::int64_t r, int* pY) const {
        if (r < m_nFirst || r >= m_nEnd)
            return false;
        std::int64_t y = m_bBottomUp ? m_nHeight - 1 - r : r;
        if (y < 0 || y >= m_bitmap.Height())
            return false;
        *pY = static_cast<int>(y);
        return true;
    }

    Bitmap& m_bitmap;
    std::int64_t m_nHeight;
    bool m_bBottomUp;
    std::int64_t m_nFirst;
    std::int64_t m_nEnd;
    std::int64_t m_nWidth;
    const PixelTable& m_table;
};

class RlePlacer : public Rle8Sink {
public:
    explicit RlePlacer(RowPlacer& rows) : m_rows(rows) {}
    void PutRun(int x, int y, int n, BYTE index) override { m_rows.PutRun(x, y, n, index); }
    void PutIndices(int x, int y, const BYTE* pIndices, int n) override {
        m_rows.PutIndices(x, y, pIndices, n);
    }

private:
    RowPlacer& m_rows;
};

// The indices an RLE8 stream puts, top row first; complete once it has put every pixel
// (each is put once at most: Rle8.h).
class IndexSink : public Rle8Sink {
public:
    IndexSink(BYTE* pIndices, int nWidth, int nHeight)
        : m_pIndices(pIndices), m_nWidth(nWidth), m_nHeight(nHeight) {}

    void PutRun(int x, int y, int n, BYTE index) override {
        std::memset(At(x, y), index, static_cast<size_t>(n));
        m_nPut += static_cast<size_t>(n);
    }
    void PutIndices(int x, int y, const BYTE* pIndices, int n) override {
        std::memcpy(At(x, y), pIndices, static_cast<size_t>(n));
        m_nPut += static_cast<size_t>(n);
    }
    bool Complete() const {
        return m_nPut == static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    }

private:
    BYTE* At(int x, int y) const {
        return m_pIndices + static_cast<size_t>(m_nHeight - 1 - y) * static_cast<size_t>(m_nWidth) +
               static_cast<size_t>(x);
    }

    BYTE* m_pIndices;
    int m_nWidth;
    int m_nHeight;
    size_t m_nPut = 0;
};

void CopyIndices(const BITMAPINFOHEADER& header, const BYTE* pData, size_t nWidth,
                 std::int64_t nRows, BYTE* pIndices) {
    const size_t nStride = (nWidth + 3) / 4 * 4;
    for (std::int64_t r = 0; r < nRows; ++r) {
        const std::int64_t y = header.biHeight > 0 ? nRows - 1 - r : r;
        std::memcpy(pIndices + static_cast<size_t>(y) * nWidth,
                    pData + static_cast<size_t>(r) * nStride, nWidth);
    }
}

// Every pixel of the bitmap from the DIB, as indices into the table: false when the
// rows do not cover it all (an RLE8 stream may leave pixels as they were) or the bitmap
// cannot keep indices.
bool KeepIndices(Bitmap& bitmap, const BITMAPINFOHEADER& header, std::int64_t nStart,
                 std::int64_t nRows, const BYTE* pData, const PixelTable& table) {
    if (bitmap.Bits() != 32 || nStart != 0 || nRows != bitmap.Height() ||
        std::abs(std::int64_t(header.biHeight)) != nRows || header.biWidth != bitmap.Width())
        return false;
    const size_t nWidth = static_cast<size_t>(bitmap.Width());
    std::shared_ptr<BYTE> pIndices;
    try {
        pIndices = AllocatePixels(nWidth * static_cast<size_t>(nRows));
        if (header.biCompression == BI_RLE8) {
            IndexSink sink(pIndices.get(), bitmap.Width(), bitmap.Height());
            DecodeRle8(pData, header.biSizeImage, bitmap.Width(), bitmap.Height(), sink);
            if (!sink.Complete())
                return false;
        } else {
            CopyIndices(header, pData, nWidth, nRows, pIndices.get());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return bitmap.KeepIndexed(std::move(pIndices), table);
}

bool IsConvertible(const BITMAPINFOHEADER& header) {
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 8 || header.biWidth <= 0 ||
        header.biHeight == 0)
        return false;
    if (header.biCompression == BI_RGB)
        return true;
    return header.biCompression == BI_RLE8 && header.biHeight > 0 && header.biSizeImage != 0;
}

} // namespace

} // namespace gdi

using namespace gdi;

int SetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStart, UINT nLines, const void* pBits,
              const BITMAPINFO* pInfo, UINT nColorUse) {
    Bitmap* pBitmap = Find<Bitmap>(hBitmap);
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pBitmap == nullptr || pDC == nullptr || pBits == nullptr || pInfo == nullptr)
        return 0;
    BITMAPINFOHEADER header;
    std::memcpy(&header, &pInfo->bmiHeader, sizeof header);
    if (!IsConvertible(header))
        return 0;
    PixelTable table;
    if (!BuildTable(*pInfo, header, nColorUse, pDC->SelectedPalette(), pBitmap->Bits(), &table))
        return 0;
    const std::int64_t nHeight = std::abs(std::int64_t(header.biHeight));
    if (nStart >= nHeight)
        return 0;
    const std::int64_t nRows = std::min<std::int64_t>(nLines, nHeight - nStart);
    const BYTE* pData = static_cast<const BYTE*>(pBits);
    if (KeepIndices(*pBitmap, header, nStart, nRows, pData, table))
        return static_cast<int>(nRows);
    RowPlacer rows(*pBitmap, header, nStart, nRows, table);
    if (header.biCompression == BI_RLE8) {
        RlePlacer sink(rows);
        DecodeRle8(pData, header.biSizeImage, header.biWidth, static_cast<int>(nHeight), sink);
    } else {
        const std::int64_t nStride = (std::int64_t(header.biWidth) + 3) / 4 * 4;
        for (std::int64_t i = 0; i < nRows; ++i)
            rows.PutRow(nStart + i, pData + i * nStride);
    }
    return static_cast<int>(nRows);
}
