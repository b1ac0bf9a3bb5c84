// The saver window's set-up: the frame sheet by mode, the sprite's random start in
// the order frame, y, x, dy, dx, the state after creation and the timer's period.
#include "SaverProbe.h"

#include "resource.h"

#include <cstdlib>
#include <memory>

using namespace savertest;

namespace {

// What the set-up draws from the generator, replayed from a seed.
struct Draws {
    int frame, y, x, dy, dx;
};

int ReplayBetween(int a, int b) {
    int r = std::rand();
    return b < a ? a : a + r % (b - a + 1);
}

Draws Replay(unsigned seed, SIZE window, SIZE frame, int nLimit) {
    std::srand(seed);
    Draws d;
    d.frame = ReplayBetween(0, 8);
    d.y = ReplayBetween(0, window.cy - frame.cy);
    d.x = ReplayBetween(0, window.cx - frame.cx);
    d.dy = ReplayBetween(-nLimit, nLimit);
    d.dx = ReplayBetween(-nLimit, nLimit);
    return d;
}

// Whether every pixel of the background buffer is black.
bool BackgroundIsBlack(CSaverWnd* pWnd, SIZE size) {
    PixelGrab grab(pWnd->m_dcBackground.GetSafeHdc(), 0, 0, size.cx, size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (grab.At(x, y) != kBlack)
                return false;
    return true;
}

TEST(RandomBetween, IsTheLowerEndPlusTheNextValueModuloTheRangeWidth) {
    const struct {
        int a, b;
    } ranges[] = {{0, 8}, {-3, 3}, {-1, 1}, {5, 5}, {0, 479}, {0, 32767}, {-100, 1000}};
    for (unsigned seed : {1u, 77u, 4242u, 65535u}) {
        for (const auto& range : ranges) {
            std::srand(seed);
            int r = std::rand();
            std::srand(seed);
            int got = RandomBetween(range.a, range.b);
            EXPECT_EQ(got, range.a + r % (range.b - range.a + 1))
                << "RandomBetween(" << range.a << ", " << range.b << ") with seed " << seed;
            EXPECT_GE(got, range.a);
            EXPECT_LE(got, range.b);
        }
    }
}

TEST(RandomBetween, AnEmptyRangeGivesItsLowerEndAndStillTakesOneValue) {
    std::srand(9);
    std::rand();
    int second = std::rand();
    std::srand(9);
    EXPECT_EQ(RandomBetween(0, -120), 0);
    EXPECT_EQ(std::rand(), second) << "one value of the generator is used up";
    EXPECT_EQ(RandomBetween(7, 6), 7);
    EXPECT_EQ(RandomBetween(-1, -3), -1);
}

class SaverSetUp : public testing::Test {
protected:
    void TearDown() override {
        for (HWND hWnd : m_windows)
            DestroySaver(hWnd);
    }

    // A full-screen-mode window (no parent) at (0, 0); srand(seed) runs after the
    // constructor has seeded the generator and before the set-up draws.
    ProbeSaverWnd* CreateFullScreenMode(SIZE size, unsigned seed) {
        ProbeSaverWnd* pWnd = new ProbeSaverWnd;
        std::srand(seed);
        return Keep(CreateSaver(pWnd, RECT{0, 0, size.cx, size.cy}));
    }

    ProbeSaverWnd* CreatePreviewMode(const PreviewParent& parent, unsigned seed) {
        ProbeSaverWnd* pWnd = new ProbeSaverWnd;
        std::srand(seed);
        return Keep(CreateSaver(pWnd, parent.ClientRect(), parent.Handle()));
    }

    ProbeSaverWnd* Keep(ProbeSaverWnd* pWnd) {
        if (pWnd != nullptr)
            m_windows.push_back(pWnd->m_hWnd);
        return pWnd;
    }

    TestApp m_app;
    KeptSpeed m_speed;
    std::vector<HWND> m_windows;
};

TEST_F(SaverSetUp, WithoutAParentTheLargeFrameSheetIsLoaded) {
    ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{640, 480}, 5);
    ASSERT_NE(pWnd, nullptr);
    EXPECT_TRUE(pWnd->m_frameSheet.m_bLoaded) << "resource " << IDB_FRAMES_FULL;
    EXPECT_TRUE(pWnd->m_frameSheet.m_bMask);
    EXPECT_EQ(pWnd->m_frameSheet.m_sizeBitmap, (SIZE{1440, 640}));
    EXPECT_EQ(pWnd->m_frameSheet.m_sizeGrid, (SIZE{9, 4}));
    ASSERT_EQ(pWnd->m_sprites.GetSize(), 1);
    CSprite* pSprite = SpriteOf(pWnd);
    EXPECT_EQ(pSprite->GetImage(), &pWnd->m_frameSheet);
    EXPECT_EQ(pSprite->m_size, (SIZE{160, 160}));
    EXPECT_EQ(pSprite->GetFrameCount(), 36);
    EXPECT_EQ(pSprite->m_nDrawMode, 0);
}

TEST_F(SaverSetUp, WithAParentTheSmallFrameSheetIsLoaded) {
    PreviewParent parent(152, 112);
    ASSERT_NE(parent.Handle(), nullptr);
    ProbeSaverWnd* pWnd = CreatePreviewMode(parent, 5);
    ASSERT_NE(pWnd, nullptr);
    EXPECT_TRUE(pWnd->m_frameSheet.m_bLoaded) << "resource " << IDB_FRAMES_PREVIEW;
    EXPECT_TRUE(pWnd->m_frameSheet.m_bMask);
    EXPECT_EQ(pWnd->m_frameSheet.m_sizeBitmap, (SIZE{360, 160}));
    EXPECT_EQ(pWnd->m_frameSheet.m_sizeGrid, (SIZE{9, 4}));
    ASSERT_EQ(pWnd->m_sprites.GetSize(), 1);
    EXPECT_EQ(SpriteOf(pWnd)->m_size, (SIZE{40, 40}));
    EXPECT_EQ(SpriteOf(pWnd)->GetFrameCount(), 36);
}

// Frame, y, x, dy and dx are drawn in that order: replaying the generator from the
// same seed predicts all five.
TEST_F(SaverSetUp, FullScreenModeDrawsFrameThenYThenXThenDyThenDx) {
    const SIZE window = {640, 480};
    for (unsigned seed : {1u, 2u, 3u, 42u, 1000u, 31337u, 123456u}) {
        ProbeSaverWnd* pWnd = CreateFullScreenMode(window, seed);
        ASSERT_NE(pWnd, nullptr);
        CSprite* pSprite = SpriteOf(pWnd);
        ASSERT_NE(pSprite, nullptr);
        Draws want = Replay(seed, window, SIZE{160, 160}, 3);
        SIZE velocity = pSprite->GetVelocity();
        EXPECT_EQ(pSprite->GetFrame(), want.frame) << "seed " << seed;
        EXPECT_EQ(pSprite->m_ptPos, (POINT{want.x, want.y})) << "seed " << seed;
        EXPECT_EQ(velocity, (SIZE{want.dx, want.dy})) << "seed " << seed;

        EXPECT_GE(pSprite->GetFrame(), 0);
        EXPECT_LE(pSprite->GetFrame(), 8);
        EXPECT_GE(pSprite->m_ptPos.x, 0);
        EXPECT_LE(pSprite->m_ptPos.x, 640 - 160);
        EXPECT_GE(pSprite->m_ptPos.y, 0);
        EXPECT_LE(pSprite->m_ptPos.y, 480 - 160);
        EXPECT_LE(std::abs(velocity.cx), 3);
        EXPECT_LE(std::abs(velocity.cy), 3);
        DestroySaver(pWnd->m_hWnd);
    }
}

TEST_F(SaverSetUp, PreviewModeDrawsTheSameWayWithSlowerVelocities) {
    PreviewParent parent(152, 112);
    ASSERT_NE(parent.Handle(), nullptr);
    for (unsigned seed : {1u, 2u, 3u, 42u, 1000u, 31337u, 123456u}) {
        ProbeSaverWnd* pWnd = CreatePreviewMode(parent, seed);
        ASSERT_NE(pWnd, nullptr);
        CSprite* pSprite = SpriteOf(pWnd);
        ASSERT_NE(pSprite, nullptr);
        Draws want = Replay(seed, SIZE{152, 112}, SIZE{40, 40}, 1);
        SIZE velocity = pSprite->GetVelocity();
        EXPECT_EQ(pSprite->GetFrame(), want.frame) << "seed " << seed;
        EXPECT_EQ(pSprite->m_ptPos, (POINT{want.x, want.y})) << "seed " << seed;
        EXPECT_EQ(velocity, (SIZE{want.dx, want.dy})) << "seed " << seed;

        EXPECT_LE(pSprite->GetFrame(), 8);
        EXPECT_LE(pSprite->m_ptPos.x, 152 - 40);
        EXPECT_LE(pSprite->m_ptPos.y, 112 - 40);
        EXPECT_LE(std::abs(velocity.cx), 1);
        EXPECT_LE(std::abs(velocity.cy), 1);
        DestroySaver(pWnd->m_hWnd);
    }
}

// Over many seeds the first frame covers 0-8 and nothing else, and each velocity
// component takes every value of its range, 0 included.
TEST_F(SaverSetUp, FirstFramesAndVelocitiesCoverTheirRanges) {
    std::vector<int> frames(36, 0), speeds(7, 0);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{320, 240}, seed * 7919u);
        ASSERT_NE(pWnd, nullptr);
        CSprite* pSprite = SpriteOf(pWnd);
        ASSERT_NE(pSprite, nullptr);
        int frame = pSprite->GetFrame();
        ASSERT_GE(frame, 0);
        ASSERT_LT(frame, 36);
        ++frames[static_cast<size_t>(frame)];
        SIZE velocity = pSprite->GetVelocity();
        ASSERT_LE(std::abs(velocity.cx), 3);
        ASSERT_LE(std::abs(velocity.cy), 3);
        ++speeds[static_cast<size_t>(velocity.cx + 3)];
        ++speeds[static_cast<size_t>(velocity.cy + 3)];
        DestroySaver(pWnd->m_hWnd);
    }
    for (int f = 0; f < 36; ++f) {
        if (f <= 8)
            EXPECT_GT(frames[static_cast<size_t>(f)], 0) << "first frame " << f << " never drawn";
        else
            EXPECT_EQ(frames[static_cast<size_t>(f)], 0) << "first frame " << f << " drawn";
    }
    for (int v = -3; v <= 3; ++v)
        EXPECT_GT(speeds[static_cast<size_t>(v + 3)], 0) << "velocity " << v << " never drawn";
}

TEST_F(SaverSetUp, AfterCreationNothingIsDirtyDrawingIsOnAndTheBackgroundIsBlack) {
    ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{640, 480}, 11);
    ASSERT_NE(pWnd, nullptr);
    EXPECT_TRUE(pWnd->m_dirtyList.IsEmpty())
        << pWnd->m_dirtyList.GetCount() << " rectangles left from the sprite's set-up";
    EXPECT_TRUE(pWnd->m_bDrawSprites);
    EXPECT_EQ(g_pCurrentSpriteWnd, pWnd);
    EXPECT_NE(pWnd->m_pPalette, nullptr);
    EXPECT_TRUE(BackgroundIsBlack(pWnd, SIZE{640, 480}));
    EXPECT_EQ(pWnd->m_nPaints, 0) << "set-up draws nothing";
}

// A window smaller than a frame starts the sprite at 0 on that axis; it ticks
// and paints like any other.
TEST_F(SaverSetUp, AWindowSmallerThanAFrameStartsTheSpriteAtZero) {
    const struct {
        SIZE window;
        POINT start; // -1: anywhere in the valid range
    } cases[] = {{{100, 100}, {0, 0}},
                 {{150, 600}, {0, -1}},
                 {{900, 120}, {-1, 0}},
                 {{160, 160}, {0, 0}},
                 {{1, 1}, {0, 0}}};
    for (const auto& c : cases) {
        ProbeSaverWnd* pWnd = CreateFullScreenMode(c.window, 99);
        ASSERT_NE(pWnd, nullptr);
        CSprite* pSprite = SpriteOf(pWnd);
        ASSERT_NE(pSprite, nullptr);
        if (c.start.x == 0)
            EXPECT_EQ(pSprite->m_ptPos.x, 0) << "window " << c.window.cx << " wide";
        else
            EXPECT_LE(pSprite->m_ptPos.x, c.window.cx - 160);
        if (c.start.y == 0)
            EXPECT_EQ(pSprite->m_ptPos.y, 0) << "window " << c.window.cy << " high";
        else
            EXPECT_LE(pSprite->m_ptPos.y, c.window.cy - 160);
        EXPECT_GE(pSprite->m_ptPos.x, 0);
        EXPECT_GE(pSprite->m_ptPos.y, 0);
        for (int i = 0; i < 3; ++i)
            pWnd->SendMessage(WM_TIMER, CSaverWnd::kTimerId, 0);
        UpdateWindow(pWnd->m_hWnd);
        EXPECT_TRUE(pWnd->m_dirtyList.IsEmpty());
        DestroySaver(pWnd->m_hWnd);
    }
}

TEST_F(SaverSetUp, APreviewSmallerThanAFrameStartsTheSpriteAtZero) {
    PreviewParent parent(30, 20);
    ASSERT_NE(parent.Handle(), nullptr);
    ProbeSaverWnd* pWnd = CreatePreviewMode(parent, 99);
    ASSERT_NE(pWnd, nullptr);
    ASSERT_NE(SpriteOf(pWnd), nullptr);
    EXPECT_EQ(SpriteOf(pWnd)->m_ptPos, (POINT{0, 0}));
    for (int i = 0; i < 3; ++i)
        pWnd->SendMessage(WM_TIMER, CSaverWnd::kTimerId, 0);
    UpdateWindow(pWnd->m_hWnd);
    EXPECT_TRUE(pWnd->m_dirtyList.IsEmpty());
}

// Destroying the window deletes its palette (the object deletes itself).
TEST_F(SaverSetUp, DestructionDeletesThePalette) {
    ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{320, 240}, 1);
    ASSERT_NE(pWnd, nullptr);
    ASSERT_NE(pWnd->m_pPalette, nullptr);
    HGDIOBJ hPalette = pWnd->m_pPalette->GetSafeHandle();
    ASSERT_EQ(GetObjectType(hPalette), DWORD(OBJ_PAL));
    DestroySaver(pWnd->m_hWnd);
    EXPECT_EQ(GetObjectType(hPalette), 0u) << "the palette outlived the window";
}

// A window whose default creation refuses: no frame sheet, sprite, palette or timer.
class RefusingSaverWnd : public CSaverWnd {
public:
    RefusingSaverWnd() : CSaverWnd(FALSE) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE)
            return -1;
        return CSaverWnd::DefWindowProc(message, wParam, lParam);
    }
};

TEST_F(SaverSetUp, ARefusedCreationSetsNothingUp) {
    CSpriteWnd* pCurrent = g_pCurrentSpriteWnd;
    RefusingSaverWnd wnd;
    EXPECT_FALSE(wnd.CreateSpriteWnd(0, WS_POPUP, RECT{0, 0, 320, 240}, nullptr, 0, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(wnd.m_frameSheet.m_bLoaded);
    EXPECT_EQ(wnd.m_sprites.GetSize(), 0);
    EXPECT_EQ(wnd.m_pPalette, nullptr);
    EXPECT_FALSE(wnd.m_bDrawSprites);
    EXPECT_EQ(g_pCurrentSpriteWnd, pCurrent);
}

// The period is the stored Speed: with 101 ms, the slowest the settings allow,
// nothing ticks in the first 50 ms (15 ms would have ticked 3 times).
TEST_F(SaverSetUp, TheTimerRunsWithTheStoredSpeed) {
    testsupport::StoreSpeed(101);
    ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{320, 240}, 1);
    ASSERT_NE(pWnd, nullptr);
    PumpMessagesFor(50);
    EXPECT_EQ(pWnd->m_nTicks, 0) << "ticks within 50 ms at a period of 101 ms";
    PumpMessagesFor(1000);
    EXPECT_GE(pWnd->m_nTicks, 5) << "fewer than 5 ticks within 1050 ms at a period of 101 ms";
    EXPECT_LE(pWnd->m_nTicks, 11) << "more ticks within 1050 ms than a period of 101 ms allows";
}

TEST_F(SaverSetUp, WithoutAStoredSpeedTheTimerRunsEvery15Milliseconds) {
    testsupport::ForgetSpeed();
    ProbeSaverWnd* pWnd = CreateFullScreenMode(SIZE{320, 240}, 1);
    ASSERT_NE(pWnd, nullptr);
    PumpMessagesFor(600);
    EXPECT_GE(pWnd->m_nTicks, 8) << "at 15 ms about 40 ticks are due within 600 ms";
    EXPECT_TRUE(KillTimer(pWnd->m_hWnd, CSaverWnd::kTimerId)) << "the saver's timer does not exist";
}

TEST(SaverSetUpWithoutApplication, TheTimerRunsEvery15Milliseconds) {
    ASSERT_EQ(GetApp(), nullptr);
    KeptSpeed speed;
    testsupport::StoreSpeed(400);
    ProbeSaverWnd* pWnd = CreateSaver(new ProbeSaverWnd, RECT{0, 0, 320, 240});
    ASSERT_NE(pWnd, nullptr);
    HWND hWnd = pWnd->m_hWnd;
    PumpMessagesFor(600);
    EXPECT_GE(pWnd->m_nTicks, 8) << "without an application object the period is 15 ms";
    DestroySaver(hWnd);
}

} // namespace
