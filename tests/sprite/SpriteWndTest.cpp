// The sprite window: its buffers, the dirty list, composing, copying, painting
// and deleting itself with its sprites.
#include "SpriteTestSupport.h"

#include <memory>

using namespace spritetest;

namespace {

const BYTE kMaroonIndex = 1;
const BYTE kBlueIndex = 252;

class SpriteWndTest : public SpriteWindowFixture {
protected:
    void TearDown() override {
        m_pWnd->m_pPalette = nullptr;
        SpriteWindowFixture::TearDown();
    }
    HDC Background() const { return m_pWnd->m_dcBackground.m_hDC; }
    HDC BackBuffer() const { return m_pWnd->m_dcBackBuffer.m_hDC; }
    void FillBackground(COLORREF cr) { FillSolid(Background(), RECT{0, 0, kWidth, kHeight}, cr); }
    // The whole window shows the background.
    void ShowBackground(COLORREF cr) {
        FillBackground(cr);
        m_pWnd->ComposeRect(nullptr);
        m_pWnd->FlushRect(nullptr);
    }
    COLORREF ScreenPixel(int x, int y) const {
        HDC hdc = GetDC(m_pWnd->m_hWnd);
        COLORREF cr = GetPixel(hdc, x, y);
        ReleaseDC(m_pWnd->m_hWnd, hdc);
        return cr;
    }
    COLORREF BackBufferPixel(int x, int y) const { return GetPixel(BackBuffer(), x, y); }
    // A sprite of one static colour, owned by the window.
    CSprite* AddSolidSprite(BYTE index, const RECT& rc) {
        auto pSheet = std::make_unique<CMyBitmap256>();
        LoadSolidSheet(*pSheet, rc.right - rc.left, rc.bottom - rc.top, index);
        auto pSprite = new CSprite;
        pSprite->SetPosition(rc.left, rc.top, FALSE);
        EXPECT_TRUE(pSprite->SetImage(pSheet.get(), 0));
        m_sheets.push_back(std::move(pSheet));
        m_pWnd->m_sprites.Add(pSprite);
        m_pWnd->ClearDirtyList();
        return pSprite;
    }
    std::vector<RECT> Dirty() const { return DirtyRects(*m_pWnd); }

    std::vector<std::unique_ptr<CMyBitmap256>> m_sheets;
};

} // namespace

TEST_F(SpriteWndTest, CreationMakesTwoBuffersOfTheWindowSize) {
    EXPECT_FALSE(m_pWnd->m_bDrawSprites);
    EXPECT_EQ(m_pWnd->m_pPalette, nullptr);
    EXPECT_FALSE(m_pWnd->m_bAutoDelete);
    EXPECT_EQ(m_pWnd->m_sprites.GetSize(), 0);
    struct Buffer {
        const char* pszName;
        HDC hdc;
        HGDIOBJ hBitmap;
    };
    const Buffer buffers[] = {
        {"background", Background(), m_pWnd->m_bmpBackground.m_hObject},
        {"back buffer", BackBuffer(), m_pWnd->m_bmpBackBuffer.m_hObject},
    };
    for (const Buffer& b : buffers) {
        ASSERT_NE(b.hdc, nullptr) << b.pszName;
        EXPECT_EQ(GetCurrentObject(b.hdc, OBJ_BITMAP), b.hBitmap) << b.pszName << " selected";
        BITMAP bm = {};
        ASSERT_EQ(GetObjectA(b.hBitmap, sizeof bm, &bm), static_cast<int>(sizeof bm)) << b.pszName;
        EXPECT_EQ(bm.bmWidth, kWidth) << b.pszName;
        EXPECT_EQ(bm.bmHeight, kHeight) << b.pszName;
        EXPECT_EQ(bm.bmBitsPixel, ScreenBitsPerPixel() == 24 ? 32 : ScreenBitsPerPixel())
            << b.pszName;
        RECT box;
        GetClipBox(b.hdc, &box);
        EXPECT_EQ(box, (RECT{0, 0, kWidth, kHeight})) << b.pszName;
    }
    EXPECT_NE(m_pWnd->m_dcBackground.m_hDC, m_pWnd->m_dcBackBuffer.m_hDC);
    EXPECT_EQ(GetWindowTextLengthA(m_pWnd->m_hWnd), 0) << "the empty title";
    RECT rc;
    GetWindowRect(m_pWnd->m_hWnd, &rc);
    EXPECT_EQ(rc, (RECT{0, 0, kWidth, kHeight}));
    EXPECT_EQ(GetClassLongPtrA(m_pWnd->m_hWnd, GCLP_HBRBACKGROUND), 0) << "no background brush";
    EXPECT_EQ(GetClassLongPtrA(m_pWnd->m_hWnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
}

TEST_F(SpriteWndTest, AddDirtyRectMergesOnlyIntoTheHead) {
    struct Case {
        const char* pszName;
        std::vector<RECT> added;
        std::vector<RECT> expected; // from the head
    };
    const RECT r1 = {0, 0, 10, 10}, r2 = {100, 100, 110, 110}, r3 = {5, 5, 15, 15};
    const std::vector<Case> cases = {
        {"all zero is ignored", {{0, 0, 0, 0}}, {}},
        {"an empty rectangle is kept", {{5, 5, 5, 5}}, {{5, 5, 5, 5}}},
        {"overlap merges", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {{0, 0, 20, 20}}},
        {"touching edges stay apart",
         {{0, 0, 10, 10}, {10, 0, 20, 10}},
         {{10, 0, 20, 10}, {0, 0, 10, 10}}},
        {"touching below stays apart",
         {{0, 0, 10, 10}, {0, 10, 10, 20}},
         {{0, 10, 10, 20}, {0, 0, 10, 10}}},
        {"overlap with an older entry only", {r1, r2, r3}, {r3, r2, r1}},
        {"nothing merges into an empty head",
         {{5, 5, 5, 5}, {0, 0, 10, 10}},
         {{0, 0, 10, 10}, {5, 5, 5, 5}}},
        {"all zero after an entry", {{0, 0, 10, 10}, {0, 0, 0, 0}}, {{0, 0, 10, 10}}},
        {"negative coordinates", {{-10, -10, 0, 0}, {-5, -5, 5, 5}}, {{-10, -10, 5, 5}}},
        {"merges grow the head",
         {{0, 0, 10, 10}, {8, 8, 30, 12}, {25, 0, 40, 40}},
         {{0, 0, 40, 40}}},
    };
    for (const Case& c : cases) {
        m_pWnd->ClearDirtyList();
        for (const RECT& rc : c.added)
            m_pWnd->AddDirtyRect(&rc);
        EXPECT_EQ(Dirty(), c.expected) << c.pszName;
    }
}

TEST_F(SpriteWndTest, DirtyListKeepsCopiesInNodeBlocksOfTen) {
    RECT rc = {0, 0, 5, 5};
    m_pWnd->AddDirtyRect(&rc);
    rc.right = 50;
    EXPECT_EQ(Dirty(), std::vector<RECT>{(RECT{0, 0, 5, 5})}) << "the list holds a copy";
    m_pWnd->ClearDirtyList();
    for (int i = 0; i < 10; ++i) {
        RECT apart = {i * 20, 0, i * 20 + 10, 10};
        m_pWnd->AddDirtyRect(&apart);
    }
    EXPECT_EQ(m_pWnd->m_dirtyList.GetCount(), 10);
    EXPECT_EQ(m_pWnd->m_dirtyList.GetBlockCount(), 1);
    RECT eleventh = {300, 300, 310, 310};
    m_pWnd->AddDirtyRect(&eleventh);
    EXPECT_EQ(m_pWnd->m_dirtyList.GetBlockCount(), 2);
    m_pWnd->ClearDirtyList();
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty());
}

namespace {

// Reads the screen whenever it is drawn, and keeps the clip it was given.
class ProbeSprite : public CSprite {
public:
    explicit ProbeSprite(HWND hWnd) : m_hWnd(hWnd) {}
    void Draw(CDC* pDC, CDC* pSrcDC, const RECT* pClip) override {
        HDC hdc = GetDC(m_hWnd);
        m_screen.push_back({GetPixel(hdc, 2, 2), GetPixel(hdc, 12, 12), GetPixel(hdc, 105, 105)});
        ReleaseDC(m_hWnd, hdc);
        m_clips.push_back(*pClip);
        CSprite::Draw(pDC, pSrcDC, pClip);
    }
    HWND m_hWnd;
    std::vector<std::vector<COLORREF>> m_screen;
    std::vector<RECT> m_clips;
};

} // namespace

TEST_F(SpriteWndTest, UpdateComposesEveryRectangleBeforeCopyingAny) {
    ShowBackground(kNavy);
    ASSERT_EQ(ScreenPixel(12, 12), kNavy) << "the screen can be read back";
    FillBackground(kOlive);
    auto pProbe = new ProbeSprite(m_pWnd->m_hWnd);
    m_pWnd->m_sprites.Add(pProbe);
    m_pWnd->m_bDrawSprites = TRUE;
    const RECT r1 = {0, 0, 10, 10}, r2 = {100, 100, 110, 110}, r3 = {5, 5, 15, 15};
    for (const RECT* p : {&r1, &r2, &r3})
        m_pWnd->AddDirtyRect(p);

    m_pWnd->UpdateDirtyRects();
    EXPECT_EQ(pProbe->m_clips, (std::vector<RECT>{r3, r2, r1})) << "composed from the head";
    for (size_t i = 0; i < pProbe->m_screen.size(); ++i)
        EXPECT_EQ(pProbe->m_screen[i], (std::vector<COLORREF>{kNavy, kNavy, kNavy}))
            << "nothing copied yet while composing rectangle " << i;
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty());
    EXPECT_EQ(ScreenPixel(2, 2), kOlive);
    EXPECT_EQ(ScreenPixel(12, 12), kOlive);
    EXPECT_EQ(ScreenPixel(105, 105), kOlive);
    EXPECT_EQ(ScreenPixel(50, 50), kNavy) << "not dirty, not copied";

    pProbe->m_clips.clear();
    m_pWnd->UpdateDirtyRects();
    EXPECT_TRUE(pProbe->m_clips.empty()) << "a second update has nothing to do";
}

TEST_F(SpriteWndTest, EmptyEntryComposesAndCopiesNothing) {
    ShowBackground(kNavy);
    FillBackground(kOlive);
    FillSolid(BackBuffer(), RECT{0, 0, kWidth, kHeight}, kTeal);
    RECT empty = {5, 5, 5, 5};
    m_pWnd->AddDirtyRect(&empty);
    m_pWnd->UpdateDirtyRects();
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty());
    EXPECT_EQ(BackBufferPixel(5, 5), kTeal) << "not composed";
    EXPECT_EQ(ScreenPixel(5, 5), kNavy) << "not copied";
}

TEST_F(SpriteWndTest, PaintRedrawsTheWholeWindowAndLeavesTheList) {
    ShowBackground(kNavy);
    FillBackground(kOlive);
    RECT waiting = {10, 10, 20, 20};
    m_pWnd->AddDirtyRect(&waiting);
    InvalidateRect(m_pWnd->m_hWnd, nullptr, TRUE);
    UpdateWindow(m_pWnd->m_hWnd);
    for (POINT pt : {POINT{0, 0}, POINT{15, 15}, POINT{200, 300}, POINT{399, 399}})
        EXPECT_EQ(ScreenPixel(pt.x, pt.y), kOlive) << "at " << pt;
    EXPECT_EQ(Dirty(), std::vector<RECT>{waiting});
}

TEST_F(SpriteWndTest, HigherIndexIsDrawnOnTop) {
    FillBackground(kNavy);
    CSprite* pLow = AddSolidSprite(kMaroonIndex, RECT{50, 50, 150, 150});
    CSprite* pHigh = AddSolidSprite(kBlueIndex, RECT{100, 100, 200, 200});
    m_pWnd->m_bDrawSprites = TRUE;
    RECT dirty = {0, 0, 300, 300};
    m_pWnd->AddDirtyRect(&dirty);
    UpdateSprites();
    struct Probe {
        POINT pt;
        COLORREF cr;
    };
    const Probe probes[] = {
        {{20, 20}, kNavy},   {{60, 60}, kMaroon}, {{120, 120}, kBlue}, {{180, 180}, kBlue},
        {{149, 149}, kBlue}, {{99, 99}, kMaroon}, {{250, 250}, kNavy},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(BackBufferPixel(p.pt.x, p.pt.y), p.cr) << "back buffer at " << p.pt;
        EXPECT_EQ(ScreenPixel(p.pt.x, p.pt.y), p.cr) << "screen at " << p.pt;
    }
    m_pWnd->m_sprites.SetAt(0, pHigh);
    m_pWnd->m_sprites.SetAt(1, pLow);
    m_pWnd->ComposeRect(nullptr);
    EXPECT_EQ(BackBufferPixel(120, 120), kMaroon) << "order swapped in the array";
}

TEST_F(SpriteWndTest, ComposeOutsideTheWindowDoesNothing) {
    FillBackground(kNavy);
    AddSolidSprite(kMaroonIndex, RECT{350, 350, 450, 450});
    m_pWnd->m_bDrawSprites = TRUE;
    FillSolid(BackBuffer(), RECT{0, 0, kWidth, kHeight}, kTeal);
    PixelGrab before(BackBuffer(), 0, 0, kWidth, kHeight);
    RECT outside = {400, 400, 500, 500};
    m_pWnd->ComposeRect(&outside);
    PixelGrab after(BackBuffer(), 0, 0, kWidth, kHeight);
    int nChanged = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            nChanged += after.At(x, y) != before.At(x, y);
    EXPECT_EQ(nChanged, 0) << "pixels changed by composing outside the window";

    RECT part = {340, 340, 360, 360};
    m_pWnd->ComposeRect(&part);
    EXPECT_EQ(BackBufferPixel(345, 345), kNavy) << "background inside the rectangle";
    EXPECT_EQ(BackBufferPixel(355, 355), kMaroon) << "the sprite inside the rectangle";
    EXPECT_EQ(BackBufferPixel(365, 365), kTeal) << "outside the rectangle untouched";
    EXPECT_EQ(BackBufferPixel(335, 335), kTeal) << "outside the rectangle untouched";
}

TEST_F(SpriteWndTest, WithDrawingOffOnlyTheBackgroundIsComposed) {
    FillBackground(kNavy);
    AddSolidSprite(kMaroonIndex, RECT{50, 50, 150, 150});
    FillSolid(BackBuffer(), RECT{0, 0, kWidth, kHeight}, kTeal);
    m_pWnd->ComposeRect(nullptr);
    EXPECT_EQ(BackBufferPixel(100, 100), kNavy) << "the sprite is not drawn";
    EXPECT_EQ(BackBufferPixel(399, 0), kNavy);
    m_pWnd->m_bDrawSprites = TRUE;
    m_pWnd->ComposeRect(nullptr);
    EXPECT_EQ(BackBufferPixel(100, 100), kMaroon);
}

TEST_F(SpriteWndTest, FlushCopiesOnlyItsRectangle) {
    ShowBackground(kNavy);
    FillSolid(BackBuffer(), RECT{0, 0, kWidth, kHeight}, kOlive);
    RECT rc = {10, 10, 20, 20};
    m_pWnd->FlushRect(&rc);
    EXPECT_EQ(ScreenPixel(10, 10), kOlive);
    EXPECT_EQ(ScreenPixel(19, 19), kOlive);
    EXPECT_EQ(ScreenPixel(20, 20), kNavy);
    EXPECT_EQ(ScreenPixel(9, 15), kNavy);
    m_pWnd->FlushRect(nullptr);
    EXPECT_EQ(ScreenPixel(399, 399), kOlive);
}

TEST_F(SpriteWndTest, FlushWithTheWindowsPaletteSelected) {
    CMyBitmap256 sheet;
    LoadSolidSheet(sheet, 10, 10, kMaroonIndex);
    ASSERT_NE(sheet.m_pPalette, nullptr);
    m_pWnd->m_pPalette = sheet.m_pPalette;
    ShowBackground(kNavy);
    FillSolid(BackBuffer(), RECT{0, 0, kWidth, kHeight}, kMaroon);
    RECT rc = {0, 0, 50, 50};
    m_pWnd->FlushRect(&rc);
    EXPECT_EQ(ScreenPixel(25, 25), kMaroon);
    EXPECT_EQ(ScreenPixel(75, 75), kNavy);
    InvalidateRect(m_pWnd->m_hWnd, nullptr, TRUE);
    UpdateWindow(m_pWnd->m_hWnd);
    EXPECT_EQ(ScreenPixel(75, 75), kNavy) << "painted with the palette: recomposed background";
    m_pWnd->m_pPalette = nullptr;
}

TEST_F(SpriteWndTest, SpriteChangesWithRedrawReachTheScreen) {
    ShowBackground(kNavy);
    CSprite* pSprite = AddSolidSprite(kMaroonIndex, RECT{20, 20, 40, 40});
    m_pWnd->m_bDrawSprites = TRUE;
    pSprite->SetPosition(200, 200, TRUE);
    EXPECT_EQ(ScreenPixel(210, 210), kMaroon);
    EXPECT_EQ(ScreenPixel(30, 30), kNavy);
    pSprite->SetVisible(FALSE, TRUE);
    EXPECT_EQ(ScreenPixel(210, 210), kNavy);
    EXPECT_TRUE(m_pWnd->m_dirtyList.IsEmpty());
}

namespace {

int g_nSpritesDeleted = 0;
bool g_bWindowDeleted = false;

class CountedSprite : public CSprite {
public:
    ~CountedSprite() override { ++g_nSpritesDeleted; }
};

class WatchedSpriteWnd : public CSpriteWnd {
public:
    explicit WatchedSpriteWnd(BOOL bAutoDelete) : CSpriteWnd(bAutoDelete) {}
    ~WatchedSpriteWnd() override { g_bWindowDeleted = true; }
};

} // namespace

TEST(SpriteWndLifeTest, AutoDeleteDeletesTheObjectAndEverySprite) {
    g_nSpritesDeleted = 0;
    g_bWindowDeleted = false;
    auto pWnd = new WatchedSpriteWnd(TRUE);
    RECT rc = {0, 0, 60, 60};
    ASSERT_TRUE(pWnd->CreateSpriteWnd(0, WS_POPUP | WS_VISIBLE, rc, nullptr, 0, nullptr));
    g_pCurrentSpriteWnd = pWnd;
    for (int i = 0; i < 3; ++i)
        pWnd->m_sprites.Add(new CountedSprite);
    pWnd->m_sprites.Add(nullptr);
    RECT waiting = {1, 1, 5, 5};
    pWnd->AddDirtyRect(&waiting);
    HWND hWnd = pWnd->m_hWnd;
    ASSERT_TRUE(DestroyWindow(hWnd));
    EXPECT_TRUE(g_bWindowDeleted) << "the object deleted itself after its last message";
    EXPECT_EQ(g_nSpritesDeleted, 3) << "every sprite of the array";
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(g_pCurrentSpriteWnd, nullptr) << "a deleted window is no longer current";
    InvalidateSpriteRect(&waiting);
    UpdateSprites();
}

TEST(SpriteWndLifeTest, WithoutAutoDeleteTheOwnerDeletes) {
    g_nSpritesDeleted = 0;
    g_bWindowDeleted = false;
    auto pWnd = std::make_unique<WatchedSpriteWnd>(FALSE);
    RECT rc = {0, 0, 60, 60};
    ASSERT_TRUE(pWnd->CreateSpriteWnd(0, WS_POPUP, rc, nullptr, 0, nullptr));
    pWnd->m_sprites.Add(new CountedSprite);
    pWnd->m_sprites.Add(new CountedSprite);
    ASSERT_TRUE(pWnd->DestroyWindow());
    EXPECT_FALSE(g_bWindowDeleted);
    EXPECT_EQ(pWnd->m_hWnd, nullptr);
    EXPECT_EQ(g_nSpritesDeleted, 0);
    pWnd.reset();
    EXPECT_TRUE(g_bWindowDeleted);
    EXPECT_EQ(g_nSpritesDeleted, 2);
}

TEST(SpriteWndLifeTest, NoCurrentWindowMeansReportsAndUpdatesDoNothing) {
    CSpriteWnd wnd(FALSE);
    RECT rc = {0, 0, 60, 60};
    ASSERT_TRUE(wnd.CreateSpriteWnd(0, WS_POPUP, rc, nullptr, 0, nullptr));
    g_pCurrentSpriteWnd = nullptr;
    RECT report = {1, 2, 30, 40};
    InvalidateSpriteRect(&report);
    UpdateSprites();
    EXPECT_TRUE(wnd.m_dirtyList.IsEmpty());
    wnd.AddDirtyRect(&report);
    UpdateSprites();
    EXPECT_EQ(DirtyRects(wnd), std::vector<RECT>{report}) << "the window's own list is not updated";
    g_pCurrentSpriteWnd = &wnd;
    UpdateSprites();
    EXPECT_TRUE(wnd.m_dirtyList.IsEmpty()) << "once current it is";
    g_pCurrentSpriteWnd = nullptr;
    wnd.DestroyWindow();
}
