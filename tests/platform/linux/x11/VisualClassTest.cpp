// Which visuals the presenter draws for, without a server: PseudoColor of depth 8 and
// TrueColor of every depth, each with its masks; every other class and depth refused
// with one line that names it.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "x11/VisualFormat.h"

#include <string>

namespace {

struct VisualCase {
    int nClass;
    int nDepth;
    unsigned long red, green, blue;
    bool bSupported;
    bool bPalette;
};

const VisualCase kVisuals[] = {
    {PseudoColor, 8, 0, 0, 0, true, true},
    {TrueColor, 8, 0xE0, 0x1C, 0x3, true, false},
    {TrueColor, 15, 0x7C00, 0x3E0, 0x1F, true, false},
    {TrueColor, 16, 0xF800, 0x7E0, 0x1F, true, false},
    {TrueColor, 24, 0xFF0000, 0xFF00, 0xFF, true, false},
    {TrueColor, 30, 0x3FF00000, 0xFFC00, 0x3FF, true, false},
    {TrueColor, 32, 0xFF0000, 0xFF00, 0xFF, true, false},
    {PseudoColor, 4, 0, 0, 0, false, false},
    {PseudoColor, 12, 0, 0, 0, false, false},
    {StaticGray, 1, 0, 0, 0, false, false},
    {StaticGray, 8, 0, 0, 0, false, false},
    {GrayScale, 8, 0, 0, 0, false, false},
    {StaticColor, 8, 0, 0, 0, false, false},
    {DirectColor, 24, 0xFF0000, 0xFF00, 0xFF, false, false},
};

TEST(ClassifyVisual, TakesPseudoColor8AndTrueColorOfAnyDepthAndNamesWhatItRefuses) {
    for (const VisualCase& c : kVisuals) {
        Visual visual{};
        visual.c_class = c.nClass;
        visual.red_mask = c.red;
        visual.green_mask = c.green;
        visual.blue_mask = c.blue;
        const std::string shown =
            std::string(x11::VisualClassName(c.nClass)) + " of depth " + std::to_string(c.nDepth);
        const x11::VisualCheck check = x11::ClassifyVisual(&visual, c.nDepth);
        ASSERT_EQ(check.bSupported, c.bSupported) << shown << ": " << check.error;
        if (!check.bSupported) {
            EXPECT_EQ(check.error, "the X visual is " + shown +
                                       "; only PseudoColor of depth 8 and TrueColor are supported")
                << shown;
            EXPECT_EQ(check.error.find('\n'), std::string::npos) << shown;
            continue;
        }
        EXPECT_TRUE(check.error.empty()) << shown << ": " << check.error;
        EXPECT_EQ(check.format.pVisual, &visual) << shown;
        EXPECT_EQ(check.format.nDepth, c.nDepth) << shown;
        EXPECT_EQ(check.format.bPalette, c.bPalette) << shown;
        EXPECT_EQ(check.format.redMask, c.bPalette ? 0 : c.red) << shown;
        EXPECT_EQ(check.format.greenMask, c.bPalette ? 0 : c.green) << shown;
        EXPECT_EQ(check.format.blueMask, c.bPalette ? 0 : c.blue) << shown;
    }
}

} // namespace
