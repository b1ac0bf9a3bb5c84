#include "gdi/WholeRows.h"
#include "gdi/PixelFormat.h"
#include "gdi/RasterOps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gdi {

namespace {

typedef std::uint64_t Word;

const Word kBytesOfOnes = 0x0101010101010101u;

// The pixel repeated across a word: eight of 8 bits, two of 32.
Word Repeated(DWORD pixel, int nBits) {
    return nBits == 8 ? Word{pixel & 0xFFu} * kBytesOfOnes : Word{pixel} | Word{pixel} << 32;
}

// A monochrome row's pixels from x on, eight at a time.
class MonoBits {
public:
    MonoBits(const BYTE* pRow, int x)
        : m_pRow(pRow), m_pFrom(pRow + x / 8), m_x(x), m_nShift(static_cast<unsigned>(x % 8)) {}
    // The eight pixels from pixel i (of the ones from x), the first in the top bit; all
    // within the row.
    unsigned Eight(size_t i) const {
        const BYTE* p = m_pFrom + i / 8;
        if (m_nShift == 0)
            return p[0];
        return (unsigned{p[0]} << m_nShift | unsigned{p[1]} >> (8 - m_nShift)) & 0xFFu;
    }
    unsigned One(size_t i) const {
        const size_t nAt = static_cast<size_t>(m_x) + i;
        return m_pRow[nAt / 8] >> (7 - nAt % 8) & 1u;
    }

private:
    const BYTE* m_pRow;
    const BYTE* m_pFrom;
    int m_x;
    unsigned m_nShift;
};

// For each value of a byte of monochrome pixels, a word whose byte i is all ones where
// pixel i (from the top bit) is 1.
std::array<Word, 256> MakeByteMasks() {
    std::array<Word, 256> made{};
    for (unsigned value = 0; value < 256; ++value)
        for (unsigned i = 0; i < 8; ++i)
            if ((value >> (7 - i) & 1u) != 0)
                made[value] |= Word{0xFF} << (8 * i);
    return made;
}

const std::array<Word, 256> kByteMasks = MakeByteMasks();

// The sources of a row's words in the destination's format. Step(nAt, pWords) gives the
// kWords words from byte nAt of the destination's part of the row; Tail(nAt, nBytes,
// pOut) the last nBytes, fewer than a step's, from nAt.

// A source of the destination's format: its bytes as they are.
class ByteSource {
public:
    static const size_t kWords = 1;
    explicit ByteSource(const BYTE* pBytes) : m_pBytes(pBytes) {}
    void Step(size_t nAt, Word* pWords) const { std::memcpy(pWords, m_pBytes + nAt, 8); }
    void Tail(size_t nAt, size_t nBytes, BYTE* pOut) const {
        std::memcpy(pOut, m_pBytes + nAt, nBytes);
    }

private:
    const BYTE* m_pBytes;
};

// The two pixels a monochrome source's 1 and 0 bits give.
struct MonoValues {
    DWORD one;
    DWORD zero;
    DWORD Of(unsigned bit) const { return bit != 0 ? one : zero; }
};

// Every eight monochrome pixels (the first in the top bit) as eight of 8 bits.
struct MonoEights {
    explicit MonoEights(const MonoValues& given) : values(given) {
        const Word zeros = Repeated(values.zero, 8);
        const Word change = zeros ^ Repeated(values.one, 8);
        for (unsigned value = 0; value < 256; ++value)
            pixels[value] = zeros ^ (kByteMasks[value] & change);
    }
    MonoValues values;
    Word pixels[256];
};

// A monochrome source as pixels of 8 bits, eight from each byte of it, sixteen a step.
class MonoBytes {
public:
    static const size_t kWords = 2;
    MonoBytes(const BYTE* pRow, int x, const MonoEights& eights)
        : m_bits(pRow, x), m_eights(eights) {}
    void Step(size_t nAt, Word* pWords) const {
        for (size_t k = 0; k < kWords; ++k)
            pWords[k] = m_eights.pixels[m_bits.Eight(nAt + 8 * k)];
    }
    void Tail(size_t nAt, size_t nBytes, BYTE* pOut) const {
        for (size_t i = 0; i < nBytes; ++i)
            pOut[i] = static_cast<BYTE>(m_eights.values.Of(m_bits.One(nAt + i)));
    }

private:
    MonoBits m_bits;
    const MonoEights& m_eights;
};

// Every four monochrome pixels (the first in the top bit) as four 32-bit pixels.
struct MonoQuads {
    explicit MonoQuads(const MonoValues& given) : values(given) {
        for (unsigned q = 0; q < 16; ++q)
            for (unsigned k = 0; k < 4; ++k)
                pixels[q][k] = values.Of(q >> (3 - k) & 1u);
    }
    MonoValues values;
    DWORD pixels[16][4];
};

// n monochrome pixels from x as 32-bit pixels, four at a time.
void ExpandToWords(const BYTE* pRow, int x, int n, const MonoQuads& quads, BYTE* pOut) {
    const MonoBits bits(pRow, x);
    const size_t nCount = static_cast<size_t>(n);
    size_t i = 0;
    for (; i + 8 <= nCount; i += 8) {
        const unsigned eight = bits.Eight(i);
        std::memcpy(pOut + 4 * i, quads.pixels[eight >> 4], 16);
        std::memcpy(pOut + 4 * i + 16, quads.pixels[eight & 0xFu], 16);
    }
    for (; i < nCount; ++i) {
        const DWORD pixel = quads.values.Of(bits.One(i));
        std::memcpy(pOut + 4 * i, &pixel, 4);
    }
}

// The bits of a pixel that carry colour: all of them at 8 bits.
struct AllBits {
    Word operator()(Word w) const { return w; }
};
struct MaskedBits {
    Word mask;
    Word operator()(Word w) const { return w & mask; }
};

// The source is a copy of its own, which the row's bytes cannot alias.
template <class TSource, class TMask, class TOp>
void CombineWords(const TSource source, BYTE* pDst, size_t nBytes, TMask mask, TOp op) {
    const size_t kWords = TSource::kWords;
    const size_t nStep = 8 * kWords;
    size_t i = 0;
    for (; i + nStep <= nBytes; i += nStep) {
        Word s[kWords];
        source.Step(i, s);
        for (size_t k = 0; k < kWords; ++k) {
            Word d;
            std::memcpy(&d, pDst + i + 8 * k, 8);
            d = mask(op(s[k], d));
            std::memcpy(pDst + i + 8 * k, &d, 8);
        }
    }
    if (i == nBytes)
        return;
    Word s[kWords] = {};
    Word d[kWords] = {};
    source.Tail(i, nBytes - i, reinterpret_cast<BYTE*>(s));
    std::memcpy(d, pDst + i, nBytes - i);
    for (size_t k = 0; k < kWords; ++k)
        d[k] = mask(op(s[k], d[k]));
    std::memcpy(pDst + i, d, nBytes - i);
}

// The rows of a transfer: where each starts in the destination and in the source
// (whose rows are of its own size), in the order they go.
struct RowWalk {
    BYTE* pDst;
    std::ptrdiff_t nDstStep;
    const BYTE* pSrc;
    std::ptrdiff_t nSrcStep;
    int nRows;
    size_t nBytes; // of each row, in the destination
    Word mask;
};

// Every row combined with its source, which TMake makes from the source row's start.
template <class TMake, class TMask, class TOp>
void CombineRowsMasked(const RowWalk& walk, TMake make, TMask mask, TOp op) {
    BYTE* pDst = walk.pDst;
    const BYTE* pSrc = walk.pSrc;
    for (int i = 0; i < walk.nRows; ++i) {
        CombineWords(make(pSrc), pDst, walk.nBytes, mask, op);
        pDst += walk.nDstStep;
        pSrc += walk.nSrcStep;
    }
}

template <class TMake, class TOp> void CombineRows(const RowWalk& walk, TMake make, TOp op) {
    if (walk.mask == ~Word{0})
        CombineRowsMasked(walk, make, AllBits(), op);
    else
        CombineRowsMasked(walk, make, MaskedBits{walk.mask}, op);
}

template <class TMake>
void CombineRowsBy(BYTE table, Word pattern, const RowWalk& walk, TMake make) {
    switch (table) {
    case 0xCC: // SRCCOPY
        CombineRows(walk, make, [](Word s, Word) { return s; });
        break;
    case 0x88: // SRCAND
        CombineRows(walk, make, [](Word s, Word d) { return s & d; });
        break;
    case 0x44: // SRCERASE
        CombineRows(walk, make, [](Word s, Word d) { return s & ~d; });
        break;
    case 0xEE: // SRCPAINT
        CombineRows(walk, make, [](Word s, Word d) { return s | d; });
        break;
    case 0x66: // SRCINVERT
        CombineRows(walk, make, [](Word s, Word d) { return s ^ d; });
        break;
    default:
        CombineRows(walk, make, [=](Word s, Word d) { return EvaluateRop(table, pattern, s, d); });
    }
}

bool Applies(const RowSource& source, const Bitmap& target) {
    const int nBits = target.Bits();
    return (nBits == 8 || nBits == 32) && source.bitmap.HasRows() &&
           (source.bitmap.Bits() == nBits || source.bitmap.Bits() == 1);
}

// Within one bitmap, rows go from the bottom up when the source lies above.
RowWalk WalkOf(const Bitmap& source, Bitmap& target, const RECT& area, int dx, int dy) {
    const int nBits = target.Bits();
    const size_t nPixelBytes = static_cast<size_t>(nBits / 8);
    const bool bUpward = &source == &target && dy < 0;
    const int yFirst = bUpward ? area.bottom - 1 : area.top;
    const size_t nSourceAt =
        source.Bits() == 1 ? 0 : nPixelBytes * static_cast<size_t>(area.left + dx);
    const std::ptrdiff_t nDirection = bUpward ? -1 : 1;
    return RowWalk{target.Row(yFirst) + nPixelBytes * static_cast<size_t>(area.left),
                   nDirection * target.RowBytes(),
                   source.Row(yFirst + dy) + nSourceAt,
                   nDirection * source.RowBytes(),
                   area.bottom - area.top,
                   nPixelBytes * static_cast<size_t>(area.right - area.left),
                   Repeated(ColourBits(nBits), nBits)};
}

} // namespace

bool CombineWholeRows(const RowSource& source, Bitmap& target, const RECT& area, int dx, int dy,
                      BYTE table, DWORD pattern) {
    if (!Applies(source, target))
        return false;
    const int nBits = target.Bits();
    const RowWalk walk = WalkOf(source.bitmap, target, area, dx, dy);
    const Word patterns = Repeated(pattern, nBits);
    const MonoValues values = {source.one, source.zero};
    const int xSource = area.left + dx;
    if (source.bitmap.Bits() == 1 && nBits == 8) {
        const MonoEights eights(values);
        CombineRowsBy(table, patterns, walk,
                      [&](const BYTE* pRow) { return MonoBytes(pRow, xSource, eights); });
    } else if (source.bitmap.Bits() == 1) {
        // Expanded first: a row of 32-bit pixels made in steps that its reads match.
        const MonoQuads quads(values);
        std::vector<BYTE> expanded(walk.nBytes);
        CombineRowsBy(table, patterns, walk, [&](const BYTE* pRow) {
            ExpandToWords(pRow, xSource, area.right - area.left, quads, expanded.data());
            return ByteSource(expanded.data());
        });
    } else if (&source.bitmap != &target) {
        CombineRowsBy(table, patterns, walk, [](const BYTE* pRow) { return ByteSource(pRow); });
    } else {
        // Each source row is copied out before its row is written.
        std::vector<BYTE> copy(walk.nBytes);
        CombineRowsBy(table, patterns, walk, [&](const BYTE* pRow) {
            std::memcpy(copy.data(), pRow, walk.nBytes);
            return ByteSource(copy.data());
        });
    }
    return true;
}

} // namespace gdi
