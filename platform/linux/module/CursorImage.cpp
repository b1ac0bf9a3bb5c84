#include "module/CursorImage.h"
#include "module/LittleEndian.h"

#include "Win32Gdi.h"

#include <cstdint>

namespace resources {
namespace {

const size_t kHotSpotBytes = 4;
const DWORD kInfoHeaderSize = 40;
const LONG kLargestSide = 256;

struct ImageLayout {
    int nWidth;
    int nHeight;
    int nBitCount;
    const BYTE* pColours;
    DWORD nColours;
    const BYTE* pXor;
    const BYTE* pAnd;
    size_t nXorRow;
    size_t nAndRow;
};

size_t RowBytes(int nWidth, int nBitCount) {
    return (static_cast<size_t>(nWidth) * static_cast<size_t>(nBitCount) + 31) / 32 * 4;
}

// The layout of the DIB at pDib, checked against the nSize bytes there.
bool ReadLayout(const BYTE* pDib, size_t nSize, ImageLayout* pLayout) {
    if (nSize < kInfoHeaderSize)
        return false;
    DWORD biSize = DwordAt(pDib);
    LONG biWidth = LongAt(pDib + 4);
    LONG biHeight = LongAt(pDib + 8);
    WORD biPlanes = WordAt(pDib + 12);
    WORD biBitCount = WordAt(pDib + 14);
    DWORD biCompression = DwordAt(pDib + 16);
    DWORD biClrUsed = DwordAt(pDib + 32);
    if (biSize < kInfoHeaderSize || biSize > nSize || biPlanes != 1 || biCompression != BI_RGB)
        return false;
    if (biBitCount != 1 && biBitCount != 4 && biBitCount != 8)
        return false;
    if (biWidth < 1 || biWidth > kLargestSide || biHeight < 2 || biHeight > 2 * kLargestSide ||
        biHeight % 2 != 0)
        return false;
    DWORD nTableSize = 1u << biBitCount;
    if (biClrUsed > nTableSize)
        return false;
    pLayout->nWidth = static_cast<int>(biWidth);
    pLayout->nHeight = static_cast<int>(biHeight / 2);
    pLayout->nBitCount = biBitCount;
    pLayout->nColours = biClrUsed != 0 ? biClrUsed : nTableSize;
    pLayout->nXorRow = RowBytes(pLayout->nWidth, biBitCount);
    pLayout->nAndRow = RowBytes(pLayout->nWidth, 1);

    std::uint64_t nTableEnd = std::uint64_t(biSize) + 4 * std::uint64_t(pLayout->nColours);
    std::uint64_t nXorEnd = nTableEnd + std::uint64_t(pLayout->nXorRow) * pLayout->nHeight;
    std::uint64_t nAndEnd = nXorEnd + std::uint64_t(pLayout->nAndRow) * pLayout->nHeight;
    if (nAndEnd > nSize)
        return false;
    pLayout->pColours = pDib + biSize;
    pLayout->pXor = pDib + nTableEnd;
    pLayout->pAnd = pDib + nXorEnd;
    return true;
}

// The value of pixel x of a row of nBitCount-bit pixels, the leftmost in the high bits.
unsigned PixelValue(const BYTE* pRow, int x, int nBitCount) {
    size_t nBit = static_cast<size_t>(x) * static_cast<size_t>(nBitCount);
    unsigned nShift = static_cast<unsigned>(8 - nBitCount - static_cast<int>(nBit % 8));
    return (pRow[nBit / 8] >> nShift) & ((1u << nBitCount) - 1);
}

// An index beyond the colour table names no colour: it is taken as black.
bool IsBlack(const ImageLayout& layout, unsigned nIndex) {
    if (nIndex >= layout.nColours)
        return true;
    const BYTE* pEntry = layout.pColours + 4 * nIndex;
    return pEntry[0] == 0 && pEntry[1] == 0 && pEntry[2] == 0;
}

bool PixelShows(const ImageLayout& layout, int x, int y) {
    // The rows are stored from the bottom up.
    size_t nRow = static_cast<size_t>(layout.nHeight - 1 - y);
    bool bAnd = PixelValue(layout.pAnd + nRow * layout.nAndRow, x, 1) != 0;
    unsigned nXor = PixelValue(layout.pXor + nRow * layout.nXorRow, x, layout.nBitCount);
    return !bAnd || !IsBlack(layout, nXor);
}

// The bits of a one-bit image, a row after another from the top.
std::vector<bool> MaskBits(const ImageLayout& layout, const BYTE* pRows, size_t nRowBytes,
                           int nBitCount) {
    std::vector<bool> bits;
    for (int y = 0; y < layout.nHeight; ++y) {
        const BYTE* pRow = pRows + static_cast<size_t>(layout.nHeight - 1 - y) * nRowBytes;
        for (int x = 0; x < layout.nWidth; ++x)
            bits.push_back(PixelValue(pRow, x, nBitCount) != 0);
    }
    return bits;
}

} // namespace

std::unique_ptr<win::Cursor> DecodeCursorImage(const BYTE* pData, DWORD nSize) {
    ImageLayout layout;
    if (nSize < kHotSpotBytes || !ReadLayout(pData + kHotSpotBytes, nSize - kHotSpotBytes, &layout))
        return nullptr;
    POINT hotSpot = {WordAt(pData), WordAt(pData + 2)};
    std::vector<bool> shows;
    shows.reserve(static_cast<size_t>(layout.nWidth) * static_cast<size_t>(layout.nHeight));
    for (int y = 0; y < layout.nHeight; ++y)
        for (int x = 0; x < layout.nWidth; ++x)
            shows.push_back(PixelShows(layout, x, y));
    auto pCursor =
        std::make_unique<win::Cursor>(layout.nWidth, layout.nHeight, hotSpot, std::move(shows));
    if (layout.nBitCount == 1)
        pCursor->SetMonochromeMasks(MaskBits(layout, layout.pAnd, layout.nAndRow, 1),
                                    MaskBits(layout, layout.pXor, layout.nXorRow, 1));
    return pCursor;
}

} // namespace resources
