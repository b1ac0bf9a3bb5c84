#include "gdi/WindowBitmap.h"
#include "gdi/Gdi.h"
#include "gdi/PixelMemory.h"
#include "gdi/RasterOps.h"

#include <new>

namespace gdi {

std::unique_ptr<Bitmap> Bitmap::OverOwnPages(int nWidth, int nHeight, int nBits,
                                             std::shared_ptr<BYTE> pPages) {
    std::unique_ptr<Bitmap> pBitmap(new Bitmap(nWidth, nHeight, nBits, std::move(pPages)));
    pBitmap->m_bOwnPixels = true;
    if (pBitmap->ByteCount() >= kOwnPagesFrom)
        pBitmap->m_uniform = 0;
    return pBitmap;
}

HBITMAP MakeWindowBitmap(DeviceContext& dc, int nWidth, int nHeight) {
    if (dc.Window() == nullptr || nWidth < 1 || nHeight < 1)
        return nullptr;
    try {
        std::unique_ptr<Bitmap> pBitmap = dc.Window()->MakeDirectBitmap(nWidth, nHeight);
        return pBitmap != nullptr ? Adopt(std::move(pBitmap)) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool ShowsDirectly(DeviceContext& dst, const DeviceContext& src, const RECT& area, int dx, int dy,
                   DWORD dwRop) {
    if (dst.Window() == nullptr || !src.IsMemory() || RopTable(dwRop) != RopTable(SRCCOPY) ||
        src.SurfaceBits() != dst.SurfaceBits())
        return false;
    return dst.Window()->ShowDirectly(src.Surface(), area, dx, dy);
}

} // namespace gdi
