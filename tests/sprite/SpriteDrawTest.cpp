// Drawing a frame in place and through a temporary buffer, and the border,
// checked in pixels read back from the contexts.
#include "SpriteTestSupport.h"

#include "Colour.h"

#include <sstream>

using namespace spritetest;
using testsupport::ColourOf;
using testsupport::Hex;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kOffWhite = PALETTERGB(255, 251, 247);
const int kSize = 400;
const RECT kExampleClip = {150, 60, 400, 400};
const RECT kExampleArea = {150, 60, 260, 210};
const POINT kExampleSource = {210, 170};

// Pixels of area in after: opaque sheet pixels from the sheet starting at src (black for a
// silhouette), transparent ones from under.
testing::AssertionResult FrameDrawn(const PixelGrab& after, const PixelGrab& under,
                                    const PixelGrab& sheet, const RECT& area, POINT src,
                                    bool bSilhouette = false, bool bMask = true) {
    int nWrong = 0;
    std::ostringstream first;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            int sx = src.x + x - area.left, sy = src.y + y - area.top;
            bool bOpaque = !bMask || PatternIndex(sx, sy) != kTransparent;
            COLORREF expected = !bOpaque ? under.At(x, y) : bSilhouette ? kBlack : sheet.At(sx, sy);
            if (after.At(x, y) != expected && nWrong++ < 5)
                first << " (" << x << ", " << y << ") is " << Hex(after.At(x, y)) << ", not "
                      << Hex(expected) << (bOpaque ? " from sheet (" : " from under (") << sx
                      << ", " << sy << ");";
        }
    }
    if (nWrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << nWrong << " pixels wrong:" << first.str();
}

testing::AssertionResult UnchangedOutside(const PixelGrab& after, const PixelGrab& before,
                                          const RECT& area) {
    int nWrong = 0;
    std::ostringstream first;
    for (int y = after.Top(); y < after.Top() + after.Height(); ++y) {
        for (int x = after.Left(); x < after.Left() + after.Width(); ++x) {
            bool bInside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            if (!bInside && after.At(x, y) != before.At(x, y) && nWrong++ < 5)
                first << " (" << x << ", " << y << ") changed from " << Hex(before.At(x, y))
                      << " to " << Hex(after.At(x, y)) << ";";
        }
    }
    if (nWrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << nWrong << " pixels outside changed:" << first.str();
}

PixelGrab GrabAll(Canvas& buffer) {
    return PixelGrab(buffer.Hdc(), 0, 0, kSize, kSize);
}

class SpriteDrawTest : public SpriteWindowFixture {
protected:
    static void SetUpTestSuite() {
        s_pSheet = new CMyBitmap256;
        LoadPatternSheet(*s_pSheet);
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hdc, s_pSheet->m_pBitmap->m_hObject);
        s_pSheetPixels = new PixelGrab(hdc, 0, 0, 1440, 640);
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
    }
    static void TearDownTestSuite() {
        delete s_pSheetPixels;
        delete s_pSheet;
    }
    void SetUp() override {
        SpriteWindowFixture::SetUp();
        m_target = std::make_unique<Canvas>(kSize, kSize);
        FillChecker(m_target->Hdc(), kSize, kSize, kNavy, kOlive);
        // Frame 10 of the sheet at (100, 50).
        m_sprite.SetPosition(100, 50, FALSE);
        ASSERT_TRUE(m_sprite.SetImage(s_pSheet, 0));
        m_sprite.SetFrame(10, FALSE);
    }
    void TearDown() override {
        m_target.reset();
        SpriteWindowFixture::TearDown();
    }

    static CMyBitmap256* s_pSheet;
    static PixelGrab* s_pSheetPixels;
    std::unique_ptr<Canvas> m_target;
    CSprite m_sprite;
};

CMyBitmap256* SpriteDrawTest::s_pSheet = nullptr;
PixelGrab* SpriteDrawTest::s_pSheetPixels = nullptr;

} // namespace

// The reference the other tests compare against: on a true-colour screen the
// sheet's own bitmap holds exactly the colour table's colours.
TEST_F(SpriteDrawTest, SheetReferenceHoldsTheColourTable) {
    if (IsPaletteDisplay())
        GTEST_SKIP() << "on a palette display the sheet holds the palette's nearest colours";
    for (int y = 0; y < 640; y += 37) {
        for (int x = 0; x < 1440; x += 41) {
            ASSERT_EQ(s_pSheetPixels->At(x, y), ColourOf(SheetColour(PatternIndex(x, y))))
                << "sheet pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(SpriteDrawTest, InPlaceDrawsTheClippedCellAndLeavesNoClipRegion) {
    PixelGrab before = GrabAll(*m_target);
    m_sprite.Draw(&m_target->DC(), &m_target->DC(), &kExampleClip);
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(FrameDrawn(after, before, *s_pSheetPixels, kExampleArea, kExampleSource));
    EXPECT_TRUE(UnchangedOutside(after, before, kExampleArea));
    HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(m_target->Hdc(), hRgn), 0) << "no clip region after an in-place draw";
    DeleteObject(hRgn);
}

TEST_F(SpriteDrawTest, InPlaceReplacesAClipRegionTheContextHad) {
    HRGN hLeft = CreateRectRgn(0, 0, 200, kSize);
    SelectClipRgn(m_target->Hdc(), hLeft);
    DeleteObject(hLeft);
    PixelGrab before = GrabAll(*m_target);
    m_sprite.Draw(&m_target->DC(), &m_target->DC(), &kExampleClip);
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(FrameDrawn(after, before, *s_pSheetPixels, kExampleArea, kExampleSource))
        << "drawn right of 200 too";
    HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(m_target->Hdc(), hRgn), 0) << "the earlier clip region is not restored";
    DeleteObject(hRgn);
}

TEST_F(SpriteDrawTest, NullSourceDrawsInPlace) {
    PixelGrab before = GrabAll(*m_target);
    m_sprite.Draw(&m_target->DC(), nullptr, &kExampleClip);
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(FrameDrawn(after, before, *s_pSheetPixels, kExampleArea, kExampleSource));
    EXPECT_TRUE(UnchangedOutside(after, before, kExampleArea));
    HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(m_target->Hdc(), hRgn), 0);
    DeleteObject(hRgn);
}

TEST_F(SpriteDrawTest, ThroughBufferTakesTheBackgroundFromTheSource) {
    Canvas source(kSize, kSize);
    FillChecker(source.Hdc(), kSize, kSize, kMaroon, kTeal);
    PixelGrab sourceBefore(source.Hdc(), 0, 0, kSize, kSize);
    PixelGrab before = GrabAll(*m_target);
    m_sprite.Draw(&m_target->DC(), &source.DC(), &kExampleClip);
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(FrameDrawn(after, sourceBefore, *s_pSheetPixels, kExampleArea, kExampleSource))
        << "transparent pixels show the source";
    EXPECT_TRUE(UnchangedOutside(after, before, kExampleArea));
    PixelGrab sourceAfter(source.Hdc(), 0, 0, kSize, kSize);
    EXPECT_TRUE(UnchangedOutside(sourceAfter, sourceBefore, RECT{0, 0, 0, 0}))
        << "the source is only read";
}

TEST_F(SpriteDrawTest, SpriteInsideTheClipIsDrawnWhole) {
    PixelGrab before = GrabAll(*m_target);
    RECT clip = {0, 0, kSize, kSize};
    m_sprite.SetFrame(35, FALSE); // column 8, row 3
    m_sprite.Draw(&m_target->DC(), &m_target->DC(), &clip);
    PixelGrab after = GrabAll(*m_target);
    RECT area = {100, 50, 260, 210};
    EXPECT_TRUE(FrameDrawn(after, before, *s_pSheetPixels, area, POINT{8 * 160, 3 * 160}));
    EXPECT_TRUE(UnchangedOutside(after, before, area));
}

TEST_F(SpriteDrawTest, NothingIsDrawnWithoutOverlapSheetOrVisibility) {
    struct Case {
        const char* pszName;
        RECT clip;
        bool bHide;
        bool bNoSheet;
    };
    const Case cases[] = {
        {"clip misses the sprite", {260, 0, 400, 400}, false, false},
        {"clip touches the corner only", {0, 0, 100, 50}, false, false},
        {"hidden", {0, 0, 400, 400}, true, false},
        {"no sheet", {0, 0, 400, 400}, false, true},
    };
    Canvas source(kSize, kSize);
    FillChecker(source.Hdc(), kSize, kSize, kMaroon, kTeal);
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.SetRect(RECT{100, 50, 260, 210}, FALSE);
        if (!c.bNoSheet) {
            ASSERT_TRUE(sprite.SetImage(s_pSheet, 0));
        }
        if (c.bHide)
            sprite.SetVisible(FALSE, FALSE);
        PixelGrab before = GrabAll(*m_target);
        sprite.Draw(&m_target->DC(), &m_target->DC(), &c.clip);
        sprite.Draw(&m_target->DC(), &source.DC(), &c.clip);
        PixelGrab after = GrabAll(*m_target);
        EXPECT_TRUE(UnchangedOutside(after, before, RECT{0, 0, 0, 0})) << c.pszName;
    }
}

TEST_F(SpriteDrawTest, SilhouetteModePaintsBlackWhereTheFrameIsOpaque) {
    CSprite sprite;
    sprite.SetPosition(100, 50, FALSE);
    ASSERT_TRUE(sprite.SetImage(s_pSheet, 1));
    sprite.SetFrame(10, FALSE);
    PixelGrab before = GrabAll(*m_target);
    sprite.Draw(&m_target->DC(), &m_target->DC(), &kExampleClip);
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(FrameDrawn(after, before, *s_pSheetPixels, kExampleArea, kExampleSource, true));
    EXPECT_TRUE(UnchangedOutside(after, before, kExampleArea));
}

TEST_F(SpriteDrawTest, SheetWithoutMaskIsDrawnOpaqueInEitherMode) {
    CMyBitmap256 sheet;
    LoadPatternSheet(sheet, FALSE);
    for (int nDrawMode : {0, 1}) {
        CSprite sprite;
        sprite.SetPosition(100, 50, FALSE);
        ASSERT_TRUE(sprite.SetImage(&sheet, nDrawMode));
        sprite.SetFrame(10, FALSE);
        PixelGrab before = GrabAll(*m_target);
        sprite.Draw(&m_target->DC(), &m_target->DC(), &kExampleClip);
        PixelGrab after = GrabAll(*m_target);
        EXPECT_TRUE(
            FrameDrawn(after, before, *s_pSheetPixels, kExampleArea, kExampleSource, false, false))
            << "draw mode " << nDrawMode;
    }
}

namespace {

struct BorderCase {
    const char* pszName;
    int nWidth;
    int nInset;
    int nRadius;
    COLORREF crMiddle;
    COLORREF crInner;
};

// From the outside in, k pixels inside the inset edge: off-white, middle, W x inner,
// middle, off-white, then the background.
COLORREF RingColour(const BorderCase& c, int k, COLORREF crOffWhite, COLORREF crBackground) {
    if (k < 0 || k >= c.nWidth + 4)
        return crBackground;
    if (k == 0 || k == c.nWidth + 3)
        return crOffWhite;
    if (k == 1 || k == c.nWidth + 2)
        return c.crMiddle;
    return c.crInner;
}

} // namespace

TEST_F(SpriteDrawTest, BorderRingsAlongEverySide) {
    const BorderCase cases[] = {
        {"defaults", 1, 0, 0, kBlack, kBlack},
        {"coloured rings", 1, 0, 0, kMaroon, kBlue},
        {"wide inner ring, inset", 3, 2, 0, kMaroon, kBlue},
        {"rounded corners", 2, 1, 12, kTeal, kMaroon},
    };
    const RECT rc = {20, 30, 120, 110};
    const int xMid = 70, yMid = 70;
    for (const BorderCase& c : cases) {
        Canvas buffer(200, 200);
        FillSolid(buffer.Hdc(), RECT{0, 0, 200, 200}, kOlive);
        COLORREF crOffWhite = GetNearestColor(buffer.Hdc(), kOffWhite);
        if (!IsPaletteDisplay()) {
            EXPECT_EQ(crOffWhite, RGB(255, 251, 247)) << "exact on a true-colour screen";
        }
        CSprite sprite;
        sprite.m_bBorder = TRUE;
        sprite.m_nBorderWidth = c.nWidth;
        sprite.m_nBorderInset = c.nInset;
        sprite.m_nBorderRadius = c.nRadius;
        sprite.m_crBorderMiddle = c.crMiddle;
        sprite.m_crBorderInner = c.crInner;
        sprite.DrawBorder(&buffer.DC(), rc);
        PixelGrab after(buffer.Hdc(), 0, 0, 200, 200);
        for (int k = -2; k < c.nWidth + 7; ++k) {
            COLORREF expected = RingColour(c, k - c.nInset, crOffWhite, kOlive);
            EXPECT_EQ(Hex(after.At(rc.left + k, yMid)), Hex(expected))
                << c.pszName << ": left side, " << k << " pixels in";
            EXPECT_EQ(Hex(after.At(rc.right - 1 - k, yMid)), Hex(expected))
                << c.pszName << ": right side, " << k << " pixels in";
            EXPECT_EQ(Hex(after.At(xMid, rc.top + k)), Hex(expected))
                << c.pszName << ": top side, " << k << " pixels in";
            EXPECT_EQ(Hex(after.At(xMid, rc.bottom - 1 - k)), Hex(expected))
                << c.pszName << ": bottom side, " << k << " pixels in";
        }
        EXPECT_EQ(Hex(after.At(xMid, yMid)), Hex(kOlive)) << c.pszName << ": hollow inside";
        EXPECT_EQ(GetCurrentObject(buffer.Hdc(), OBJ_PEN), GetStockObject(BLACK_PEN))
            << c.pszName << ": the pen is selected back";
        EXPECT_EQ(GetCurrentObject(buffer.Hdc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH))
            << c.pszName << ": the brush is selected back";
    }
}

TEST_F(SpriteDrawTest, NoBorderUnlessEnabled) {
    CSprite sprite;
    PixelGrab before = GrabAll(*m_target);
    sprite.DrawBorder(&m_target->DC(), RECT{20, 30, 120, 110});
    PixelGrab after = GrabAll(*m_target);
    EXPECT_TRUE(UnchangedOutside(after, before, RECT{0, 0, 0, 0}));
}

// The border lies under the frame: it shows through the transparent pixels, on both
// paths, at the sprite's rectangle moved into the buffer on the buffered path.
TEST_F(SpriteDrawTest, BorderShowsThroughTransparentPixelsOnBothPaths) {
    m_sprite.m_bBorder = TRUE;
    m_sprite.m_crBorderMiddle = kMaroon;
    m_sprite.m_crBorderInner = kBlue;
    const int xTransparent = 153; // sheet column 213: 213 % 7 == 3
    const int yTransparent = 82;  // sheet row 192: 192 % 11 == 5
    ASSERT_EQ(PatternIndex(210 + xTransparent - 150, 0), kTransparent);
    ASSERT_EQ(PatternIndex(0, 170 + yTransparent - 60), kTransparent);
    Canvas source(kSize, kSize);
    FillChecker(source.Hdc(), kSize, kSize, kMaroon, kTeal);
    for (bool bInPlace : {true, false}) {
        FillChecker(m_target->Hdc(), kSize, kSize, kNavy, kOlive);
        CDC* pSrc = bInPlace ? &m_target->DC() : &source.DC();
        PixelGrab under(pSrc->m_hDC, 0, 0, kSize, kSize);
        PixelGrab before = GrabAll(*m_target);
        m_sprite.Draw(&m_target->DC(), pSrc, &kExampleClip);
        PixelGrab after = GrabAll(*m_target);
        COLORREF crOffWhite = GetNearestColor(m_target->Hdc(), kOffWhite);
        const COLORREF rings[] = {crOffWhite, kMaroon, kBlue, kMaroon, crOffWhite};
        const char* pszPath = bInPlace ? "in place" : "through a buffer";
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(Hex(after.At(xTransparent, 209 - k)), Hex(rings[k]))
                << pszPath << ": bottom ring " << k;
            EXPECT_EQ(Hex(after.At(259 - k, yTransparent)), Hex(rings[k]))
                << pszPath << ": right ring " << k;
        }
        EXPECT_EQ(Hex(after.At(xTransparent, 204)), Hex(under.At(xTransparent, 204)))
            << pszPath << ": inside the border the background shows";
        EXPECT_EQ(Hex(after.At(100, yTransparent)), Hex(before.At(100, yTransparent)))
            << pszPath << ": the left ring lies outside the clip";
        EXPECT_EQ(Hex(after.At(xTransparent - 1, 209)), Hex(s_pSheetPixels->At(212, 319)))
            << pszPath << ": the frame covers the border where it is opaque";
    }
}
