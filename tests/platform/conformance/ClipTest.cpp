// Rectangle regions as the clip region of a memory context: what SelectClipRgn and
// GetClipBox report, and that transfers stay inside.
#include "Bitmap.h"
#include "Canvas.h"
#include "CaseName.h"
#include "DC.h"
#include "DevicePixels.h"
#include "GeometryPrinters.h"
#include "Rgn.h"
#include "ScreenContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

TEST(MemoryContext, ClipBoxIsTheSelectedBitmapsExtent) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    RECT rc = {};
    EXPECT_EQ(dc.GetClipBox(&rc), SIMPLEREGION);
    EXPECT_EQ(rc.right - rc.left, 1) << "a new memory context holds a 1 x 1 bitmap";

    ScreenContext screen;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 37, 23));
    HGDIOBJ hOld = dc.SelectObject(&bitmap);
    ASSERT_NE(hOld, nullptr);
    EXPECT_EQ(dc.GetClipBox(&rc), SIMPLEREGION);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 37);
    EXPECT_EQ(rc.bottom, 23);

    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(5, 6, 50, 10));
    EXPECT_NE(dc.SelectClipRgn(&region), ERROR);
    dc.GetClipBox(&rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 6);
    EXPECT_EQ(rc.right, 37) << "the clip region is cut to the bitmap";
    EXPECT_EQ(rc.bottom, 10);

    EXPECT_NE(dc.SelectClipRgn(nullptr), ERROR);
    dc.GetClipBox(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 37) << "removing the clip region gives the whole bitmap again";
    EXPECT_EQ(rc.bottom, 23);
    dc.SelectObject(hOld);
}

TEST(MemoryContext, ClippedTransferLeavesPixelsOutsideTheRegion) {
    Canvas dst(4, 1);
    Canvas src(4, 1);
    ASSERT_TRUE(dst.IsValid() && src.IsValid());
    dst.SetPixels(std::vector<DWORD>(4, 0u));
    src.SetPixels(std::vector<DWORD>(4, AllOnes()));
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(1, 0, 3, 1));
    dst.DC().SelectClipRgn(&region);
    ASSERT_TRUE(dst.DC().BitBlt(0, 0, 4, 1, &src.DC(), 0, 0, SRCCOPY));
    dst.DC().SelectClipRgn(nullptr);
    std::vector<DWORD> expected = {0, AllOnes(), AllOnes(), 0};
    EXPECT_EQ(ColourBits(dst), expected);
}

// A region selected into a memory context holding a 6 x 4 bitmap.
struct ClipCase {
    const char* name;
    bool bRegion; // otherwise the clip region is removed
    RECT region;
    int nSelected; // what SelectClipRgn gives
    int nBox;      // what GetClipBox gives
    RECT box;      // when nBox is not NULLREGION
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

const ClipCase kClipCases[] = {
    {"Inside", true, {1, 1, 3, 2}, SIMPLEREGION, SIMPLEREGION, {1, 1, 3, 2}},
    {"WholeBitmap", true, {0, 0, 6, 4}, SIMPLEREGION, SIMPLEREGION, {0, 0, 6, 4}},
    {"PartlyOutside", true, {4, -5, 50, 50}, SIMPLEREGION, SIMPLEREGION, {4, 0, 6, 4}},
    // The region is kept as it is; only the clip box is cut to the bitmap.
    {"WhollyOutside", true, {10, 10, 20, 20}, SIMPLEREGION, NULLREGION, {}},
    {"Empty", true, {2, 0, 2, 1}, NULLREGION, NULLREGION, {}},
    {"RemovedByNull", false, {}, SIMPLEREGION, SIMPLEREGION, {0, 0, 6, 4}},
};

class ClipRegion : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipRegion, SelectedIntoAMemoryContext) {
    const ClipCase& c = GetParam();
    Canvas canvas(6, 4);
    ASSERT_TRUE(canvas.IsValid());
    CRgn first;
    ASSERT_TRUE(first.CreateRectRgn(1, 1, 2, 2));
    canvas.DC().SelectClipRgn(&first);
    CRgn region;
    if (c.bRegion) {
        ASSERT_TRUE(
            region.CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom));
    }
    EXPECT_EQ(canvas.DC().SelectClipRgn(c.bRegion ? &region : nullptr), c.nSelected)
        << "SelectClipRgn";
    RECT box = {-7, -7, -7, -7};
    EXPECT_EQ(canvas.DC().GetClipBox(&box), c.nBox) << "GetClipBox";
    if (c.nBox == NULLREGION)
        EXPECT_TRUE(IsRectEmpty(&box)) << "the clip box " << box << " is not empty";
    else
        EXPECT_EQ(box, c.box);
}

INSTANTIATE_TEST_SUITE_P(Regions, ClipRegion, testing::ValuesIn(kClipCases), CaseName());

// The context keeps a copy: the region can go at once.
TEST(ClipRegion, IsACopyOfTheRegion) {
    Canvas dst(6, 1);
    Canvas src(6, 1);
    ASSERT_TRUE(dst.IsValid() && src.IsValid());
    dst.SetPixels(PixelsOf("......", PixelFormat::Screen));
    src.SetPixels(PixelsOf("RGBYWK", PixelFormat::Screen));
    {
        CRgn region;
        ASSERT_TRUE(region.CreateRectRgn(2, 0, 4, 1));
        ASSERT_NE(dst.DC().SelectClipRgn(&region), ERROR);
    }
    RECT box = {};
    EXPECT_EQ(dst.DC().GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{2, 0, 4, 1})) << "after the region was deleted";
    ASSERT_TRUE(dst.DC().BitBlt(0, 0, 6, 1, &src.DC(), 0, 0, SRCCOPY));
    EXPECT_TRUE(SamePixels(PixelsOf("..BY..", PixelFormat::Screen), dst.Pixels(), 6));
}

} // namespace
