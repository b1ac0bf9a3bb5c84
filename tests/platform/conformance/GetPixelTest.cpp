// GetPixel of memory contexts: black (0) or white (0xFFFFFF) in a monochrome bitmap,
// the colour of the pixel in the screen's format, CLR_INVALID outside the bitmap and
// outside the clip region.
#include "Canvas.h"
#include "Colour.h"
#include "DC.h"
#include "DevicePixels.h"
#include "GeometryPrinters.h"
#include "Rgn.h"
#include "StaticColours.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

TEST(MonochromeBitmap, GetPixelIsBlackForZeroWhiteForOneInvalidOutside) {
    Canvas mask(4, 1, PixelFormat::Mono);
    ASSERT_TRUE(mask.IsValid());
    mask.SetPixels(PixelsOf("0110", PixelFormat::Mono));
    CDC& dc = mask.DC();
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(0, 0, 0));
    const POINT outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 1}, {100, 100}};
    for (POINT pt : outside)
        EXPECT_EQ(dc.GetPixel(pt.x, pt.y), CLR_INVALID) << "point " << pt;
}

TEST(MonochromeBitmap, GetPixelIgnoresTheContextsColours) {
    Canvas mask(2, 1, PixelFormat::Mono);
    ASSERT_TRUE(mask.IsValid());
    mask.SetPixels(PixelsOf("01", PixelFormat::Mono));
    SetTextColor(mask.Hdc(), RGB(255, 0, 0));
    SetBkColor(mask.Hdc(), RGB(0, 0, 255));
    EXPECT_EQ(mask.DC().GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(mask.DC().GetPixel(1, 0), RGB(255, 255, 255));
}

TEST(ScreenBitmap, GetPixelGivesTheStaticColours) {
    Canvas canvas(kStaticColourCount, 1);
    ASSERT_TRUE(canvas.IsValid());
    std::vector<DWORD> pixels;
    for (COLORREF colour : kStaticColours)
        pixels.push_back(ScreenValueOf(colour));
    canvas.SetPixels(pixels);
    for (int x = 0; x < kStaticColourCount; ++x)
        EXPECT_EQ(canvas.DC().GetPixel(x, 0), kStaticColours[x])
            << "pixel " << x << ", device value " << Hex(pixels[static_cast<size_t>(x)]);
    EXPECT_EQ(canvas.DC().GetPixel(kStaticColourCount, 0), CLR_INVALID) << "past the right edge";
    EXPECT_EQ(canvas.DC().GetPixel(0, -1), CLR_INVALID) << "above the top";
}

const WineDeviation kReadsPixelsOutsideTheClip = {
    "reads the pixels of the bitmap outside the clip region too"};

class GetPixelOutsideTheClip : public testing::TestWithParam<PixelFormat> {};

TEST_P(GetPixelOutsideTheClip, IsInvalid) {
    Canvas canvas(4, 2, GetParam());
    ASSERT_TRUE(canvas.IsValid());
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(1, 0, 3, 1));
    ASSERT_NE(canvas.DC().SelectClipRgn(&clip), ERROR);
    EXPECT_EQ(canvas.DC().GetPixel(1, 0), RGB(0, 0, 0)) << "inside the clip region";
    const POINT outside[] = {{0, 0}, {3, 0}, {1, 1}};
    for (POINT pt : outside)
        EXPECT_EQ_OR_WINE(CLR_INVALID, RGB(0, 0, 0), canvas.DC().GetPixel(pt.x, pt.y),
                          kReadsPixelsOutsideTheClip)
            << "point " << pt << ", in the bitmap, outside the clip region";
}

INSTANTIATE_TEST_SUITE_P(Formats, GetPixelOutsideTheClip,
                         testing::Values(PixelFormat::Mono, PixelFormat::Screen),
                         [](const testing::TestParamInfo<PixelFormat>& param) {
                             return NameOf(param.param);
                         });

} // namespace
