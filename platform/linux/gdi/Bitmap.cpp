#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/MemoryEnd.h"
#include "gdi/PixelMemory.h"
#include "gdi/WindowBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gdi {

namespace {

// GetBitmapBits counts a bitmap's bytes in a LONG.
const std::int64_t kMaxBytes = 0x7FFFFFFF;

bool FitsInBytes(int nWidth, int nHeight, int nBits) {
    return RowBytes(nWidth, nBits) * nHeight <= kMaxBytes;
}

// A new bitmap, all bits 0; a zero width or height gives the documented 1 x 1
// monochrome bitmap. Null for other sizes and depths, or when memory runs out (and the
// program goes on without it).
HBITMAP MakeBitmap(int nWidth, int nHeight, int nBits) {
    if (nWidth == 0 || nHeight == 0) {
        nWidth = 1;
        nHeight = 1;
        nBits = 1;
    }
    if (nWidth < 0 || nHeight < 0 || !IsSupportedDepth(nBits) ||
        !FitsInBytes(nWidth, nHeight, nBits))
        return nullptr;
    try {
        return Adopt(std::make_unique<Bitmap>(nWidth, nHeight, nBits));
    } catch (const std::bad_alloc&) {
        LackOfMemory();
        return nullptr;
    }
}

} // namespace

Bitmap::Bitmap(int nWidth, int nHeight, int nBits, std::shared_ptr<BYTE> pPixels)
    : Object(OBJ_BITMAP), m_nWidth(nWidth), m_nHeight(nHeight), m_nBits(nBits),
      m_nRowBytes(static_cast<int>(gdi::RowBytes(nWidth, nBits))), m_bOwnPixels(false),
      m_pPixels(std::move(pPixels)) {}

Bitmap::Bitmap(int nWidth, int nHeight, int nBits)
    : Bitmap(nWidth, nHeight, nBits,
             AllocatePixels(static_cast<size_t>(gdi::RowBytes(nWidth, nBits)) *
                            static_cast<size_t>(nHeight))) {
    m_bOwnPixels = true;
    if (ByteCount() >= kOwnPagesFrom)
        m_uniform = 0;
}

DWORD Bitmap::Pixel(int x, int y) const {
    if (m_uniform)
        return *m_uniform;
    if (m_pIndexed != nullptr)
        return m_pIndexed->pixels[IndexRow(y)[x]];
    return ReadPixel(Row(y), x, m_nBits);
}

bool Bitmap::KeepIndexed(std::shared_ptr<BYTE> pIndices, const PixelTable& pixels) {
    if (m_nBits != 32 || !m_bOwnPixels || !DiscardPixels(m_pPixels.get(), ByteCount()))
        return false;
    m_uniform.reset();
    m_pIndexed.reset(new Indexed{std::move(pIndices), pixels});
    return true;
}

bool Bitmap::FillWhole(DWORD value) {
    const bool bPadded = std::int64_t{m_nRowBytes} * 8 != std::int64_t{m_nWidth} * m_nBits;
    if (!m_bOwnPixels || bPadded || !DiscardPixels(m_pPixels.get(), ByteCount()))
        return false;
    m_pIndexed.reset();
    m_uniform = value;
    return true;
}

void Bitmap::ReadRow(int x, int y, int n, DWORD* pOut) const {
    if (m_uniform) {
        std::fill_n(pOut, n, *m_uniform);
        return;
    }
    if (m_pIndexed == nullptr) {
        ReadPixels(Row(y), x, n, m_nBits, pOut);
        return;
    }
    const BYTE* pIndices = IndexRow(y) + x;
    for (int i = 0; i < n; ++i)
        pOut[i] = m_pIndexed->pixels[pIndices[i]];
}

const BYTE* Bitmap::IndexRow(int y) const {
    return m_pIndexed->pIndices.get() + static_cast<size_t>(y) * static_cast<size_t>(m_nWidth);
}

// The rows are 32-bit pixels, as wide as the bitmap.
void Bitmap::Unpack() const {
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* pRow = m_pPixels.get() + static_cast<size_t>(y) * RowSize();
        ReadRow(0, y, m_nWidth, reinterpret_cast<DWORD*>(pRow));
    }
    m_pIndexed.reset();
}

void Bitmap::ReadBytes(std::size_t nBytes, BYTE* pOut) const {
    if (!m_uniform) {
        std::memcpy(pOut, Data(), nBytes);
        return;
    }
    const std::vector<BYTE> row = UniformRow();
    for (std::size_t nAt = 0; nAt < nBytes; nAt += row.size())
        std::memcpy(pOut + nAt, row.data(), std::min(row.size(), nBytes - nAt));
}

// One row of the uniform value, padding bits zero.
std::vector<BYTE> Bitmap::UniformRow() const {
    std::vector<BYTE> row(RowSize(), 0);
    const std::vector<DWORD> pixels(static_cast<size_t>(m_nWidth), *m_uniform);
    WritePixels(row.data(), 0, m_nWidth, m_nBits, pixels.data());
    return row;
}

// The rows are zero, padding bits too: a zero value is there already.
void Bitmap::Spread() const {
    if (*m_uniform != 0) {
        const std::vector<BYTE> row = UniformRow();
        for (int y = 0; y < m_nHeight; ++y)
            std::memcpy(m_pPixels.get() + static_cast<size_t>(y) * RowSize(), row.data(),
                        RowSize());
    }
    m_uniform.reset();
}

} // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits) {
    if (nPlanes != 1 || nBitCount > 32)
        return nullptr;
    HBITMAP hBitmap = MakeBitmap(nWidth, nHeight, static_cast<int>(nBitCount));
    if (hBitmap != nullptr && pBits != nullptr && nWidth != 0 && nHeight != 0)
        std::memcpy(hBitmap->Data(), pBits, hBitmap->ByteCount());
    return hBitmap;
}

// The format of the context's surface: a memory context holding the 1 x 1 monochrome
// bitmap makes monochrome bitmaps, as documented.
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return nullptr;
    if (HBITMAP hShown = MakeWindowBitmap(*pDC, nWidth, nHeight))
        return hShown;
    return MakeBitmap(nWidth, nHeight, pDC->SurfaceBits());
}

LONG GetBitmapBits(HBITMAP hBitmap, LONG nBytes, LPVOID pBits) {
    Bitmap* pBitmap = Find<Bitmap>(hBitmap);
    if (pBitmap == nullptr || nBytes < 0)
        return 0;
    const size_t nTotal = pBitmap->ByteCount();
    if (pBits == nullptr)
        return static_cast<LONG>(nTotal);
    const size_t nCopied = std::min(nTotal, static_cast<size_t>(nBytes));
    pBitmap->ReadBytes(nCopied, static_cast<BYTE*>(pBits));
    return static_cast<LONG>(nCopied);
}

LONG SetBitmapBits(HBITMAP hBitmap, DWORD nBytes, const void* pBits) {
    Bitmap* pBitmap = Find<Bitmap>(hBitmap);
    if (pBitmap == nullptr || pBits == nullptr)
        return 0;
    const size_t nCopied = std::min(pBitmap->ByteCount(), static_cast<size_t>(nBytes));
    std::memcpy(pBitmap->Data(), pBits, nCopied);
    return static_cast<LONG>(nCopied);
}
