// What the full-screen saver puts on the screen after a few ticks, compared with
// the frame sheet read straight from the resources: black everywhere but the cube,
// the cube in the art's colours, and nothing of the white background.
#include "FullScreenProbe.h"

#include "WineDeviation.h"
#include "resource.h"

#include <cstdio>

using namespace savertest;
using testsupport::WineDeviation;

namespace {

class CountingFullScreenWnd : public CFullScreenSaverWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kTimerId)
            ++m_nTicks;
        return CFullScreenSaverWnd::WindowProc(message, wParam, lParam);
    }
    int m_nTicks = 0;
};

// What the screen should show at (x, y): the art's colour where the current frame
// is opaque, black elsewhere; -1 for the white background's index.
struct Expected {
    const SheetIndices& sheet;
    POINT pos;
    POINT cell;
    SIZE size;

    bool InSprite(int x, int y) const {
        return x >= pos.x && x < pos.x + size.cx && y >= pos.y && y < pos.y + size.cy;
    }
    int IndexAt(int x, int y) const { return sheet.At(cell.x + x - pos.x, cell.y + y - pos.y); }
    bool Opaque(int x, int y) const { return InSprite(x, y) && IndexAt(x, y) != 255; }
    COLORREF Colour(int x, int y) const {
        return Opaque(x, y) ? ColourOf(sheet.Colour(IndexAt(x, y))) : kBlack;
    }
};

class SaverScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sheet.IsValid()) << "resource " << IDB_FRAMES_FULL;
        m_pWnd = new CountingFullScreenWnd;
        ASSERT_TRUE(m_pWnd->CreateFullScreen());
        m_hWnd = m_pWnd->m_hWnd;
        DWORD start = GetTickCount();
        while (m_pWnd->m_nTicks < 5 && GetTickCount() - start < 5000)
            PumpMessagesFor(20);
        ASSERT_TRUE(IsWindow(m_hWnd)) << "the window closed while running";
        ASSERT_GE(m_pWnd->m_nTicks, 5);
        CSprite* pSprite = SpriteOf(m_pWnd);
        ASSERT_NE(pSprite, nullptr);
        int f = pSprite->GetFrame();
        m_pos = pSprite->m_ptPos;
        m_cell = POINT{(f % 9) * 160, (f / 9) * 160};
        std::printf("[ screen   ] after %d ticks: frame %d at (%ld, %ld)\n", m_pWnd->m_nTicks, f,
                    static_cast<long>(m_pos.x), static_cast<long>(m_pos.y));
    }

    void TearDown() override {
        DestroySaver(m_hWnd);
        WPARAM nCode = 0;
        TakeQuitMessage(&nCode);
    }

    SheetIndices m_sheet{IDB_FRAMES_FULL};
    CountingFullScreenWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
    POINT m_pos = {0, 0};
    POINT m_cell = {0, 0};
};

// On a palette display the art's palette, realised in the foreground, gives the
// screen the art's colours.
const WineDeviation kOnlyStaticColoursAtEightBits = {
    "shows only the 20 static colours on an 8-bit X screen: the dark colours of the art "
    "as the static black"};

TEST_F(SaverScreen, BlackEverywhereButTheCubeInTheArtsColours) {
    if (IsPaletteDisplay() && testsupport::RunningOnWine())
        GTEST_SKIP() << kOnlyStaticColoursAtEightBits;
    SIZE screen = ScreenSize();
    PixelGrab grab = PixelGrab::Screen(0, 0, screen.cx, screen.cy);
    Expected want = {m_sheet, m_pos, m_cell, SIZE{160, 160}};
    int nWrong = 0, nCube = 0, nWhite = 0;
    for (int y = 0; y < screen.cy; ++y) {
        for (int x = 0; x < screen.cx; ++x) {
            COLORREF got = grab.At(x, y);
            nWhite += got == kWhite ? 1 : 0;
            nCube += want.Opaque(x, y) ? 1 : 0;
            if (got != want.Colour(x, y) && ++nWrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                              << ", want 0x" << want.Colour(x, y) << std::dec
                              << (want.InSprite(x, y) ? " (in the sprite)" : "");
        }
    }
    EXPECT_EQ(nWrong, 0) << "pixels that differ";
    EXPECT_EQ(nWhite, 0) << "white pixels";
    EXPECT_GT(nCube, 1000) << "the cube is hardly on the screen";
}

// At 8 bits the shape: nothing lit outside the cube, no white, and every pixel of the
// cube lit.
TEST_F(SaverScreen, AtEightBitsTheCubesShapeWithoutWhite) {
    if (!IsPaletteDisplay())
        GTEST_SKIP() << "checked exactly on a true-colour display";
    SIZE screen = ScreenSize();
    PixelGrab grab = PixelGrab::Screen(0, 0, screen.cx, screen.cy);
    Expected want = {m_sheet, m_pos, m_cell, SIZE{160, 160}};
    int nOutside = 0, nWhite = 0, nLit = 0, nCube = 0;
    for (int y = 0; y < screen.cy; ++y) {
        for (int x = 0; x < screen.cx; ++x) {
            COLORREF got = grab.At(x, y);
            bool bOpaque = want.Opaque(x, y);
            nCube += bOpaque ? 1 : 0;
            nLit += bOpaque && got != kBlack ? 1 : 0;
            nWhite += got == kWhite ? 1 : 0;
            if (!bOpaque && got != kBlack && ++nOutside <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                              << " outside the cube";
        }
    }
    EXPECT_EQ(nOutside, 0) << "lit pixels outside the cube";
    EXPECT_EQ(nWhite, 0) << "white pixels";
    EXPECT_GT(nCube, 1000) << "the cube is hardly on the screen";
    EXPECT_TRUE_OR_WINE(nLit == nCube, nLit * 100 >= nCube * 95, kOnlyStaticColoursAtEightBits)
        << nLit << " of the cube's " << nCube << " pixels lit";
    std::printf("[ screen   ] %d of the cube's %d pixels lit\n", nLit, nCube);
}

} // namespace
