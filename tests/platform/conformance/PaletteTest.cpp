// Logical palettes of 256 entries with PC_NOCOLLAPSE, and the system palette: the 20
// static colours at 0-9 and 246-255, realising a palette in a memory context, and how
// the entries read back. A true-colour display has no system palette.
#include "CaseName.h"
#include "Colour.h"
#include "DC.h"
#include "Display.h"
#include "Palette.h"
#include "PaletteEntries.h"
#include "PaletteSequences.h"
#include "ScreenContext.h"
#include "StaticColours.h"
#include "TestPalettes.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace testsupport;
using namespace conformance;

namespace {

// On a true-colour display the call fails, and the documentation says nothing of the
// entries then.
const WineDeviation kStaticsWithoutPalette = {
    "fills in the static colours though it reports no system palette"};

TEST(Palette, SystemPaletteHoldsTheStaticColours) {
    ScreenContext screen;
    PALETTEENTRY entries[256];
    std::memset(entries, 0x55, sizeof entries);
    UINT count = screen.Dc().GetSystemPaletteEntries(0, 256, entries);
    const bool bPalette = IsPaletteDisplay();
    EXPECT_EQ(count, bPalette ? 256u : 0u);
    for (int i = 0; i < kStaticColourCount; ++i) {
        const int nIndex = StaticPaletteIndex(i);
        const COLORREF colour = ColourOf(entries[nIndex]);
        if (bPalette)
            EXPECT_EQ(colour, kStaticColours[i]) << "system palette entry " << nIndex;
        else
            EXPECT_ON_WINE(colour == kStaticColours[i], kStaticsWithoutPalette)
                << "system palette entry " << nIndex << " is " << Hex(colour);
    }
}

TEST(LogicalPalette, KeepsItsEntriesAndTheirFlags) {
    PaletteOf256 palette(5);
    ASSERT_TRUE(palette.Created());
    EXPECT_EQ(GetObjectType(palette.Get().GetSafeHandle()), static_cast<DWORD>(OBJ_PAL));
    const std::vector<PALETTEENTRY> entries = EntriesOf(palette.Get().GetSafeHandle());
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_TRUE(SameEntry(entries[i], palette.Entries()[i]))
            << "entry " << i << " is " << Describe(entries[i]) << ", made as "
            << Describe(palette.Entries()[i]);
}

// GetPaletteEntries of a range of a palette of 256 entries.
struct RangeCase {
    const char* name;
    UINT nStart;
    UINT nCount;
    bool bNoBuffer;
    UINT nLogical; // what GetPaletteEntries gives
    UINT nSystem;  // what GetSystemPaletteEntries gives on a palette display
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

const RangeCase kRangeCases[] = {
    {"All", 0, 256, false, 256, 256},
    {"LowStatics", 0, 10, false, 10, 10},
    {"HighStatics", 246, 10, false, 10, 10},
    {"PastTheEnd", 250, 10, false, 6, 6},
    {"LastEntry", 255, 1, false, 1, 1},
    {"StartAtTheEnd", 256, 1, false, 0, 0},
    {"NoBufferGivesTheSize", 0, 0, true, 256, 256},
};

class PaletteRange : public testing::TestWithParam<RangeCase> {};

TEST_P(PaletteRange, OfALogicalPalette) {
    const RangeCase& c = GetParam();
    PaletteOf256 palette(6);
    ASSERT_TRUE(palette.Created());
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{1, 2, 3, 4});
    EXPECT_EQ(
        palette.Get().GetPaletteEntries(c.nStart, c.nCount, c.bNoBuffer ? nullptr : entries.data()),
        c.nLogical);
    for (UINT i = 0; i < c.nLogical && !c.bNoBuffer; ++i)
        EXPECT_TRUE(SameEntry(entries[i], palette.Entries()[c.nStart + i]))
            << "entry " << c.nStart + i << " read as " << Describe(entries[i]);
}

// The system palette read through the screen's context and through a memory context,
// as the bitmap's palette rules read it; none on a true-colour display.
class SystemPaletteRange : public testing::TestWithParam<std::tuple<bool, RangeCase>> {};

TEST_P(SystemPaletteRange, OfTheScreen) {
    const bool bMemory = std::get<0>(GetParam());
    const RangeCase& c = std::get<1>(GetParam());
    ScreenContext screen;
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CDC& dc = bMemory ? memory : screen.Dc();
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{1, 2, 3, 4});
    const UINT nGot =
        dc.GetSystemPaletteEntries(c.nStart, c.nCount, c.bNoBuffer ? nullptr : entries.data());
    EXPECT_EQ(nGot, IsPaletteDisplay() ? c.nSystem : 0u);
    for (UINT i = 0; i < nGot && !c.bNoBuffer; ++i) {
        const int nIndex = static_cast<int>(c.nStart + i);
        if (IsStaticPaletteIndex(nIndex)) {
            EXPECT_EQ(ColourOf(entries[i]), StaticColourAt(nIndex))
                << "system palette entry " << nIndex;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteRange, testing::ValuesIn(kRangeCases), CaseName());

INSTANTIATE_TEST_SUITE_P(Palettes, SystemPaletteRange,
                         testing::Combine(testing::Bool(), testing::ValuesIn(kRangeCases)),
                         [](const testing::TestParamInfo<std::tuple<bool, RangeCase>>& param) {
                             return std::string(std::get<0>(param.param) ? "MemoryContext"
                                                                         : "Screen") +
                                    std::get<1>(param.param).name;
                         });

TEST(DefaultPalette, HoldsTheStaticColoursInTheirOrder) {
    const HPALETTE hDefault = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetPaletteEntries(hDefault, 0, 0, nullptr), 20u);
    PALETTEENTRY entries[20] = {};
    ASSERT_EQ(GetPaletteEntries(hDefault, 0, 20, entries), 20u);
    for (int i = 0; i < kStaticColourCount; ++i)
        EXPECT_EQ(ColourOf(entries[i]), kStaticColours[i]) << "default palette entry " << i;
}

struct NearestCase {
    const char* name;
    COLORREF colour;
    UINT nIndex;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.name;
}

const NearestCase kNearestCases[] = {
    {"ExactBlack", RGB(0, 0, 0), 0},     {"ExactWhite", RGB(255, 255, 255), 1},
    {"ExactRed", RGB(255, 0, 0), 2},     {"ExactNavy", RGB(0, 0, 128), 3},
    {"ExactSky", RGB(100, 150, 200), 4}, {"NearRed", RGB(250, 5, 5), 2},
    {"NearBlack", RGB(10, 10, 10), 0},   {"NearWhite", RGB(240, 240, 240), 1},
    {"NearNavy", RGB(0, 0, 100), 3},     {"NearSky", RGB(110, 140, 190), 4},
};

class NearestPaletteIndex : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestPaletteIndex, OfASmallPalette) {
    LogicalPalette palette({{0, 0, 0, 0},
                            {255, 255, 255, 0},
                            {255, 0, 0, PC_NOCOLLAPSE},
                            {0, 0, 128, 0},
                            {100, 150, 200, PC_NOCOLLAPSE}});
    ASSERT_TRUE(palette.Created());
    EXPECT_EQ(GetNearestPaletteIndex(palette.Get().GetSafeHandle(), GetParam().colour),
              GetParam().nIndex)
        << "colour " << Hex(GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Palettes, NearestPaletteIndex, testing::ValuesIn(kNearestCases),
                         CaseName());

TEST(MemoryContext, SelectPaletteReturnsThePreviousPalette) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ExpectSelectPaletteToReturnThePrevious(dc);
    PaletteOf256 background(7);
    ASSERT_TRUE(background.Created());
    HPALETTE hDefault = dc.SelectPalette(&background.Get(), TRUE);
    EXPECT_EQ(hDefault, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)))
        << "selected as a background palette";
    EXPECT_EQ(dc.SelectPalette(hDefault, TRUE), background.Get().GetSafeHandle());
}

TEST(MemoryContext, RealizePaletteCountsTheEntriesMappedAnew) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.RealizePalette(), 0u) << "the default palette's static colours are always mapped";
    ExpectRealizePaletteToCountTheEntriesMappedAnew(dc);
}

// Realised as a foreground palette, a palette puts its PC_NOCOLLAPSE colours into free
// entries of the system palette, a static colour among them too; an entry of flags 0
// whose colour is there already takes none. The static colours stay where they are.
const WineDeviation kMapsWhileFreeEntriesLast = {
    "realises a memory context's palette as a background one: into the entries left free "
    "by the palettes realised before in the process, and onto the nearest colours there "
    "once none are left"};

bool HoldsAll(const std::vector<PALETTEENTRY>& system, const std::vector<PALETTEENTRY>& wanted) {
    for (const PALETTEENTRY& entry : wanted)
        if (EntriesHolding(system, ColourOf(entry)) == 0)
            return false;
    return true;
}

// The system palette entries that the realisation changed.
std::vector<PALETTEENTRY> Changed(const std::vector<PALETTEENTRY>& before,
                                  const std::vector<PALETTEENTRY>& after) {
    std::vector<PALETTEENTRY> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (ColourOf(before[i]) != ColourOf(after[i]))
            changed.push_back(after[i]);
    return changed;
}

TEST(SystemPalette, TakesTheColoursOfTheRealisedPalette) {
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    std::vector<PALETTEENTRY> entries = SaverLikeEntries(77);
    entries[10] = {255, 0, 0, PC_NOCOLLAPSE};
    entries[11] = {0, 0, 255, 0};
    LogicalPalette palette(entries);
    ASSERT_TRUE(palette.Created());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    UINT nBefore = 0;
    const std::vector<PALETTEENTRY> before = SystemPaletteEntries(&nBefore);
    HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
    const UINT nMapped = dc.RealizePalette();
    UINT nAfter = 0;
    const std::vector<PALETTEENTRY> after = SystemPaletteEntries(&nAfter);
    dc.SelectPalette(hOld, FALSE);
    if (!IsPaletteDisplay()) {
        EXPECT_EQ(nMapped, 0u);
        EXPECT_EQ(nAfter, 0u) << "no system palette on a true-colour display";
        return;
    }
    ASSERT_EQ(nAfter, 256u);
    for (int i = 0; i < kStaticColourCount; ++i)
        EXPECT_EQ(ColourOf(after[static_cast<size_t>(StaticPaletteIndex(i))]), kStaticColours[i])
            << "static colour " << i << " at its entry";

    const std::vector<PALETTEENTRY> art(entries.begin() + 12, entries.begin() + 246);
    const bool bAllThere = HoldsAll(after, art) && EntriesHolding(after, red) >= 2;
    const std::vector<PALETTEENTRY> changed = Changed(before, after);
    EXPECT_TRUE_OR_WINE(bAllThere, HoldsAll(entries, changed), kMapsWhileFreeEntriesLast)
        << "the art's 234 colours and a second red; " << changed.size() << " entries changed";
    EXPECT_EQ(EntriesHolding(changed, blue), 0)
        << "the blue entry of flags 0 collapses onto the static blue";
}

} // namespace
