// LoadCursorA: the program's cursor resources decoded into their shapes, the image chosen
// for the system's cursor size, one handle per resource, and the system's arrow; the
// masks of a monochrome cursor through GetIconInfo.
#include "CursorShape.h"
#include "ResourceTestIds.h"
#include "ResourceTestSupport.h"
#include "gdi/Gdi.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using restest::CursorShape;
using restest::ModuleKind;
using restest::ModuleOf;
using restest::Shown;

struct CursorCase {
    const char* name;
    ModuleKind module;
    LPCSTR lpName;
    CursorShape shape;
};

// The shapes CursorFiles.cpp draws, and the program's invisible cursor (image 1 of its
// script, as image 1 of the test's script is the small cursor).
const CursorCase kCursorCases[] = {
    {"the program's invisible cursor",
     ModuleKind::Program,
     MAKEINTRESOURCEA(IDC_INVISIBLE),
     {32, 32, {0, 0}, [](int, int) { return false; }}},
    {"one bit: opaque, inverted and clear pixels",
     ModuleKind::Program,
     MAKEINTRESOURCEA(IDC_TEST_SMALL),
     {16, 16, {3, 5}, [](int x, int y) { return y < 6 || x < 5; }}},
    {"two sizes: the system's size, four bits, black and blue",
     ModuleKind::Program,
     MAKEINTRESOURCEA(IDC_TEST_TWO_SIZES),
     {32, 32, {16, 15}, [](int x, int y) { return y == 0 || (x >= 1 && x < 16); }}},
};

TEST(LoadCursor, DecodesTheCursorsShape) {
    for (const CursorCase& c : kCursorCases) {
        HCURSOR hCursor = LoadCursorA(ModuleOf(c.module), c.lpName);
        ASSERT_NE(hCursor, nullptr) << c.name << ": cursor " << Shown(c.lpName);
        EXPECT_TRUE(restest::HasShape(*hCursor, c.shape)) << c.name;
        EXPECT_EQ(LoadCursorA(ModuleOf(c.module), c.lpName), hCursor)
            << c.name << ": a second load gives another handle";
    }
}

// An arrow pointing up and to the left from its hot spot, within the top left quarter.
TEST(LoadCursor, SystemsArrowPointsFromItsHotSpot) {
    HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(hArrow, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), hArrow) << "a second load gives another handle";
    ASSERT_EQ(hArrow->Width(), 32);
    ASSERT_EQ(hArrow->Height(), 32);
    EXPECT_EQ(hArrow->HotSpot().x, 0);
    EXPECT_EQ(hArrow->HotSpot().y, 0);
    for (int y = 0; y < 11; ++y) {
        EXPECT_TRUE(hArrow->Shows(0, y)) << "left edge, row " << y;
        EXPECT_TRUE(hArrow->Shows(y, y)) << "diagonal edge, row " << y;
        EXPECT_FALSE(hArrow->Shows(y + 1, y)) << "right of the diagonal edge, row " << y;
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x >= 16 || y >= 20) {
                EXPECT_FALSE(hArrow->Shows(x, y)) << "pixel (" << x << ", " << y << ") shows";
            }
        }
    }
}

TEST(LoadCursor, EachResourceHasItsOwnCursor) {
    HCURSOR hSmall = LoadCursorA(ModuleOf(ModuleKind::Program), MAKEINTRESOURCEA(IDC_TEST_SMALL));
    HCURSOR hInvisible =
        LoadCursorA(ModuleOf(ModuleKind::Program), MAKEINTRESOURCEA(IDC_INVISIBLE));
    HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_NE(hSmall, hInvisible);
    EXPECT_NE(hSmall, hArrow);
    EXPECT_NE(hInvisible, hArrow);
}

struct MissingCase {
    const char* name;
    ModuleKind module;
    LPCSTR lpName;
};

const MissingCase kMissingCases[] = {
    {"unknown id", ModuleKind::Program, MAKEINTRESOURCEA(777)},
    {"a bitmap's id", ModuleKind::Program, MAKEINTRESOURCEA(IDB_TEST_BYTES)},
    {"the system's arrow among the program's resources", ModuleKind::Program, IDC_ARROW},
    {"the program's cursor among the system's", ModuleKind::Null, MAKEINTRESOURCEA(IDC_INVISIBLE)},
    {"an id the system does not have", ModuleKind::Null, MAKEINTRESOURCEA(32000)},
    {"a name among the system's", ModuleKind::Null, "ARROW"},
    {"another module", ModuleKind::Foreign, MAKEINTRESOURCEA(IDC_INVISIBLE)},
};

TEST(LoadCursor, NothingForAnotherIdOrModule) {
    for (const MissingCase& c : kMissingCases)
        EXPECT_EQ(LoadCursorA(ModuleOf(c.module), c.lpName), nullptr)
            << c.name << ": cursor " << Shown(c.lpName) << ", " << restest::NameOf(c.module);
}

} // namespace

// The small cursor's masks as stored: its AND mask above its XOR mask, 16 pixels (two
// bytes) a row, the leftmost pixel in the high bit.
TEST(GetIconInfo, GivesAMonochromeCursorsMasksAboveEachOther) {
    HCURSOR hSmall = LoadCursorA(ModuleOf(ModuleKind::Program), MAKEINTRESOURCEA(IDC_TEST_SMALL));
    ASSERT_NE(hSmall, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hSmall, &info));
    EXPECT_FALSE(info.fIcon) << "a cursor";
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 5u);
    EXPECT_EQ(info.hbmColor, nullptr) << "a monochrome cursor";
    BITMAP bm = {};
    ASSERT_EQ(GetObjectA(info.hbmMask, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 16);
    ASSERT_EQ(bm.bmHeight, 32);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes) * 32);
    ASSERT_EQ(GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data()),
              static_cast<LONG>(bits.size()));
    for (int y = 0; y < 32; ++y) {
        const bool bXor = y >= 16;
        const bool bTop = (y % 16) < 6;
        const BYTE want[2] = {
            static_cast<BYTE>(bXor ? (bTop ? 0x3C : 0xF8) : (bTop ? 0x00 : 0xFF)),
            static_cast<BYTE>(bXor ? (bTop ? 0x3C : 0x00) : (bTop ? 0x00 : 0xFF))};
        const BYTE* pRow =
            bits.data() + static_cast<size_t>(y) * static_cast<size_t>(bm.bmWidthBytes);
        EXPECT_TRUE(pRow[0] == want[0] && pRow[1] == want[1])
            << (bXor ? "XOR" : "AND") << " mask, row " << y % 16 << ": " << int(pRow[0]) << " "
            << int(pRow[1]) << ", want " << int(want[0]) << " " << int(want[1]);
    }
    DeleteObject(info.hbmMask);
}

TEST(GetIconInfo, RefusesACursorOfColours) {
    HCURSOR hColours =
        LoadCursorA(ModuleOf(ModuleKind::Program), MAKEINTRESOURCEA(IDC_TEST_TWO_SIZES));
    ASSERT_NE(hColours, nullptr);
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(hColours, &info)) << "this build keeps no colour bitmap of it";
    EXPECT_FALSE(GetIconInfo(nullptr, &info));
}
