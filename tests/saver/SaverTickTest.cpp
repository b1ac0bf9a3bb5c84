// The tick: bounce and wrap at the window's edges, the frame step, other timers,
// and one update that brings every change of the tick to the screen.
#include "SaverProbe.h"

using namespace savertest;

namespace {

const int kMoveWrap = 0;
const int kMoveBounce = 1;

class SaverTick : public testing::Test {
protected:
    void TearDown() override {
        if (m_pWnd != nullptr)
            DestroySaver(m_hWnd);
    }

    // A 160 x 160 sprite in a borderless window at (0, 0).
    void Create(int nMoveMode, BOOL bReverseOnBounce, SIZE size = SIZE{640, 480}) {
        m_pWnd = CreateSaver(new ProbeSaverWnd(nMoveMode, bReverseOnBounce),
                             RECT{0, 0, size.cx, size.cy});
        ASSERT_NE(m_pWnd, nullptr);
        m_hWnd = m_pWnd->m_hWnd;
        m_pSprite = SpriteOf(m_pWnd);
        ASSERT_NE(m_pSprite, nullptr);
        ASSERT_EQ(m_pSprite->m_size, (SIZE{160, 160}));
    }

    void Place(POINT pt, SIZE velocity, int nFrame = 4) {
        m_pSprite->SetFrame(nFrame, FALSE);
        m_pSprite->SetForward(TRUE);
        m_pSprite->SetPosition(pt, FALSE);
        m_pSprite->SetVelocity(velocity.cx, velocity.cy);
    }

    void Tick(UINT_PTR nID = CSaverWnd::kTimerId) { m_pWnd->SendMessage(WM_TIMER, nID, 0); }

    ProbeSaverWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
    CSprite* m_pSprite = nullptr;
};

struct MoveCase {
    const char* what;
    POINT from;
    SIZE velocity;
    POINT to;
    SIZE velocityAfter;
    bool bFlipsDirection; // with reversing on bounce
};

// 640 x 480, sprite 160 x 160.
const MoveCase kBounceCases[] = {
    {"right edge reached", {480, 100}, {3, 0}, {477, 100}, {-3, 0}, true},
    {"left edge crossed", {-2, 100}, {-3, 0}, {1, 100}, {3, 0}, true},
    {"bottom edge reached", {100, 320}, {0, 2}, {100, 318}, {0, -2}, false},
    {"top edge crossed", {100, -1}, {1, -2}, {101, 1}, {1, 2}, false},
    {"corner", {480, 320}, {3, 3}, {477, 317}, {-3, -3}, true},
    {"just inside on the right", {479, 100}, {1, 1}, {480, 101}, {1, 1}, false},
    {"just inside on the left", {0, 0}, {-1, -1}, {-1, -1}, {-1, -1}, false},
    {"standing still inside", {200, 200}, {0, 0}, {200, 200}, {0, 0}, false},
};

TEST_F(SaverTick, BounceTurnsTheVelocityAtTheEdgesItTouches) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, FALSE));
    for (const MoveCase& c : kBounceCases) {
        Place(c.from, c.velocity);
        Tick();
        EXPECT_EQ(m_pSprite->m_ptPos, c.to) << c.what;
        EXPECT_EQ(m_pSprite->GetVelocity(), c.velocityAfter) << c.what;
        EXPECT_TRUE(m_pSprite->IsForward()) << c.what << ": not reversing on bounce";
        EXPECT_EQ(m_pSprite->GetFrame(), 5) << c.what << ": the frame steps forwards";
    }
}

TEST_F(SaverTick, BounceOffTheLeftOrRightEdgeReversesTheFramesWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, TRUE));
    for (const MoveCase& c : kBounceCases) {
        Place(c.from, c.velocity);
        Tick();
        EXPECT_EQ(m_pSprite->m_ptPos, c.to) << c.what;
        EXPECT_EQ(m_pSprite->GetVelocity(), c.velocityAfter) << c.what;
        EXPECT_EQ(m_pSprite->IsForward(), c.bFlipsDirection ? FALSE : TRUE) << c.what;
        EXPECT_EQ(m_pSprite->GetFrame(), c.bFlipsDirection ? 3 : 5)
            << c.what << ": the frame steps in the new direction";
    }
}

TEST_F(SaverTick, BounceFlipsABackwardsSpriteForwardAgain) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, TRUE));
    Place(POINT{480, 100}, SIZE{3, 0}, 0);
    m_pSprite->SetForward(FALSE);
    Tick();
    EXPECT_TRUE(m_pSprite->IsForward());
    EXPECT_EQ(m_pSprite->GetFrame(), 1);
}

// In a window narrower than the sprite both horizontal tests hold: the velocity is
// negated twice and keeps its sign, and the frame direction flips once.
TEST_F(SaverTick, ASpriteOverhangingBothSidesKeepsItsVelocityAndFlipsOnce) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, TRUE, SIZE{150, 480}));
    Place(POINT{-5, 100}, SIZE{3, 0});
    Tick();
    EXPECT_EQ(m_pSprite->m_ptPos, (POINT{-2, 100}));
    EXPECT_EQ(m_pSprite->GetVelocity(), (SIZE{3, 0}));
    EXPECT_FALSE(m_pSprite->IsForward()) << "flipped exactly once";
    EXPECT_EQ(m_pSprite->GetFrame(), 3);
}

// 640 x 480, sprite 160 x 160.
const MoveCase kWrapCases[] = {
    {"left on the right", {640, 100}, {3, 0}, {-157, 100}, {3, 0}, false},
    {"exactly its width out on the left", {-160, 100}, {-3, 0}, {-163, 100}, {-3, 0}, false},
    {"more than its width out on the left", {-163, 100}, {-3, 0}, {637, 100}, {-3, 0}, false},
    {"left at the bottom", {100, 480}, {0, 2}, {100, -158}, {0, 2}, false},
    {"exactly its height out at the top", {100, -160}, {0, -2}, {100, -162}, {0, -2}, false},
    {"more than its height out at the top", {100, -161}, {0, -2}, {100, 478}, {0, -2}, false},
    {"touching the right edge", {480, 100}, {3, 0}, {483, 100}, {3, 0}, false},
    {"overhanging the right edge", {639, 479}, {1, 1}, {640, 480}, {1, 1}, false},
    {"through the bottom-right corner", {640, 480}, {-1, -1}, {-161, -161}, {-1, -1}, false},
};

TEST_F(SaverTick, WrapBringsTheSpriteBackFromTheOppositeSide) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveWrap, TRUE));
    for (const MoveCase& c : kWrapCases) {
        Place(c.from, c.velocity);
        Tick();
        EXPECT_EQ(m_pSprite->m_ptPos, c.to) << c.what;
        EXPECT_EQ(m_pSprite->GetVelocity(), c.velocityAfter) << c.what;
        EXPECT_TRUE(m_pSprite->IsForward()) << c.what << ": wrapping never reverses";
        EXPECT_EQ(m_pSprite->GetFrame(), 5) << c.what;
    }
}

TEST_F(SaverTick, AnyMoveModeButOneWraps) {
    for (int nMode : {0, 2, -1}) {
        ASSERT_NO_FATAL_FAILURE(Create(nMode, TRUE));
        Place(POINT{640, 100}, SIZE{3, 0});
        Tick();
        EXPECT_EQ(m_pSprite->m_ptPos, (POINT{-157, 100})) << "move mode " << nMode;
        DestroySaver(m_hWnd);
        m_pWnd = nullptr;
    }
}

TEST_F(SaverTick, TheFrameStepWrapsAfterTheLastFrame) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveWrap, FALSE));
    Place(POINT{100, 100}, SIZE{0, 0}, 35);
    Tick();
    EXPECT_EQ(m_pSprite->GetFrame(), 0);
    EXPECT_EQ(m_pSprite->m_ptPos, (POINT{100, 100})) << "velocity (0, 0) stays in place";
}

TEST_F(SaverTick, OtherTimersMoveNothing) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, TRUE));
    for (UINT_PTR nID : {UINT_PTR(0), UINT_PTR(1), CSaverWnd::kTimerId - 1, CSaverWnd::kTimerId + 1,
                         CSaverWnd::kTimerId + 0x10000}) {
        Place(POINT{480, 100}, SIZE{3, 2}, 6);
        m_pWnd->ClearDirtyList();
        Tick(nID);
        EXPECT_EQ(m_pSprite->m_ptPos, (POINT{480, 100})) << "timer " << nID;
        EXPECT_EQ(m_pSprite->GetVelocity(), (SIZE{3, 2})) << "timer " << nID;
        EXPECT_EQ(m_pSprite->GetFrame(), 6) << "timer " << nID;
        EXPECT_TRUE(m_pSprite->IsForward()) << "timer " << nID;
        EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty()) << "timer " << nID;
    }
}

TEST_F(SaverTick, EveryTimerMessageReachesTheDefaultProcessing) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveWrap, FALSE));
    Tick(CSaverWnd::kTimerId);
    Tick(5);
    EXPECT_EQ(m_pWnd->Defaulted(WM_TIMER), 2);
}

// The tick ends in one update: the dirty list is empty and the screen shows the
// sprite at its new place and the background at its old one.
TEST_F(SaverTick, TheTickBringsTheChangesToTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveWrap, FALSE));
    Place(POINT{20, 20}, SIZE{0, 0});
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
    m_pWnd->ClearDirtyList();
    PixelGrab before = PixelGrab::Screen(0, 0, 640, 480);

    m_pSprite->SetPosition(400, 300, FALSE);
    ASSERT_FALSE(m_pWnd->m_dirtyList.IsEmpty());
    Tick();
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty())
        << m_pWnd->m_dirtyList.GetCount() << " rectangles not shown";
    PixelGrab after = PixelGrab::Screen(0, 0, 640, 480);

    auto countLit = [](const PixelGrab& grab, int left, int top) {
        int n = 0;
        for (int y = top; y < top + 160; ++y)
            for (int x = left; x < left + 160; ++x)
                n += grab.At(x, y) != kBlack ? 1 : 0;
        return n;
    };
    ASSERT_GT(countLit(before, 20, 20), 0) << "the first paint shows no cube at (20, 20)";
    EXPECT_EQ(countLit(before, 400, 300), 0) << "a cube at (400, 300) before the move";
    EXPECT_EQ(countLit(after, 20, 20), 0) << "the cube is still shown at its old place";
    EXPECT_GT(countLit(after, 400, 300), 0) << "the cube is not shown at its new place";
    EXPECT_EQ(m_pWnd->m_nPaints, 1) << "the tick needs no paint";
}

// Every sprite of the window moves on a tick, and one update shows them all.
TEST_F(SaverTick, EverySpriteOfTheWindowMoves) {
    ASSERT_NO_FATAL_FAILURE(Create(kMoveBounce, FALSE));
    CSprite* pSecond = new CSprite;
    ASSERT_TRUE(pSecond->SetImage(&m_pWnd->m_frameSheet, 0));
    m_pWnd->m_sprites.Add(pSecond);
    Place(POINT{100, 100}, SIZE{2, 1});
    pSecond->SetPosition(480, 300, FALSE);
    pSecond->SetVelocity(3, -1);
    Tick();
    EXPECT_EQ(m_pSprite->m_ptPos, (POINT{102, 101}));
    EXPECT_EQ(pSecond->m_ptPos, (POINT{477, 299}));
    EXPECT_EQ(pSecond->GetVelocity(), (SIZE{-3, -1}));
    EXPECT_EQ(pSecond->GetFrame(), 1);
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty());
}

// A window not at the screen's origin: the edges are those of its client area.
TEST_F(SaverTick, TheEdgesAreTheWindowsOwnWherever) {
    m_pWnd = CreateSaver(new ProbeSaverWnd(kMoveBounce, FALSE), RECT{200, 100, 840, 580});
    ASSERT_NE(m_pWnd, nullptr);
    m_hWnd = m_pWnd->m_hWnd;
    m_pSprite = SpriteOf(m_pWnd);
    ASSERT_NE(m_pSprite, nullptr);
    Place(POINT{480, 100}, SIZE{3, 0});
    Tick();
    EXPECT_EQ(m_pSprite->m_ptPos, (POINT{477, 100}));
    Place(POINT{-2, 100}, SIZE{-3, 0});
    Tick();
    EXPECT_EQ(m_pSprite->m_ptPos, (POINT{1, 100}));
}

} // namespace
