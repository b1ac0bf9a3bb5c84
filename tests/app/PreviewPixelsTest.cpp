// The preview as the control panel sees it: the application's preview mode puts a
// saver window into a window of ours, and after some ticks that window's client area
// shows the 40-pixel cube on black, turning or drifting. Wine shows nothing of a
// child window that belongs to another process, so parent and preview live in this
// one; the pixels are read back from the screen where the parent's client area lies.
#include "GeometryPrinters.h"
#include "GreyWindow.h"
#include "MessagePump.h"
#include "PixelGrab.h"
#include "SaverApp.h"
#include "SaverWnd.h"
#include "StoredSpeed.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::PixelGrab;

// The preview area of the screen-saver control panel.
const int kAreaWidth = 152;
const int kAreaHeight = 112;
const int kFrame = 40;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// What a screen capture shows: the box around every pixel that is not black.
struct PictureFacts {
    int nBlack = 0;
    int nWhite = 0;
    RECT rcNonBlack = {0, 0, 0, 0}; // empty when everything is black
};

std::string Describe(const RECT& rc) {
    std::ostringstream text;
    text << rc;
    return text.str();
}

// The client area of hWnd as the screen shows it, children and all (the native layer's
// window contexts hold each window's own pixels).
PixelGrab ScreenCapture(HWND hWnd, int nWidth, int nHeight) {
    POINT ptOrigin = {0, 0};
    ClientToScreen(hWnd, &ptOrigin);
    return PixelGrab::Screen(ptOrigin.x, ptOrigin.y, nWidth, nHeight);
}

PictureFacts FactsOf(const PixelGrab& shot) {
    PictureFacts facts;
    RECT& rc = facts.rcNonBlack;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            COLORREF c = shot.At(shot.Left() + x, shot.Top() + y);
            facts.nWhite += c == kWhite;
            if (c == kBlack) {
                ++facts.nBlack;
                continue;
            }
            RECT rcPixel = {x, y, x + 1, y + 1};
            UnionRect(&rc, &rc, &rcPixel);
        }
    }
    return facts;
}

// Grey shows wherever the preview does not cover the area.
HWND CreatePreviewArea() {
    return testsupport::CreateGreyWindow("", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                         RECT{60, 60, 60 + kAreaWidth, 60 + kAreaHeight});
}

// The timer runs at the default 15 ms: the stored Speed is taken away for the test.
class DefaultSpeed {
public:
    DefaultSpeed() { testsupport::ForgetSpeed(); }

private:
    testsupport::KeptSpeed m_kept;
};

class PreviewPixelsTest : public testing::Test {
protected:
    void SetUp() override {
        m_hArea = CreatePreviewArea();
        ASSERT_NE(m_hArea, nullptr) << "cannot create the preview area";
        m_strHandle = std::to_string(reinterpret_cast<ULONG_PTR>(m_hArea));
        m_args = {"Quibel.scr", "/p", m_strHandle};
        for (std::string& arg : m_args)
            m_argv.push_back(&arg[0]);
        m_argv.push_back(nullptr);
        m_app.InitApplication(GetModuleHandleA(nullptr), 3, m_argv.data());
        ASSERT_TRUE(m_app.InitInstance());
        m_pPreview = dynamic_cast<CSaverWnd*>(m_app.m_pMainWnd);
        ASSERT_NE(m_pPreview, nullptr) << "/p " << m_strHandle << " made no saver window";
        ASSERT_EQ(GetParent(m_pPreview->m_hWnd), m_hArea) << "the preview's parent";
    }

    void TearDown() override {
        if (m_hArea != nullptr)
            DestroyWindow(m_hArea);
        while (testsupport::TakeQuitMessage()) {
        }
    }

    // Where the preview's sprite lies now, in the area's client coordinates (the
    // preview covers the area from its top-left corner).
    RECT SpriteRect() const {
        const CSprite* pSprite = static_cast<const CSprite*>(m_pPreview->m_sprites[0]);
        RECT rc = {pSprite->m_ptPos.x, pSprite->m_ptPos.y, pSprite->m_ptPos.x + pSprite->m_size.cx,
                   pSprite->m_ptPos.y + pSprite->m_size.cy};
        return rc;
    }

    // The cube wraps round at the edges and is then partly or wholly out of view; it
    // comes back within one round of 192 ticks or so.
    bool PumpUntilSpriteWhollyInside() const {
        RECT rcArea = {0, 0, kAreaWidth, kAreaHeight};
        for (int nWaited = 0; nWaited < 5000; nWaited += 20) {
            RECT rcSprite = SpriteRect();
            RECT rcInside;
            IntersectRect(&rcInside, &rcSprite, &rcArea);
            if (EqualRect(&rcInside, &rcSprite))
                return true;
            testsupport::PumpFor(20);
        }
        return false;
    }

    // The checks one capture must pass, with the sprite wholly in view; nShot names
    // the capture in the messages.
    void ExpectCubeOnBlack(const PixelGrab& shot, int nShot) const {
        PictureFacts facts = FactsOf(shot);
        const RECT& rcBox = facts.rcNonBlack;
        RECT rcSprite = SpriteRect();
        SCOPED_TRACE("shot " + std::to_string(nShot) + ": non-black pixels within " +
                     Describe(rcBox) + ", sprite at " + Describe(rcSprite) + ", " +
                     std::to_string(facts.nBlack) + " black, " + std::to_string(facts.nWhite) +
                     " white of " + std::to_string(kAreaWidth * kAreaHeight));

        EXPECT_EQ(rcSprite.right - rcSprite.left, kFrame) << "the preview's frames are 40 wide";
        EXPECT_EQ(rcSprite.bottom - rcSprite.top, kFrame) << "and 40 high";
        ASSERT_FALSE(IsRectEmpty(&rcBox)) << "the area is all black: no cube";
        RECT rcInside;
        IntersectRect(&rcInside, &rcBox, &rcSprite);
        EXPECT_TRUE(EqualRect(&rcInside, &rcBox))
            << "pixels that are not black lie outside the sprite: everything but the cube "
               "must be black, the area's grey nowhere";
        EXPECT_GE(rcBox.right - rcBox.left, kFrame / 2) << "too small for the cube";
        EXPECT_GE(rcBox.bottom - rcBox.top, kFrame / 2) << "too small for the cube";
        EXPECT_EQ(facts.nWhite, 0) << "the frames' white background is transparent";
    }

    DefaultSpeed m_speed;
    CSaverApp m_app;
    HWND m_hArea = nullptr;
    std::string m_strHandle;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    CSaverWnd* m_pPreview = nullptr;
};

TEST_F(PreviewPixelsTest, TheCubeTurnsOnBlackInsideTheParent) {
    testsupport::PumpFor(300);
    ASSERT_TRUE(PumpUntilSpriteWhollyInside()) << "the sprite never came wholly into view";
    PixelGrab first = ScreenCapture(m_hArea, kAreaWidth, kAreaHeight);
    ASSERT_TRUE(first.IsValid()) << "cannot read the screen back";
    ExpectCubeOnBlack(first, 1);
    const CSprite* pSprite = static_cast<const CSprite*>(m_pPreview->m_sprites[0]);
    int nFirstFrame = pSprite->m_nFrame;

    testsupport::PumpFor(300);
    ASSERT_TRUE(PumpUntilSpriteWhollyInside()) << "the sprite never came wholly into view";
    PixelGrab second = ScreenCapture(m_hArea, kAreaWidth, kAreaHeight);
    ASSERT_TRUE(second.IsValid()) << "cannot read the screen back";
    ExpectCubeOnBlack(second, 2);
    EXPECT_NE(pSprite->m_nFrame, nFirstFrame) << "the cube did not turn in 300 ms";
    EXPECT_FALSE(first == second) << "the picture did not change in 300 ms of 15 ms ticks";
}

} // namespace
