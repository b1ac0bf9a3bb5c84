#include "Bitmap.h"
#include "DeviceContext.h"
#include "Gdi.h"
#include "PixelMemory.h"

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
// monochrome bitmap. Null for other sizes and depths, or when memory runs out.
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
        return nullptr;
    }
}

} // namespace

Bitmap::Bitmap(int nWidth, int nHeight, int nBits, std::shared_ptr<BYTE> pPixels)
    : Object(OBJ_BITMAP), m_nWidth(nWidth), m_nHeight(nHeight), m_nBits(nBits),
      m_nRowBytes(static_cast<int>(gdi::RowBytes(nWidth, nBits))), m_pPixels(std::move(pPixels)) {}

Bitmap::Bitmap(int nWidth, int nHeight, int nBits)
    : Bitmap(nWidth, nHeight, nBits,
             AllocatePixels(static_cast<size_t>(gdi::RowBytes(nWidth, nBits)) *
                            static_cast<size_t>(nHeight))) {}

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
    return MakeBitmap(nWidth, nHeight, pDC->Surface().Bits());
}

LONG GetBitmapBits(HBITMAP hBitmap, LONG nBytes, LPVOID pBits) {
    Bitmap* pBitmap = Find<Bitmap>(hBitmap);
    if (pBitmap == nullptr || nBytes < 0)
        return 0;
    const size_t nTotal = pBitmap->ByteCount();
    if (pBits == nullptr)
        return static_cast<LONG>(nTotal);
    const size_t nCopied = std::min(nTotal, static_cast<size_t>(nBytes));
    std::memcpy(pBits, pBitmap->Data(), nCopied);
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
