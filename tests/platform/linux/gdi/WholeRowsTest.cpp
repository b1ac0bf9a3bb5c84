// Natively, transfers between bitmaps of the screen's format, and from monochrome ones
// into it, run on whole rows: every pixel must come out as the raster operation's table
// gives it for the pattern, source and destination pixels, inside the area that the
// clip region, both bitmaps and the rectangle leave, and stay as it was outside it. The
// expected pixels are worked out here from the table's minterms, pixel by pixel.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::Canvas;
using testsupport::PixelFormat;

// Odd sizes, so that rows end inside a word at 8 bits.
const int kTargetWidth = 37;
const int kTargetHeight = 23;
const int kSourceWidth = 41;
const int kSourceHeight = 29;
const COLORREF kBackground = RGB(200, 30, 40);
const COLORREF kText = RGB(20, 40, 220);
const COLORREF kBrush = RGB(90, 160, 10);

enum class From { Format, Mono, Itself };

struct Case {
    const char* name;
    From from;
    DWORD dwRop;
    RECT rect; // x, y, width, height
    POINT ptSource;
    bool bClipped;
    RECT clip;
};

const RECT kNoClip = {0, 0, 0, 0};

const Case kCases[] = {
    {"SRCERASE, inside both", From::Format, SRCERASE, {5, 3, 20, 11}, {7, 9}, false, kNoClip},
    {"SRCERASE, a clip region cutting it",
     From::Format,
     SRCERASE,
     {2, 2, 30, 18},
     {1, 4},
     true,
     {9, 5, 26, 14}},
    {"SRCERASE, past the right and bottom edges",
     From::Format,
     SRCERASE,
     {30, 17, 20, 20},
     {0, 0},
     false,
     kNoClip},
    {"SRCERASE, from before the source's left and top",
     From::Format,
     SRCERASE,
     {3, 2, 19, 13},
     {-5, -4},
     false,
     kNoClip},
    {"SRCERASE, one pixel", From::Format, SRCERASE, {36, 22, 1, 1}, {40, 28}, false, kNoClip},
    {"SRCERASE, the whole width", From::Format, SRCERASE, {0, 0, 37, 23}, {4, 6}, false, kNoClip},
    {"SRCAND, 7 wide", From::Format, SRCAND, {1, 1, 7, 9}, {3, 2}, false, kNoClip},
    {"SRCPAINT, 9 wide", From::Format, SRCPAINT, {4, 5, 9, 4}, {0, 1}, false, kNoClip},
    {"SRCINVERT, 15 wide", From::Format, SRCINVERT, {0, 6, 15, 5}, {20, 3}, false, kNoClip},
    {"NOTSRCERASE, 17 wide", From::Format, NOTSRCERASE, {11, 0, 17, 8}, {2, 13}, false, kNoClip},
    {"MERGECOPY: the brush and the source",
     From::Format,
     MERGECOPY,
     {6, 4, 25, 12},
     {1, 1},
     false,
     kNoClip},
    {"PSDPxax (0xB8) through a clip region",
     From::Format,
     0x00B8074A,
     {0, 0, 37, 23},
     {3, 5},
     true,
     {4, 3, 31, 20}},
    {"mask SRCERASE, on a byte of the source",
     From::Mono,
     SRCERASE,
     {3, 2, 16, 12},
     {8, 0},
     false,
     kNoClip},
    {"mask SRCERASE, three bits into a byte",
     From::Mono,
     SRCERASE,
     {2, 1, 29, 15},
     {3, 5},
     false,
     kNoClip},
    {"mask SRCERASE, a clip region cutting it",
     From::Mono,
     SRCERASE,
     {0, 0, 37, 23},
     {1, 2},
     true,
     {5, 7, 18, 21}},
    {"mask SRCERASE, past the edges",
     From::Mono,
     SRCERASE,
     {25, 12, 30, 30},
     {7, 3},
     false,
     kNoClip},
    {"mask SRCERASE, from before the source's left",
     From::Mono,
     SRCERASE,
     {4, 0, 12, 9},
     {-3, 2},
     false,
     kNoClip},
    {"mask SRCCOPY, 1 wide", From::Mono, SRCCOPY, {10, 2, 1, 17}, {39, 0}, false, kNoClip},
    {"mask SRCAND, 5 wide, seven bits in",
     From::Mono,
     SRCAND,
     {8, 8, 5, 5},
     {7, 7},
     false,
     kNoClip},
    {"mask SRCPAINT, 33 wide", From::Mono, SRCPAINT, {1, 3, 33, 6}, {6, 11}, false, kNoClip},
    {"mask SRCINVERT", From::Mono, SRCINVERT, {0, 0, 37, 23}, {0, 0}, false, kNoClip},
    {"mask MERGECOPY", From::Mono, MERGECOPY, {2, 4, 31, 13}, {5, 1}, false, kNoClip},
    {"itself SRCCOPY, the source below and right",
     From::Itself,
     SRCCOPY,
     {2, 1, 25, 15},
     {5, 4},
     false,
     kNoClip},
    {"itself SRCERASE, the source above and left",
     From::Itself,
     SRCERASE,
     {6, 5, 25, 15},
     {2, 1},
     false,
     kNoClip},
    {"itself SRCINVERT, one pixel along the row",
     From::Itself,
     SRCINVERT,
     {1, 3, 33, 9},
     {0, 3},
     false,
     kNoClip},
    {"itself SRCAND, one row up, clipped",
     From::Itself,
     SRCAND,
     {0, 1, 37, 20},
     {0, 0},
     true,
     {3, 0, 30, 15}},
};

// Repeatable pixels of the given bits: each a device value.
std::vector<DWORD> Noise(int nCount, DWORD mask, unsigned seed) {
    std::vector<DWORD> values(static_cast<size_t>(nCount));
    unsigned state = seed;
    for (DWORD& value : values) {
        state = state * 1103515245u + 12345u;
        value = (state >> 7 ^ state << 9) & mask;
    }
    return values;
}

DWORD ColourBits(HDC hDC) {
    return GetDeviceCaps(hDC, BITSPIXEL) == 8 ? 0xFFu : 0x00FFFFFFu;
}

// The device value of a colour as a brush paints it.
DWORD DeviceValue(COLORREF colour) {
    Canvas one(1, 1);
    HBRUSH hBrush = CreateSolidBrush(colour);
    HGDIOBJ hOld = SelectObject(one.Hdc(), hBrush);
    PatBlt(one.Hdc(), 0, 0, 1, 1, PATCOPY);
    SelectObject(one.Hdc(), hOld);
    DeleteObject(hBrush);
    return one.Pixels()[0];
}

// The table's result, bit by bit: the union of the minterms it holds.
DWORD ByMinterms(DWORD dwRop, DWORD p, DWORD s, DWORD d) {
    const unsigned table = dwRop >> 16 & 0xFFu;
    DWORD result = 0;
    for (unsigned i = 0; i < 8; ++i)
        if ((table >> i & 1u) != 0)
            result |=
                ((i & 4u) != 0 ? p : ~p) & ((i & 2u) != 0 ? s : ~s) & ((i & 1u) != 0 ? d : ~d);
    return result;
}

struct Pictures {
    std::vector<DWORD> target;
    std::vector<DWORD> source;
    int nSourceWidth;
    int nSourceHeight;
};

bool Inside(LONG x, LONG y, const RECT& rc) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// What the transfer leaves in the target.
std::vector<DWORD> Expected(const Case& c, const Pictures& before, DWORD colourBits) {
    const DWORD one = DeviceValue(kBackground);
    const DWORD zero = DeviceValue(kText);
    const DWORD pattern = DeviceValue(kBrush);
    const RECT target = {0, 0, kTargetWidth, kTargetHeight};
    const RECT source = {0, 0, before.nSourceWidth, before.nSourceHeight};
    std::vector<DWORD> pixels = before.target;
    for (LONG y = 0; y < kTargetHeight; ++y)
        for (LONG x = 0; x < kTargetWidth; ++x) {
            const LONG xSource = x - c.rect.left + c.ptSource.x;
            const LONG ySource = y - c.rect.top + c.ptSource.y;
            const RECT drawn = {c.rect.left, c.rect.top, c.rect.left + c.rect.right,
                                c.rect.top + c.rect.bottom};
            if (!Inside(x, y, drawn) || !Inside(x, y, target) ||
                (c.bClipped && !Inside(x, y, c.clip)) || !Inside(xSource, ySource, source))
                continue;
            DWORD s = before.source[static_cast<size_t>(ySource * before.nSourceWidth + xSource)];
            if (c.from == From::Mono)
                s = s != 0 ? one : zero;
            DWORD& d = pixels[static_cast<size_t>(y * kTargetWidth + x)];
            d = ByMinterms(c.dwRop, pattern, s, d) & colourBits;
        }
    return pixels;
}

// The first pixels that differ, as "(x, y) got ... expected ...".
std::string Differences(const std::vector<DWORD>& got, const std::vector<DWORD>& expected) {
    std::ostringstream text;
    int nShown = 0;
    for (size_t i = 0; i < got.size() && nShown < 4; ++i)
        if (got[i] != expected[i]) {
            text << " (" << i % kTargetWidth << ", " << i / kTargetWidth << ") got 0x" << std::hex
                 << got[i] << " expected 0x" << expected[i] << std::dec << ";";
            ++nShown;
        }
    return text.str();
}

std::vector<DWORD> Transferred(const Case& c, Canvas& target, HDC hSource) {
    SetBkColor(target.Hdc(), kBackground);
    SetTextColor(target.Hdc(), kText);
    HBRUSH hBrush = CreateSolidBrush(kBrush);
    HGDIOBJ hOld = SelectObject(target.Hdc(), hBrush);
    HRGN hClip =
        c.bClipped ? CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom) : nullptr;
    SelectClipRgn(target.Hdc(), hClip);
    EXPECT_TRUE(BitBlt(target.Hdc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, hSource,
                       c.ptSource.x, c.ptSource.y, c.dwRop))
        << c.name;
    SelectClipRgn(target.Hdc(), nullptr);
    if (hClip != nullptr)
        DeleteObject(hClip);
    SelectObject(target.Hdc(), hOld);
    DeleteObject(hBrush);
    return target.Pixels();
}

TEST(WholeRows, EveryPixelAsTheTableGivesIt) {
    unsigned seed = 1;
    for (const Case& c : kCases) {
        Canvas target(kTargetWidth, kTargetHeight);
        ASSERT_TRUE(target.IsValid()) << c.name;
        const DWORD colourBits = ColourBits(target.Hdc());
        target.SetPixels(Noise(kTargetWidth * kTargetHeight, colourBits, seed++));
        Pictures before = {target.Pixels(), {}, kTargetWidth, kTargetHeight};
        std::unique_ptr<Canvas> pSource;
        if (c.from != From::Itself) {
            const PixelFormat format =
                c.from == From::Mono ? PixelFormat::Mono : PixelFormat::Screen;
            pSource = std::make_unique<Canvas>(kSourceWidth, kSourceHeight, format);
            ASSERT_TRUE(pSource->IsValid()) << c.name;
            pSource->SetPixels(Noise(kSourceWidth * kSourceHeight,
                                     c.from == From::Mono ? 1u : colourBits, seed++));
            before.nSourceWidth = kSourceWidth;
            before.nSourceHeight = kSourceHeight;
        }
        before.source = pSource != nullptr ? pSource->Pixels() : before.target;
        const std::vector<DWORD> expected = Expected(c, before, colourBits);
        const std::vector<DWORD> got =
            Transferred(c, target, pSource != nullptr ? pSource->Hdc() : target.Hdc());
        EXPECT_TRUE(got == expected) << c.name << ":" << Differences(got, expected);
        EXPECT_TRUE(got != before.target) << c.name << ": the transfer changed nothing";
    }
}

} // namespace
