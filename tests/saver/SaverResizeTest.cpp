// A saver window given a new size: both buffers take it (the background black), the
// sprite keeps its place, frame and velocity and reaches the new area; a size message
// of the size the window has keeps the buffers it has.
#include "SaverProbe.h"

#include <algorithm>
#include <string>

using namespace savertest;

namespace {

const int kMoveWrap = 0;

class SaverResize : public testing::Test {
protected:
    void SetUp() override {
        m_pWnd = CreateSaver(new ProbeSaverWnd(kMoveWrap, FALSE), RECT{0, 0, 320, 240});
        ASSERT_NE(m_pWnd, nullptr);
        m_hWnd = m_pWnd->m_hWnd;
        m_pSprite = SpriteOf(m_pWnd);
        ASSERT_NE(m_pSprite, nullptr);
    }
    void TearDown() override {
        if (m_pWnd != nullptr)
            DestroySaver(m_hWnd);
    }

    void Resize(int nWidth, int nHeight) {
        ASSERT_TRUE(MoveWindow(m_hWnd, 0, 0, nWidth, nHeight, TRUE));
    }

    static SIZE ExtentOf(const CDC& dc) {
        RECT rc;
        dc.GetClipBox(&rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }

    // Whether any pixel of the rectangle, within the buffer, is not black.
    static bool ShowsSomething(const CDC& dc, const RECT& rc) {
        for (int y = rc.top; y < rc.bottom; y += 2)
            for (int x = rc.left; x < rc.right; x += 2)
                if (dc.GetPixel(x, y) != kBlack)
                    return true;
        return false;
    }

    ProbeSaverWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
    CSprite* m_pSprite = nullptr;
};

TEST_F(SaverResize, ASizeMessageOfTheSameSizeKeepsTheBuffers) {
    const HGDIOBJ hBackground = m_pWnd->m_bmpBackground.GetSafeHandle();
    const HGDIOBJ hBackBuffer = m_pWnd->m_bmpBackBuffer.GetSafeHandle();
    ASSERT_NO_FATAL_FAILURE(Resize(320, 240));
    m_pWnd->SendMessage(WM_SIZE, 0, MAKELPARAM(320, 240));
    EXPECT_EQ(m_pWnd->m_bmpBackground.GetSafeHandle(), hBackground) << "background bitmap";
    EXPECT_EQ(m_pWnd->m_bmpBackBuffer.GetSafeHandle(), hBackBuffer) << "back buffer bitmap";
    EXPECT_EQ(ExtentOf(m_pWnd->m_dcBackground), (SIZE{320, 240}));
}

TEST_F(SaverResize, NewSizesGiveBuffersOfThatSizeAndTheSpriteTheNewArea) {
    m_pSprite->SetFrame(4, FALSE);
    m_pSprite->SetPosition(POINT{100, 50}, FALSE);
    m_pSprite->SetVelocity(3, 2);
    const struct {
        int nWidth, nHeight;
        POINT place; // a place in the window only at this size
    } sizes[] = {{640, 480, {400, 300}}, {1141, 641, {960, 470}}, {200, 100, {20, 10}}};
    for (const auto& size : sizes) {
        const std::string shown = std::to_string(size.nWidth) + "x" + std::to_string(size.nHeight);
        const POINT before = m_pSprite->m_ptPos;
        const SIZE velocity = m_pSprite->GetVelocity();
        const int nFrame = m_pSprite->GetFrame();
        ASSERT_NO_FATAL_FAILURE(Resize(size.nWidth, size.nHeight));
        EXPECT_EQ(ExtentOf(m_pWnd->m_dcBackground), (SIZE{size.nWidth, size.nHeight}))
            << shown << ": background";
        EXPECT_EQ(ExtentOf(m_pWnd->m_dcBackBuffer), (SIZE{size.nWidth, size.nHeight}))
            << shown << ": back buffer";
        EXPECT_EQ(m_pWnd->m_dcBackground.GetPixel(size.nWidth - 1, size.nHeight - 1), kBlack)
            << shown << ": the background's far corner";
        EXPECT_EQ(m_pSprite->m_ptPos, before) << shown << ": the sprite's place";
        EXPECT_EQ(m_pSprite->GetVelocity(), velocity) << shown << ": the sprite's velocity";
        EXPECT_EQ(m_pSprite->GetFrame(), nFrame) << shown << ": the sprite's frame";

        // A tick from a place inside only the new size moves it on, without a wrap,
        // and composes it there.
        m_pSprite->SetPosition(size.place, FALSE);
        m_pWnd->SendMessage(WM_TIMER, CSaverWnd::kTimerId, 0);
        const POINT expected{size.place.x + velocity.cx, size.place.y + velocity.cy};
        EXPECT_EQ(m_pSprite->m_ptPos, expected) << shown << ": one step from the new area";
        const RECT spriteRect{expected.x, expected.y,
                              std::min<LONG>(expected.x + m_pSprite->m_size.cx, size.nWidth),
                              std::min<LONG>(expected.y + m_pSprite->m_size.cy, size.nHeight)};
        EXPECT_TRUE(ShowsSomething(m_pWnd->m_dcBackBuffer, spriteRect))
            << shown << ": the back buffer shows nothing of the sprite at (" << expected.x << ", "
            << expected.y << ")";
    }
}

} // namespace
