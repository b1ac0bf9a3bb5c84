#include "PaletteSequences.h"
#include "Display.h"
#include "TestPalettes.h"

#include <gtest/gtest.h>

namespace conformance {

void ExpectSelectPaletteToReturnThePrevious(CDC& dc) {
    PaletteOf256 first(1);
    PaletteOf256 second(2);
    ASSERT_TRUE(first.Created() && second.Created());
    HPALETTE hDefault = dc.SelectPalette(&first.Get(), FALSE);
    EXPECT_EQ(hDefault, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_EQ(dc.SelectPalette(&second.Get(), FALSE), first.Get().GetSafeHandle());
    EXPECT_EQ(dc.SelectPalette(hDefault, FALSE), second.Get().GetSafeHandle());
    EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), OBJ_PAL), hDefault);
    EXPECT_EQ(dc.SelectPalette(static_cast<HPALETTE>(nullptr), FALSE), nullptr)
        << "a null palette selects nothing";
}

void ExpectRealizePaletteToCountTheEntriesMappedAnew(CDC& dc) {
    PaletteOf256 palette(3);
    PaletteOf256 other(4);
    ASSERT_TRUE(palette.Created() && other.Created());
    HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
    UINT first = dc.RealizePalette();
    UINT again = dc.RealizePalette();
    dc.SelectPalette(&other.Get(), FALSE);
    UINT changed = dc.RealizePalette();
    dc.SelectPalette(hOld, FALSE);
    if (testsupport::IsPaletteDisplay()) {
        EXPECT_GT(first, 0u) << "a new palette realised in the foreground maps entries";
        EXPECT_EQ(again, 0u) << "realising the same palette again maps nothing new";
        EXPECT_GT(changed, 0u) << "a palette of other colours maps entries again";
    } else {
        // Without a system palette nothing is ever mapped: a true-colour display never
        // asks for a repaint because of palette changes.
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(again, 0u);
        EXPECT_EQ(changed, 0u);
    }
}

} // namespace conformance
