// Natively a large bitmap filled wholly with one colour keeps only the colour: it reads
// as the fill through every call that reads it, takes no memory until a part of it is
// drawn on, and then reads as drawn. The expected pixels come from a 1 x 1 bitmap given
// the same drawing, which is small enough to keep its pixels in memory always.
#include "BitmapPixels.h"
#include "Canvas.h"
#include "ResidentMemory.h"
#include "ScreenContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::Canvas;
using testsupport::PixelFormat;

// 2048 x 1024: 2 MiB at 8 bits, 8 MiB at 32, pages of its own at both.
const int kWidth = 2048;
const int kHeight = 1024;
const long long kMiB = 1 << 20;

enum class Kind { Pattern, Pixel };

// A PatBlt of the area with a brush of the colour and the operation, or a SetPixel of
// the colour at the area's top left.
struct Step {
    Kind kind;
    RECT area;
    COLORREF colour;
    DWORD dwRop;
};

const RECT kWhole = {0, 0, kWidth, kHeight};
const RECT kBeyond = {-10, -20, kWidth + 30, kHeight + 40};
const RECT kBand = {100, 50, 300, 80};
const Step kRedWhole = {Kind::Pattern, kWhole, RGB(200, 30, 40), PATCOPY};
const Step kBlueBand = {Kind::Pattern, kBand, RGB(20, 40, 220), PATCOPY};

struct Drawing {
    const char* name;
    std::vector<Step> steps;
};

const Drawing kDrawings[] = {
    {"nothing drawn", {}},
    {"PATCOPY of the whole", {kRedWhole}},
    {"PATCOPY beyond the edges", {{Kind::Pattern, kBeyond, RGB(10, 250, 90), PATCOPY}}},
    {"WHITENESS, then PATINVERT of the whole",
     {{Kind::Pattern, kWhole, 0, WHITENESS}, {Kind::Pattern, kWhole, RGB(0, 255, 0), PATINVERT}}},
    {"the whole, then a band", {kRedWhole, kBlueBand}},
    {"the whole, then one pixel",
     {kRedWhole, {Kind::Pixel, {kWidth - 1, 7, 0, 0}, RGB(0, 0, 255), 0}}},
    {"the whole, a band, the whole again",
     {kRedWhole, kBlueBand, {Kind::Pattern, kWhole, RGB(0, 128, 128), PATCOPY}}},
    {"the whole, a band, DSTINVERT of the whole",
     {kRedWhole, kBlueBand, {Kind::Pattern, kWhole, 0, DSTINVERT}}},
};

void Draw(HDC hDC, const Step& step) {
    if (step.kind == Kind::Pixel) {
        SetPixel(hDC, step.area.left, step.area.top, step.colour);
        return;
    }
    HBRUSH hBrush = CreateSolidBrush(step.colour);
    HGDIOBJ hOld = SelectObject(hDC, hBrush);
    PatBlt(hDC, step.area.left, step.area.top, step.area.right - step.area.left,
           step.area.bottom - step.area.top, step.dwRop);
    SelectObject(hDC, hOld);
    DeleteObject(hBrush);
}

// The device value a pixel of the given value has after the step, from a 1 x 1 bitmap.
DWORD AfterStep(const Step& step, DWORD value) {
    Canvas one(1, 1);
    one.SetPixels({value});
    Step atOrigin = step;
    atOrigin.area = RECT{0, 0, 1, 1};
    Draw(one.Hdc(), atOrigin);
    return one.Pixels()[0];
}

// The pixels the drawing's steps give a black bitmap of kWidth x kHeight.
std::vector<DWORD> Expected(const Drawing& drawing) {
    std::vector<DWORD> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const Step& step : drawing.steps) {
        RECT area = step.area;
        if (step.kind == Kind::Pixel)
            area = RECT{area.left, area.top, area.left + 1, area.top + 1};
        IntersectRect(&area, &area, &kWhole);
        std::map<DWORD, DWORD> after;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x) {
                DWORD& pixel = pixels[static_cast<size_t>(y) * kWidth + x];
                auto found = after.find(pixel);
                if (found == after.end())
                    found = after.emplace(pixel, AfterStep(step, pixel)).first;
                pixel = found->second;
            }
    }
    return pixels;
}

Drawing Then(const Drawing& drawing, const Step& step) {
    Drawing more = drawing;
    more.steps.push_back(step);
    return more;
}

std::vector<DWORD> Part(const std::vector<DWORD>& pixels, const RECT& rc) {
    std::vector<DWORD> part;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x)
            part.push_back(pixels[static_cast<size_t>(y) * kWidth + x]);
    return part;
}

COLORREF ColourOfValue(DWORD value) {
    Canvas one(1, 1);
    one.SetPixels({value});
    return GetPixel(one.Hdc(), 0, 0);
}

// A part of the bitmap around the band's corner, copied into a small bitmap of the
// screen's format.
const RECT kPart = {90, 40, 154, 72};

std::vector<DWORD> CopiedPart(HDC hSource) {
    Canvas part(kPart.right - kPart.left, kPart.bottom - kPart.top);
    BitBlt(part.Hdc(), 0, 0, part.Width(), part.Height(), hSource, kPart.left, kPart.top, SRCCOPY);
    return part.Pixels();
}

// The same part copied into one bit: 1 where the source has its background colour.
std::vector<DWORD> MonoPart(HDC hSource, COLORREF background) {
    Canvas part(kPart.right - kPart.left, kPart.bottom - kPart.top, PixelFormat::Mono);
    SetBkColor(hSource, background);
    BitBlt(part.Hdc(), 0, 0, part.Width(), part.Height(), hSource, kPart.left, kPart.top, SRCCOPY);
    return part.Pixels();
}

std::vector<DWORD> Matching(const std::vector<DWORD>& pixels, DWORD value) {
    std::vector<DWORD> bits;
    for (DWORD pixel : pixels)
        bits.push_back(pixel == value ? 1u : 0u);
    return bits;
}

TEST(UniformFill, ABitmapReadsAsItsFillAndThenAsDrawn) {
    const POINT points[] = {
        {0, 0}, {kWidth - 1, 7}, {100, 50}, {299, 79}, {kWidth - 1, kHeight - 1}};
    for (const Drawing& drawing : kDrawings) {
        Canvas canvas(kWidth, kHeight);
        ASSERT_TRUE(canvas.IsValid()) << drawing.name;
        for (const Step& step : drawing.steps)
            Draw(canvas.Hdc(), step);
        const std::vector<DWORD> expected = Expected(drawing);
        for (const POINT& pt : points)
            EXPECT_EQ(GetPixel(canvas.Hdc(), pt.x, pt.y),
                      ColourOfValue(expected[static_cast<size_t>(pt.y) * kWidth + pt.x]))
                << drawing.name << ": GetPixel at (" << pt.x << ", " << pt.y << ")";
        const std::vector<DWORD> part = Part(expected, kPart);
        EXPECT_EQ(CopiedPart(canvas.Hdc()), part) << drawing.name << ": BitBlt SRCCOPY of a part";
        EXPECT_EQ(MonoPart(canvas.Hdc(), ColourOfValue(part[0])), Matching(part, part[0]))
            << drawing.name << ": BitBlt to one bit of a part";
        Canvas copy(kWidth, kHeight);
        BitBlt(copy.Hdc(), 0, 0, kWidth, kHeight, canvas.Hdc(), 0, 0, SRCCOPY);
        EXPECT_TRUE(copy.Pixels() == expected) << drawing.name << ": BitBlt SRCCOPY of the whole";
        EXPECT_TRUE(canvas.Pixels() == expected) << drawing.name << ": GetBitmapBits";
        // Drawn on after all those reads: a band of it, then read again.
        Draw(canvas.Hdc(), kBlueBand);
        EXPECT_TRUE(canvas.Pixels() == Expected(Then(drawing, kBlueBand)))
            << drawing.name << ": GetBitmapBits after a band drawn on it";
    }
}

// The bytes of a kWidth x kHeight bitmap of the screen's format.
long long ScreenBitmapBytes() {
    testsupport::ScreenContext screen;
    return static_cast<long long>(kWidth) * kHeight *
           GetDeviceCaps(screen.Dc().GetSafeHdc(), BITSPIXEL) / 8;
}

struct FillCase {
    const char* name;
    COLORREF colour;
    DWORD dwRop;
};

const FillCase kFills[] = {
    {"BLACKNESS", 0, BLACKNESS},
    {"WHITENESS", 0, WHITENESS},
    {"a black brush", RGB(0, 0, 0), PATCOPY},
    {"a red brush", RGB(200, 30, 40), PATCOPY},
};

// Pages are taken when the rows are written: all of them when a part is drawn on a
// fill of a value other than zero, none for zero, which untouched pages read as.
TEST(UniformFill, AWholeFillTakesNoMemoryUntilAPartIsDrawn) {
    for (const FillCase& c : kFills) {
        const Step fill = {Kind::Pattern, kWhole, c.colour, c.dwRop};
        const DWORD value = AfterStep(fill, 0);
        const long long nBytes = ScreenBitmapBytes();
        std::vector<BYTE> bits(static_cast<size_t>(nBytes), 0xAB);
        // From before the bitmap is made: a new canvas is filled with black too.
        const long long nBefore = ResidentAnonymous();
        Canvas canvas(kWidth, kHeight);
        ASSERT_TRUE(canvas.IsValid()) << c.name;
        HBITMAP hBitmap = static_cast<HBITMAP>(GetCurrentObject(canvas.Hdc(), OBJ_BITMAP));
        ASSERT_EQ(GetBitmapBits(hBitmap, 0, nullptr), nBytes) << c.name;
        Draw(canvas.Hdc(), fill);
        GetPixel(canvas.Hdc(), 5, 5);
        CopiedPart(canvas.Hdc());
        GetBitmapBits(hBitmap, static_cast<LONG>(nBytes), bits.data());
        EXPECT_LT(ResidentAnonymous() - nBefore, kMiB)
            << c.name << ": filled and read, " << nBytes << " bytes of pixels";
        SetPixel(canvas.Hdc(), 0, 0, RGB(0, 0, 255));
        const long long nDrawn = ResidentAnonymous() - nBefore;
        if (value == 0)
            EXPECT_LT(nDrawn, kMiB) << c.name << ": a pixel drawn on a fill of zero";
        else
            EXPECT_GT(nDrawn, nBytes - kMiB) << c.name << ": a pixel drawn on a fill of " << value;
    }
}

} // namespace
