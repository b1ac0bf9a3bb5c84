// The sprite's state, geometry, frames and hit tests, and the rectangles it
// reports, read from the dirty list of a real sprite window.
#include "SpriteRecording.h"
#include "SpriteTestSupport.h"

#include "MessageCatcher.h"
#include "TempFile.h"
#include "resource.h"

#include <functional>
#include <memory>

using namespace spritetest;

namespace {

// Read before any sprite exists in this program.
const int kIdBeforeAnySprite = g_nNextSpriteId;

class SpriteTest : public SpriteWindowFixture {
protected:
    void SetUp() override {
        SpriteWindowFixture::SetUp();
        m_messages.Clear();
    }
    static void SetUpTestSuite() {
        s_pSheet = new CMyBitmap256;
        LoadPatternSheet(*s_pSheet);
    }
    static void TearDownTestSuite() {
        delete s_pSheet;
        s_pSheet = nullptr;
    }
    // A sprite at (100, 50) showing the 9 x 4 sheet, with the list emptied.
    void AttachSheet(CSprite& sprite) {
        sprite.SetPosition(100, 50, FALSE);
        ASSERT_TRUE(sprite.SetImage(s_pSheet, 0));
        m_pWnd->ClearDirtyList();
    }
    std::vector<RECT> Dirty() const { return DirtyRects(*m_pWnd); }

    static CMyBitmap256* s_pSheet;
    testsupport::MessageCatcher m_messages;
};

CMyBitmap256* SpriteTest::s_pSheet = nullptr;

const RECT kSeed = {390, 0, 395, 5};

} // namespace

TEST_F(SpriteTest, IdsCountFromZeroAndNewSpriteHasItsDefaults) {
    EXPECT_EQ(kIdBeforeAnySprite, 0) << "the id counter starts at 0";
    int nNext = g_nNextSpriteId;
    CSprite first;
    CSprite second;
    EXPECT_EQ(first.m_nId, nNext);
    EXPECT_EQ(second.m_nId, nNext + 1);
    EXPECT_EQ(g_nNextSpriteId, nNext + 2);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_TRUE(first.IsForward());
    EXPECT_FALSE(first.IsSwapped());
    EXPECT_EQ(first.GetFrameCount(), 0);
    EXPECT_EQ(first.GetFrame(), 0);
    EXPECT_EQ(first.GetImage(), nullptr);
    EXPECT_EQ(first.m_rect, (RECT{0, 0, 0, 0}));
    EXPECT_EQ(first.m_nBorderWidth, 1);
    EXPECT_FALSE(first.m_bBorder);
    EXPECT_FALSE(first.m_bHitTestable);
    EXPECT_FALSE(first.m_bDestSet) << "no destination until SetDestination";
    EXPECT_TRUE(Dirty().empty()) << "construction reports nothing";
}

TEST_F(SpriteTest, SetImageTakesCellSizeAndReportsOldAndNewRectangle) {
    CSprite sprite;
    sprite.SetPosition(100, 50, FALSE);
    m_pWnd->ClearDirtyList();
    ASSERT_TRUE(sprite.SetImage(s_pSheet, 0));
    EXPECT_EQ(sprite.GetFrameCount(), 36);
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_EQ(sprite.m_size, (SIZE{160, 160}));
    EXPECT_EQ(sprite.m_rect, (RECT{100, 50, 260, 210}));
    EXPECT_EQ(sprite.m_nColumns, 9);
    EXPECT_EQ(sprite.m_nRows, 4);
    EXPECT_EQ(sprite.m_nImageWidth, 1440);
    EXPECT_EQ(sprite.m_nImageHeight, 640);
    EXPECT_EQ(sprite.GetImage(), s_pSheet);
    EXPECT_FALSE(sprite.m_bOwnsImage);
    // Not redrawn: both reports are still waiting (an empty rectangle merges with nothing).
    std::vector<RECT> expected = {{100, 50, 260, 210}, {100, 50, 100, 50}};
    EXPECT_EQ(Dirty(), expected);
}

TEST_F(SpriteTest, SetImageRefusesSecondSheetNullSheetAndGridWithoutCells) {
    CSprite sprite;
    EXPECT_FALSE(sprite.SetImage(nullptr, 0));
    EXPECT_FALSE(sprite.m_bHasImage);

    CMyBitmap256 noColumns;
    LoadSolidSheet(noColumns, 20, 20, 1);
    noColumns.m_sizeGrid = {0, 4};
    EXPECT_FALSE(sprite.SetImage(&noColumns, 0)) << "a grid of 0 columns has no cells";
    noColumns.m_sizeGrid = {9, 0};
    EXPECT_FALSE(sprite.SetImage(&noColumns, 0)) << "a grid of 0 rows has no cells";
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_TRUE(Dirty().empty());

    AttachSheet(sprite);
    CMyBitmap256 other;
    LoadSolidSheet(other, 20, 20, 1);
    EXPECT_FALSE(sprite.SetImage(&other, 1));
    EXPECT_EQ(sprite.GetImage(), s_pSheet);
    EXPECT_EQ(sprite.m_nDrawMode, 0);
    EXPECT_EQ(sprite.m_rect, (RECT{100, 50, 260, 210}));
    EXPECT_TRUE(Dirty().empty());
}

TEST_F(SpriteTest, FramesWrapBothWaysAndRefuseOutOfRange) {
    CSprite sprite;
    AttachSheet(sprite);
    const RECT rc = {100, 50, 260, 210};

    sprite.SetFrame(35, FALSE);
    m_pWnd->ClearDirtyList();
    sprite.NextFrame(FALSE);
    EXPECT_EQ(sprite.GetFrame(), 0) << "forwards from 35";
    EXPECT_EQ(Dirty(), std::vector<RECT>{rc});

    sprite.SetForward(FALSE);
    m_pWnd->ClearDirtyList();
    sprite.NextFrame(FALSE);
    EXPECT_EQ(sprite.GetFrame(), 35) << "backwards from 0";
    sprite.NextFrame(FALSE);
    EXPECT_EQ(sprite.GetFrame(), 34);

    m_pWnd->ClearDirtyList();
    for (int nFrame : {36, -1, 1000}) {
        sprite.SetFrame(nFrame, TRUE);
        EXPECT_EQ(sprite.GetFrame(), 34) << "SetFrame(" << nFrame << ") is ignored";
        EXPECT_TRUE(Dirty().empty()) << "SetFrame(" << nFrame << ") reports nothing";
    }
    sprite.SetFrame(34, FALSE);
    EXPECT_EQ(Dirty(), std::vector<RECT>{rc}) << "the current frame is still reported";
}

TEST_F(SpriteTest, WithoutSheetFramesAreRefused) {
    CSprite sprite;
    sprite.SetRect(RECT{10, 10, 30, 30}, FALSE);
    m_pWnd->ClearDirtyList();
    sprite.SetFrame(0, FALSE);
    sprite.NextFrame(FALSE);
    sprite.SetForward(FALSE);
    sprite.NextFrame(FALSE);
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_TRUE(Dirty().empty());
}

// Every change of what is on screen reports the rectangle before and after it;
// stored values that do not show report nothing.
TEST_F(SpriteTest, ChangesReportTheirRectangles) {
    struct Case {
        const char* pszName;
        std::function<void(CSprite&)> action;
        std::vector<RECT> expected; // from the head
    };
    const RECT start = {10, 10, 30, 30};
    const std::vector<Case> cases = {
        {"move away",
         [](CSprite& s) { s.SetPosition(200, 200, FALSE); },
         {{200, 200, 220, 220}, start}},
        {"move by less than the size merges",
         [](CSprite& s) {
             s.SetPosition(POINT{15, 15}, FALSE);
         },
         {{10, 10, 35, 35}}},
        {"resize keeps the corner",
         [](CSprite& s) { s.SetSize(50, 5, FALSE); },
         {{10, 10, 60, 30}}},
        {"new rectangle",
         [](CSprite& s) {
             s.SetRect(RECT{300, 300, 310, 320}, FALSE);
         },
         {{300, 300, 310, 320}, start}},
        {"bounds",
         [](CSprite& s) { s.SetBounds(300, 300, 10, 20, FALSE); },
         {{300, 300, 310, 320}, start}},
        {"right left of left",
         [](CSprite& s) { s.SetRect(40, 10, 30, 30, FALSE); },
         {{40, 10, 30, 30}, start}},
        {"hide", [](CSprite& s) { s.SetVisible(FALSE, FALSE); }, {start}},
        {"show while visible", [](CSprite& s) { s.SetVisible(TRUE, FALSE); }, {start}},
        {"same position", [](CSprite& s) { s.SetPosition(10, 10, FALSE); }, {}},
        {"same size",
         [](CSprite& s) {
             s.SetSize(SIZE{20, 20}, FALSE);
         },
         {}},
        {"same rectangle", [](CSprite& s) { s.SetRect(10, 10, 30, 30, FALSE); }, {}},
        {"same bounds", [](CSprite& s) { s.SetBounds(10, 10, 20, 20, FALSE); }, {}},
        {"stored values",
         [](CSprite& s) {
             s.SetTag(5);
             s.SetUserData(6);
             s.SetVelocity(3, -4);
             s.SetForward(FALSE);
             s.SetSwapped(TRUE);
             s.SetDestination(7, 8);
             s.SetDestination(POINT{9, 10});
         },
         {}},
    };
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.SetRect(start, FALSE);
        m_pWnd->ClearDirtyList();
        c.action(sprite);
        EXPECT_EQ(Dirty(), c.expected) << c.pszName;
    }
}

TEST_F(SpriteTest, StoredValuesReadBack) {
    CSprite sprite;
    sprite.SetTag(5);
    sprite.SetUserData(-6);
    sprite.SetVelocity(3, -4);
    sprite.SetForward(FALSE);
    sprite.SetSwapped(TRUE);
    sprite.SetDestination(POINT{-9, 10});
    EXPECT_EQ(sprite.GetTag(), 5);
    EXPECT_EQ(sprite.GetUserData(), -6);
    EXPECT_EQ(sprite.GetVelocity(), (SIZE{3, -4}));
    EXPECT_FALSE(sprite.IsForward());
    EXPECT_TRUE(sprite.IsSwapped());
    EXPECT_EQ(sprite.GetDestination(), (POINT{-9, 10}));
    EXPECT_TRUE(sprite.m_bDestSet);
}

TEST_F(SpriteTest, RedrawFlagUpdatesOnlyWhenSomethingChanged) {
    CSprite sprite;
    sprite.SetRect(RECT{10, 10, 30, 30}, FALSE);
    m_pWnd->ClearDirtyList();
    m_pWnd->AddDirtyRect(&kSeed);

    sprite.SetPosition(10, 10, TRUE);
    sprite.SetSize(20, 20, TRUE);
    sprite.SetRect(10, 10, 30, 30, TRUE);
    EXPECT_EQ(Dirty(), std::vector<RECT>{kSeed}) << "no change: no report and no update";

    sprite.SetPosition(50, 50, TRUE);
    EXPECT_TRUE(Dirty().empty()) << "a move with redraw updates at once";

    struct Case {
        const char* pszName;
        std::function<void(CSprite&)> action;
    };
    const std::vector<Case> cases = {
        {"SetSize", [](CSprite& s) { s.SetSize(5, 5, TRUE); }},
        {"SetRect",
         [](CSprite& s) {
             s.SetRect(RECT{1, 2, 3, 4}, TRUE);
         }},
        {"SetVisible", [](CSprite& s) { s.SetVisible(TRUE, TRUE); }},
    };
    for (const Case& c : cases) {
        m_pWnd->AddDirtyRect(&kSeed);
        c.action(sprite);
        EXPECT_TRUE(Dirty().empty()) << c.pszName << " with redraw updates";
    }
    CSprite framed;
    AttachSheet(framed);
    m_pWnd->AddDirtyRect(&kSeed);
    framed.SetFrame(3, TRUE);
    EXPECT_TRUE(Dirty().empty()) << "SetFrame with redraw updates";
    m_pWnd->AddDirtyRect(&kSeed);
    framed.NextFrame(FALSE);
    EXPECT_EQ(Dirty().size(), 2u) << "NextFrame without redraw leaves the reports waiting";
}

TEST_F(SpriteTest, BoundsAndRectangleKeepMembersInLine) {
    CSprite sprite;
    sprite.SetBounds(10, 20, 30, 40, FALSE);
    EXPECT_EQ(sprite.m_rect, (RECT{10, 20, 40, 60}));
    EXPECT_EQ(sprite.m_ptPos, (POINT{10, 20}));
    EXPECT_EQ(sprite.m_size, (SIZE{30, 40}));

    CSprite other;
    other.SetRect(10, 20, 40, 60, FALSE);
    EXPECT_EQ(other.m_ptPos, (POINT{10, 20}));
    EXPECT_EQ(other.m_size, (SIZE{30, 40}));

    other.SetPosition(-5, 7, FALSE);
    EXPECT_EQ(other.m_rect, (RECT{-5, 7, 25, 47}));
    other.SetSize(3, 4, FALSE);
    EXPECT_EQ(other.m_rect, (RECT{-5, 7, -2, 11}));
    other.SetRect(RECT{50, 60, 40, 50}, FALSE);
    EXPECT_EQ(other.m_size, (SIZE{-10, -10})) << "nothing is clamped";
    EXPECT_EQ(other.m_ptPos, (POINT{50, 60}));
}

// Operations that use other operations reach them through the virtual table.
TEST_F(SpriteTest, OperationsCallEachOtherThroughTheVirtualTable) {
    struct Case {
        const char* pszName;
        std::function<void(RecordingSprite&)> action;
        std::vector<std::string> expected;
    };
    CMyBitmap256* pSheet = s_pSheet;
    const std::vector<Case> cases = {
        {"SetPosition(POINT)",
         [](RecordingSprite& s) {
             s.SetPosition(POINT{3, 4}, FALSE);
         },
         {"SetPosition(3,4,0)"}},
        {"SetSize(SIZE)",
         [](RecordingSprite& s) {
             s.SetSize(SIZE{5, 6}, TRUE);
         },
         {"SetSize(5,6,1)"}},
        {"SetBounds",
         [](RecordingSprite& s) { s.SetBounds(1, 2, 3, 4, FALSE); },
         {"SetBounds(1,2,3,4,0)", "SetRect(1,2,4,6,0)", "SetRect{}(1,2,4,6,0)"}},
        {"SetRect(int...)",
         [](RecordingSprite& s) { s.SetRect(1, 2, 3, 4, TRUE); },
         {"SetRect(1,2,3,4,1)", "SetRect{}(1,2,3,4,1)"}},
        {"SetDestination(POINT)",
         [](RecordingSprite& s) {
             s.SetDestination(POINT{7, 8});
         },
         {"SetDestination(7,8)"}},
        {"SetImage",
         [pSheet](RecordingSprite& s) { s.SetImage(pSheet, 1); },
         {"SetImage(1)", "SetBounds(0,0,160,160,0)", "SetRect(0,0,160,160,0)",
          "SetRect{}(0,0,160,160,0)"}},
        {"NextFrame",
         [pSheet](RecordingSprite& s) {
             s.SetImage(pSheet, 0);
             s.m_calls.clear();
             s.NextFrame(FALSE);
             s.SetForward(FALSE);
             s.NextFrame(TRUE);
         },
         {"SetFrame(1,0)", "SetFrame(0,1)"}},
        {"Draw",
         [pSheet](RecordingSprite& s) {
             s.SetImage(pSheet, 0);
             s.m_calls.clear();
             Canvas target(50, 50);
             RECT clip = {10, 10, 40, 40};
             s.Draw(&target.DC(), &target.DC(), &clip);
             s.Draw(&target.DC(), nullptr, &clip);
             Canvas source(50, 50);
             s.Draw(&target.DC(), &source.DC(), &clip);
         },
         {"DrawBorder(0,0,160,160)", "DrawBorder(0,0,160,160)", "DrawBorder(-10,-10,150,150)"}},
    };
    for (const Case& c : cases) {
        RecordingSprite sprite;
        c.action(sprite);
        EXPECT_EQ(sprite.m_calls, c.expected) << c.pszName;
    }
}

namespace {

// Replaces SetPosition: every position lands 1000 pixels to the right.
class ShiftedSprite : public CSprite {
public:
    using CSprite::SetPosition;
    void SetPosition(int x, int y, BOOL bRedraw) override {
        CSprite::SetPosition(x + 1000, y, bRedraw);
    }
};

// Replaces SetBounds: every sprite is square.
class SquareSprite : public CSprite {
public:
    void SetBounds(int x, int y, int cx, int /*cy*/, BOOL bRedraw) override {
        CSprite::SetBounds(x, y, cx, cx, bRedraw);
    }
};

} // namespace

TEST_F(SpriteTest, ReplacedSetPositionChangesTheWalk) {
    ShiftedSprite sprite;
    sprite.SetDestination(10, 3);
    EXPECT_EQ(sprite.MoveToDestination(4), 1);
    EXPECT_EQ(sprite.m_ptPos, (POINT{1010, 3})) << "the walk ends through the replaced SetPosition";
}

TEST_F(SpriteTest, ReplacedSetBoundsChangesSetImage) {
    SquareSprite sprite;
    CMyBitmap256 sheet;
    LoadSolidSheet(sheet, 90, 40, 1);
    sheet.m_sizeGrid = {3, 1};
    ASSERT_TRUE(sprite.SetImage(&sheet, 0));
    EXPECT_EQ(sprite.m_size, (SIZE{30, 30}))
        << "cells are 30 x 40, the replaced SetBounds squares them";
}

TEST_F(SpriteTest, HitTestNeedsForceOrVisibleAndHitTestable) {
    CSprite sprite;
    AttachSheet(sprite);
    struct Case {
        POINT pt;
        bool bInside;
    };
    const Case points[] = {
        {{100, 50}, true},   {{259, 209}, true}, {{180, 130}, true}, {{260, 100}, false},
        {{150, 210}, false}, {{99, 100}, false}, {{150, 49}, false},
    };
    for (const Case& c : points) {
        EXPECT_FALSE(sprite.HitTest(c.pt, FALSE)) << "not hit-testable, at " << c.pt;
        EXPECT_EQ(sprite.HitTest(c.pt, TRUE) != FALSE, c.bInside) << "forced, at " << c.pt;
    }
    sprite.m_bHitTestable = TRUE;
    for (const Case& c : points)
        EXPECT_EQ(sprite.HitTest(c.pt, FALSE) != FALSE, c.bInside) << "hit-testable, at " << c.pt;
    sprite.SetVisible(FALSE, FALSE);
    EXPECT_FALSE(sprite.HitTest(POINT{180, 130}, FALSE)) << "hidden";
    EXPECT_TRUE(sprite.HitTest(POINT{180, 130}, TRUE)) << "hidden but forced";
}

TEST_F(SpriteTest, HitTestPixelFollowsTheCurrentFramesMask) {
    CSprite sprite;
    EXPECT_FALSE(sprite.HitTestPixel(POINT{0, 0}, TRUE)) << "no sheet";
    sprite.SetRect(RECT{100, 50, 260, 210}, FALSE);
    EXPECT_FALSE(sprite.HitTestPixel(POINT{150, 100}, TRUE)) << "no sheet, inside the rectangle";

    AttachSheet(sprite);
    sprite.SetFrame(10, FALSE); // column 1, row 1: cell at (160, 160)
    int nChecked = 0, nOpaque = 0, nWrong = 0;
    for (int y = 50; y < 210; y += 3) {
        for (int x = 100; x < 260; x += 2) {
            bool bOpaque = PatternIndex(x - 100 + 160, y - 50 + 160) != kTransparent;
            if ((sprite.HitTestPixel(POINT{x, y}, TRUE) != FALSE) != bOpaque && nWrong++ < 5)
                ADD_FAILURE() << "HitTestPixel at (" << x << ", " << y << ") should be " << bOpaque;
            ++nChecked;
            nOpaque += bOpaque;
        }
    }
    EXPECT_EQ(nWrong, 0) << "of " << nChecked << " points";
    EXPECT_GT(nOpaque, 0);
    EXPECT_LT(nOpaque, nChecked) << "the sample holds transparent pixels too";

    // An opaque pixel of frame 10 that is transparent in frame 0 (x % 7 == 3 there).
    POINT pt = {103, 51};
    ASSERT_NE(PatternIndex(3 + 160, 1 + 160), kTransparent);
    ASSERT_EQ(PatternIndex(3, 1), kTransparent);
    EXPECT_TRUE(sprite.HitTestPixel(pt, TRUE));
    sprite.SetFrame(0, FALSE);
    EXPECT_FALSE(sprite.HitTestPixel(pt, TRUE)) << "frame 0 is transparent there";
    sprite.SetFrame(10, FALSE);

    EXPECT_FALSE(sprite.HitTestPixel(pt, FALSE)) << "not hit-testable";
    sprite.m_bHitTestable = TRUE;
    EXPECT_TRUE(sprite.HitTestPixel(pt, FALSE));
    EXPECT_FALSE(sprite.HitTestPixel(POINT{260, 60}, TRUE)) << "outside the rectangle";
}

TEST_F(SpriteTest, HitTestPixelIsFalseForSheetWithoutMask) {
    CMyBitmap256 sheet;
    LoadPatternSheet(sheet, FALSE);
    CSprite sprite;
    ASSERT_TRUE(sprite.SetImage(&sheet, 0));
    EXPECT_FALSE(sprite.HitTestPixel(POINT{1, 1}, TRUE));
    EXPECT_FALSE(sprite.HitTestPixel(POINT{3, 1}, TRUE));
}

TEST_F(SpriteTest, LoadFromFileOwnsItsSheet) {
    testsupport::TempFile file(SheetPicture(90, 40, PatternIndex).File());
    const std::string& path = file.Path();
    auto pSprite = std::make_unique<CSprite>();
    pSprite->SetPosition(20, 30, FALSE);
    EXPECT_TRUE(pSprite->LoadFromFile(path, 9, 4, 0));
    ASSERT_NE(pSprite->GetImage(), nullptr);
    EXPECT_TRUE(pSprite->m_bOwnsImage);
    EXPECT_TRUE(pSprite->GetImage()->m_bMask) << "loaded with a mask";
    EXPECT_EQ(pSprite->GetImage()->m_sizeGrid, (SIZE{9, 4}));
    EXPECT_EQ(pSprite->GetFrameCount(), 36);
    EXPECT_EQ(pSprite->m_rect, (RECT{20, 30, 30, 40}));
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
    EXPECT_FALSE(pSprite->LoadFromFile(path, 9, 4, 0)) << "a sprite takes one sheet";

    HGDIOBJ hBitmap = pSprite->GetImage()->m_pBitmap->m_hObject;
    ASSERT_EQ(GetObjectType(hBitmap), static_cast<DWORD>(OBJ_BITMAP));
    pSprite.reset();
    EXPECT_EQ(GetObjectType(hBitmap), 0u) << "the owned sheet went with the sprite";
}

TEST_F(SpriteTest, SheetGivenBySetImageOutlivesTheSprite) {
    CMyBitmap256 sheet;
    LoadSolidSheet(sheet, 20, 20, 1);
    {
        CSprite sprite;
        ASSERT_TRUE(sprite.SetImage(&sheet, 0));
    }
    EXPECT_TRUE(sheet.m_bLoaded);
    EXPECT_EQ(GetObjectType(sheet.m_pBitmap->m_hObject), static_cast<DWORD>(OBJ_BITMAP));
    Canvas target(20, 20);
    EXPECT_TRUE(sheet.BltImage(&target.DC(), 0, 0, 20, 20, 0, 0, SRCCOPY));
}

TEST_F(SpriteTest, LoadFromFileWithMissingFileKeepsAnEmptySheet) {
    CSprite sprite;
    sprite.SetPosition(5, 6, FALSE);
    m_pWnd->ClearDirtyList();
    EXPECT_TRUE(sprite.LoadFromFile("no-such-sheet.bmp", 9, 4, 0));
    EXPECT_EQ(m_messages.TextList(),
              std::vector<std::string>{"Cannot open Bitmap -no-such-sheet.bmp"});
    ASSERT_NE(sprite.GetImage(), nullptr);
    EXPECT_TRUE(sprite.m_bHasImage);
    EXPECT_EQ(sprite.m_rect, (RECT{5, 6, 5, 6})) << "cells of 0 x 0";
    EXPECT_TRUE(Dirty().empty()) << "the rectangle did not change";
    CMyBitmap256 other;
    LoadSolidSheet(other, 20, 20, 1);
    EXPECT_FALSE(sprite.SetImage(&other, 0)) << "the empty sheet stays attached";
    Canvas target(20, 20);
    RECT clip = {0, 0, 20, 20};
    sprite.Draw(&target.DC(), &target.DC(), &clip); // draws nothing and must not fail
}

TEST_F(SpriteTest, LoadFromFileRefusesGridWithoutCells) {
    testsupport::TempFile file(SheetPicture(90, 40, PatternIndex).File());
    const std::string& path = file.Path();
    CSprite sprite;
    EXPECT_FALSE(sprite.LoadFromFile(path, 0, 4, 0));
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_FALSE(sprite.m_bOwnsImage);
    EXPECT_FALSE(sprite.m_bHasImage);
    EXPECT_TRUE(sprite.LoadFromFile(path, 9, 4, 0)) << "a later load with a good grid works";
    EXPECT_EQ(sprite.m_size, (SIZE{10, 10}));
}

TEST(SpriteNoWindowTest, ReportsAndUpdatesWithoutCurrentWindowDoNothing) {
    CSpriteWnd wnd(FALSE);
    RECT rc = {0, 0, 50, 50};
    ASSERT_TRUE(wnd.CreateSpriteWnd(0, WS_POPUP, rc, nullptr, 0, nullptr));
    wnd.ClearDirtyList();
    g_pCurrentSpriteWnd = nullptr;
    RECT report = {1, 2, 3, 4};
    InvalidateSpriteRect(&report);
    UpdateSprites();
    CSprite sprite;
    sprite.SetRect(RECT{10, 10, 20, 20}, TRUE);
    sprite.SetPosition(30, 30, TRUE);
    sprite.SetVisible(FALSE, TRUE);
    EXPECT_EQ(sprite.m_rect, (RECT{30, 30, 40, 40})) << "the sprite itself still changes";
    EXPECT_TRUE(wnd.m_dirtyList.IsEmpty()) << "a window that is not current gets nothing";
    EXPECT_EQ(g_pCurrentSpriteWnd, nullptr);
    wnd.DestroyWindow();
}

TEST_F(SpriteTest, RealFrameSheetsGiveTheirCellSizes) {
    struct Case {
        int nResource;
        SIZE cell;
    };
    const Case cases[] = {{IDB_FRAMES_FULL, {160, 160}}, {IDB_FRAMES_PREVIEW, {40, 40}}};
    for (const Case& c : cases) {
        if (FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.nResource), RT_BITMAP) ==
            nullptr)
            GTEST_SKIP() << "bitmap resource " << c.nResource << " is not linked into this program";
        CMyBitmap256 sheet;
        ASSERT_TRUE(sheet.LoadFromResource(MAKEINTRESOURCEA(c.nResource), TRUE)) << c.nResource;
        sheet.m_sizeGrid = {9, 4};
        CSprite sprite;
        sprite.SetPosition(100, 50, FALSE);
        ASSERT_TRUE(sprite.SetImage(&sheet, 0));
        EXPECT_EQ(sprite.m_size, c.cell) << c.nResource;
        EXPECT_EQ(sprite.GetFrameCount(), 36) << c.nResource;
        EXPECT_EQ(sprite.m_rect, (RECT{100, 50, 100 + c.cell.cx, 50 + c.cell.cy})) << c.nResource;
        // The sheet's white background is transparent: a cell's corner is not hit.
        EXPECT_FALSE(sprite.HitTestPixel(POINT{100, 50}, TRUE)) << c.nResource;
        int nOpaque = 0;
        for (int y = 0; y < c.cell.cy; y += 2)
            for (int x = 0; x < c.cell.cx; x += 2)
                nOpaque += sprite.HitTestPixel(POINT{100 + x, 50 + y}, TRUE) != FALSE;
        EXPECT_GT(nOpaque, 0) << c.nResource << ": the cube is opaque somewhere in frame 0";
    }
}
