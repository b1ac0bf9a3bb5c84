// BitBlt and PatBlt: the area is cut to the destination's clip region and to both
// bitmaps, the source is brought into the destination's format, and the raster
// operation combines it with the pattern and the destination, row by row.
//
// Format changes, as documented: a monochrome source gives 1 bits the destination's
// background colour and 0 bits its text colour; a colour source gives a monochrome
// destination 1 where it has the source context's background colour and 0 elsewhere.
#include "gdi/Colour.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/RasterOps.h"
#include "gdi/Rectangles.h"
#include "gdi/WholeRows.h"
#include "gdi/WindowBitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace gdi {

namespace {

// Turns the source's pixels into the destination's format.
class SourceReader {
public:
    SourceReader(const DeviceContext& src, const DeviceContext& dst)
        : m_surface(src.Surface()), m_nSrcBits(src.Surface().Bits()),
          m_nDstBits(dst.Surface().Bits()), m_dst(dst) {
        if (m_nSrcBits != 1 && m_nDstBits == 1) {
            m_background = DevicePixel(src.BkColour(), m_nSrcBits, src);
        }
    }

    // The n pixels from (x, y) in the destination's format, in pOut.
    const DWORD* Read(int x, int y, int n, DWORD* pOut) const {
        if (Expands()) {
            Expander().Expand(m_surface.Row(y), x, n, pOut);
            return pOut;
        }
        m_surface.ReadRow(x, y, n, pOut);
        if (m_nSrcBits == m_nDstBits)
            return pOut;
        for (int i = 0; i < n; ++i)
            pOut[i] = m_nDstBits == 1
                          ? ((pOut[i] & ColourBits(m_nSrcBits)) == m_background ? 1u : 0u)
                          : DevicePixel(ColourOfPixel(pOut[i], m_nSrcBits), m_nDstBits, m_dst);
        return pOut;
    }

    // Whether every pixel read is one value: the source is of one value and needs no
    // row of its own to expand.
    bool GivesOneValue() const { return m_surface.IsUniform() && !Expands(); }

private:
    // A monochrome source into colour: its table is made when first read.
    bool Expands() const { return m_nSrcBits == 1 && m_nDstBits != 1; }
    const BitExpander& Expander() const {
        if (m_pExpander == nullptr)
            m_pExpander =
                std::make_unique<BitExpander>(DevicePixel(m_dst.BkColour(), m_nDstBits, m_dst),
                                              DevicePixel(m_dst.TextColour(), m_nDstBits, m_dst));
        return *m_pExpander;
    }

    const Bitmap& m_surface;
    int m_nSrcBits;
    int m_nDstBits;
    const DeviceContext& m_dst;
    mutable std::unique_ptr<BitExpander> m_pExpander;
    DWORD m_background = 0;
};

// A plain copy between bitmaps of one format of whole bytes per pixel.
bool IsByteCopy(DWORD dwRop, const Bitmap& src, const Bitmap& dst) {
    return RopTable(dwRop) == RopTable(SRCCOPY) && src.Bits() == dst.Bits() && dst.Bits() >= 8 &&
           src.HasRows();
}

// A plain copy from a bitmap of one value into one of its format of whole bytes per pixel.
bool IsValueCopy(DWORD dwRop, const Bitmap& src, const Bitmap& dst) {
    return RopTable(dwRop) == RopTable(SRCCOPY) && src.Bits() == dst.Bits() && dst.Bits() >= 8 &&
           src.IsUniform();
}

// The area's pixels set to one value, of 8 or 32 bits.
void FillPixels(Bitmap& target, const RECT& area, DWORD value) {
    const size_t n = static_cast<size_t>(area.right - area.left);
    BYTE* pRow = target.Row(area.top);
    for (int y = area.top; y < area.bottom; ++y, pRow += target.RowBytes()) {
        if (target.Bits() == 8)
            std::memset(pRow + area.left, static_cast<int>(value), n);
        else // Rows of 32-bit pixels start on a pixel's boundary.
            std::fill_n(reinterpret_cast<DWORD*>(pRow) + area.left, n, value);
    }
}

// Combines n pixels of a row with their source (or none) by a raster operation table.
void Combine(Bitmap& target, int x, int y, int n, BYTE table, DWORD pattern, const DWORD* pSource,
             DWORD* pScratch) {
    const DWORD mask = ColourBits(target.Bits());
    BYTE* pRow = target.Row(y);
    switch (target.Bits()) {
    case 32:
        CombineRow<DWORD>(table, pattern, pSource, pRow + 4 * static_cast<size_t>(x), n, mask);
        break;
    case 8:
        CombineRow<BYTE>(table, pattern, pSource, pRow + x, n, mask);
        break;
    default:
        // One byte per pixel while they combine, then back to bits.
        std::vector<BYTE> bytes(static_cast<size_t>(n));
        ReadPixels(pRow, x, n, 1, pScratch);
        for (int i = 0; i < n; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<BYTE>(pScratch[i]);
        CombineRow<BYTE>(table, pattern, pSource, bytes.data(), n, mask);
        for (int i = 0; i < n; ++i)
            pScratch[i] = bytes[static_cast<size_t>(i)];
        WritePixels(pRow, x, n, 1, pScratch);
    }
}

struct Transfer {
    RECT area; // in the destination
    int dxSrc; // source x minus destination x
    int dySrc;
    DWORD dwRop;
};

// The rows go from the bottom up when the source lies above in the same bitmap.
void CopyBytes(const Bitmap& src, Bitmap& dst, const Transfer& t) {
    const size_t nBytesPerPixel = static_cast<size_t>(dst.Bits() / 8);
    const size_t nBytes = static_cast<size_t>(t.area.right - t.area.left) * nBytesPerPixel;
    const bool bUpward = &src == &dst && t.dySrc < 0;
    const int yFirst = bUpward ? t.area.bottom - 1 : t.area.top;
    const std::ptrdiff_t nDirection = bUpward ? -1 : 1;
    BYTE* pDst = dst.Row(yFirst) + static_cast<size_t>(t.area.left) * nBytesPerPixel;
    const BYTE* pSrc =
        src.Row(yFirst + t.dySrc) + static_cast<size_t>(t.area.left + t.dxSrc) * nBytesPerPixel;
    for (int i = 0; i < t.area.bottom - t.area.top; ++i) {
        std::memmove(pDst, pSrc, nBytes);
        pDst += nDirection * dst.RowBytes();
        pSrc += nDirection * src.RowBytes();
    }
}

// Whether every pixel of the area comes out as one value, which is then *pValue: the
// pattern is one value, the source gives one or is not used, and so is the destination.
bool GivesOneValue(const Bitmap& target, const SourceReader* pReader, const Transfer& t,
                   DWORD pattern, DWORD* pValue) {
    if (pReader != nullptr && !pReader->GivesOneValue())
        return false;
    if (UsesDestination(t.dwRop) && !target.IsUniform())
        return false;
    DWORD source = 0;
    if (pReader != nullptr)
        source = *pReader->Read(t.area.left + t.dxSrc, t.area.top + t.dySrc, 1, &source);
    DWORD value = target.IsUniform() ? target.UniformPixel() : 0;
    CombineRow<DWORD>(RopTable(t.dwRop), pattern, &source, reinterpret_cast<BYTE*>(&value), 1,
                      ColourBits(target.Bits()));
    *pValue = value;
    return true;
}

// The whole bitmap made one value without touching its rows, where it can be.
bool FillsWhole(Bitmap& target, const SourceReader* pReader, const Transfer& t, DWORD pattern) {
    const RECT whole = target.Extent();
    if (!EqualRect(&t.area, &whole))
        return false;
    DWORD value = 0;
    return GivesOneValue(target, pReader, t, pattern, &value) && target.FillWhole(value);
}

// The source as the whole-row transfers take it: a monochrome one gives its 1 bits the
// destination's background colour and its 0 bits its text colour.
RowSource RowSourceOf(const DeviceContext& src, const DeviceContext& dst) {
    const Bitmap& bitmap = src.Surface();
    const int nBits = dst.Surface().Bits();
    if (bitmap.Bits() != 1 || nBits == 1)
        return RowSource{bitmap, 0, 0};
    return RowSource{bitmap, DevicePixel(dst.BkColour(), nBits, dst),
                     DevicePixel(dst.TextColour(), nBits, dst)};
}

void Run(DeviceContext& dst, const DeviceContext* pSrc, const Transfer& t) {
    Bitmap& target = dst.Surface();
    const int n = t.area.right - t.area.left;
    const Brush& brush = dst.SelectedBrush();
    // An operation that does not use the pattern takes any: it is not looked up.
    const DWORD pattern = brush.IsHollow() || !UsesPattern(t.dwRop)
                              ? 0
                              : DevicePixel(brush.Colour(), target.Bits(), dst);
    std::optional<SourceReader> reader;
    if (pSrc != nullptr) {
        // A frame sheet kept as indices is read as rows from its first transfer on.
        pSrc->Surface().MakeRows();
        reader.emplace(*pSrc, dst);
    }
    if (FillsWhole(target, reader ? &*reader : nullptr, t, pattern))
        return;
    if (pSrc != nullptr && IsValueCopy(t.dwRop, pSrc->Surface(), target)) {
        FillPixels(target, t.area, pSrc->Surface().UniformPixel());
        return;
    }
    if (pSrc != nullptr && IsByteCopy(t.dwRop, pSrc->Surface(), target)) {
        CopyBytes(pSrc->Surface(), target, t);
        return;
    }
    if (pSrc != nullptr && CombineWholeRows(RowSourceOf(*pSrc, dst), target, t.area, t.dxSrc,
                                            t.dySrc, RopTable(t.dwRop), pattern))
        return;
    std::vector<DWORD> source(static_cast<size_t>(n), 0);
    std::vector<DWORD> row(static_cast<size_t>(n));
    // Rows go from the bottom up when the source lies above in the same bitmap, whose
    // rows are copied out before they combine.
    const bool bSameBitmap = pSrc != nullptr && &pSrc->Surface() == &target;
    const bool bUpward = bSameBitmap && t.dySrc < 0;
    for (int i = 0; i < t.area.bottom - t.area.top; ++i) {
        const int y = bUpward ? t.area.bottom - 1 - i : t.area.top + i;
        const DWORD* pSource = source.data();
        if (reader)
            pSource = reader->Read(t.area.left + t.dxSrc, y + t.dySrc, n, source.data());
        Combine(target, t.area.left, y, n, RopTable(t.dwRop), pattern, pSource, row.data());
    }
}

} // namespace

} // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC hDst, int x, int y, int nWidth, int nHeight, HDC hSrc, int xSrc, int ySrc,
            DWORD dwRop) {
    DeviceContext* pDst = Find<DeviceContext>(hDst);
    if (pDst == nullptr)
        return FALSE;
    DeviceContext* pSrc = nullptr;
    if (UsesSource(dwRop)) {
        pSrc = Find<DeviceContext>(hSrc);
        if (pSrc == nullptr)
            return FALSE;
    }
    if (nWidth <= 0 || nHeight <= 0)
        return TRUE;
    if (UsesPattern(dwRop) && pDst->SelectedBrush().IsHollow())
        return TRUE;
    Transfer t = {RECT{x, y, x + nWidth, y + nHeight}, xSrc - x, ySrc - y, dwRop};
    t.area = Intersection(t.area, pDst->ClipRect());
    if (pSrc != nullptr) {
        RECT source = pSrc->Surface().Extent();
        OffsetRect(&source, -t.dxSrc, -t.dySrc);
        t.area = Intersection(t.area, source);
    }
    if (!IsEmpty(t.area)) {
        if (pSrc != nullptr && ShowsDirectly(*pDst, *pSrc, t.area, t.dxSrc, t.dySrc, dwRop))
            return TRUE;
        Run(*pDst, pSrc, t);
        pDst->Drawn(t.area);
    }
    return TRUE;
}

BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    if (UsesSource(dwRop))
        return FALSE;
    return BitBlt(hDC, x, y, nWidth, nHeight, nullptr, 0, 0, dwRop);
}
