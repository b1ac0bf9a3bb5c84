// GetDeviceCaps of the screen's context and of memory contexts, whatever bitmap they
// hold: the screen's depth, and the palette's capabilities of a palette display.
#include "Bitmap.h"
#include "DC.h"
#include "Display.h"
#include "ScreenContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

using namespace testsupport;

namespace {

enum class Context { Screen, NewMemory, MemoryHoldingMono, MemoryHoldingCompatible };

struct CapsCase {
    const char* name;
    int nIndex;
    int nMask; // the bits compared; -1 for the whole value
    int nAtEightBits;
    int nAtThirtyTwoBits;
};

void PrintTo(const CapsCase& c, std::ostream* os) {
    *os << c.name;
}

const CapsCase kCapsCases[] = {
    {"BitsPixel", BITSPIXEL, -1, 8, 32},
    {"RasterCapsPalette", RASTERCAPS, RC_PALETTE, RC_PALETTE, 0},
    {"SizePalette", SIZEPALETTE, -1, 256, 0},
    {"NumReserved", NUMRESERVED, -1, 20, 20},
};

std::string NameOf(Context context) {
    switch (context) {
    case Context::Screen:
        return "Screen";
    case Context::NewMemory:
        return "NewMemory";
    case Context::MemoryHoldingMono:
        return "MemoryHoldingMono";
    case Context::MemoryHoldingCompatible:
        return "MemoryHoldingCompatible";
    }
    return "";
}

class DeviceCaps : public testing::TestWithParam<std::tuple<Context, CapsCase>> {};

TEST_P(DeviceCaps, AreTheScreens) {
    const Context context = std::get<0>(GetParam());
    const CapsCase& c = std::get<1>(GetParam());
    ScreenContext screen;
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    if (context == Context::MemoryHoldingMono) {
        ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, nullptr));
    }
    if (context == Context::MemoryHoldingCompatible) {
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen.Dc(), 8, 8));
    }
    HGDIOBJ hOld = bitmap.GetSafeHandle() != nullptr ? memory.SelectObject(&bitmap) : nullptr;
    CDC& dc = context == Context::Screen ? screen.Dc() : memory;

    const int nValue = dc.GetDeviceCaps(c.nIndex) & c.nMask;
    EXPECT_EQ(nValue, IsPaletteDisplay() ? c.nAtEightBits : c.nAtThirtyTwoBits)
        << c.name << " of " << NameOf(context);
    if (hOld != nullptr)
        memory.SelectObject(hOld);
}

INSTANTIATE_TEST_SUITE_P(Caps, DeviceCaps,
                         testing::Combine(testing::Values(Context::Screen, Context::NewMemory,
                                                          Context::MemoryHoldingMono,
                                                          Context::MemoryHoldingCompatible),
                                          testing::ValuesIn(kCapsCases)),
                         [](const testing::TestParamInfo<std::tuple<Context, CapsCase>>& param) {
                             return NameOf(std::get<0>(param.param)) +
                                    std::get<1>(param.param).name;
                         });

TEST(DeviceCaps, PaletteDisplayMeansEightBits) {
    ScreenContext screen;
    const bool bPalette = (screen.Dc().GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    EXPECT_EQ(bPalette, screen.Dc().GetDeviceCaps(BITSPIXEL) == 8)
        << "the program takes 8 bits per pixel for a palette display";
}

} // namespace
