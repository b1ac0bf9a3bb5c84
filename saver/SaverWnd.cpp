#include "SaverWnd.h"
#include "SpeedSetting.h"

#include "SelectedObject.h"
#include "WindowDC.h"
#include "System.h"
#include "WinApp.h"
#include "resource.h"

#include <cstdlib>

namespace {

const int kColumns = 9;
const int kRows = 4;
const int kLastFirstFrame = 8; // the first frame is one of the first row
const int kPreviewSpeedLimit = 1;
const int kFullScreenSpeedLimit = 3;
const int kMoveModeBounce = 1;

const UINT kPaletteSize = 256;
const UINT kStaticLow = 10;   // entries 0-9 are the system's
const UINT kStaticHigh = 246; // and so are 246-255

// LOGPALETTE declares room for one entry; this one holds all 256.
struct LogPalette256 {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[kPaletteSize];
};

bool IsBlack(const PALETTEENTRY& entry) {
    return entry.peRed == 0 && entry.peGreen == 0 && entry.peBlue == 0;
}

// Turns the velocity at the edges it touches or has crossed; moves one step.
// Returns whether it turned at the left or right edge. The four checks run one
// after another on purpose: a sprite over both side edges at once is turned twice
// and keeps its direction, and that still counts as a turn at the side.
bool Bounce(POINT& pt, SIZE& velocity, SIZE size, const RECT& rc) {
    bool bHorizontal = false;
    if (pt.x + size.cx >= rc.right) {
        velocity.cx = -velocity.cx;
        bHorizontal = true;
    }
    if (pt.y + size.cy >= rc.bottom)
        velocity.cy = -velocity.cy;
    if (pt.x < rc.left) {
        velocity.cx = -velocity.cx;
        bHorizontal = true;
    }
    if (pt.y < rc.top)
        velocity.cy = -velocity.cy;
    pt.x += velocity.cx;
    pt.y += velocity.cy;
    return bHorizontal;
}

// Puts a sprite that has left on one side just outside the opposite side; moves one step.
// On the left and at the top it goes one pixel further out before it is put back
// (a sprite at exactly rc.left - w stays): kept so, callers rely on the positions.
void Wrap(POINT& pt, SIZE velocity, SIZE size, const RECT& rc) {
    if (pt.x >= rc.right)
        pt.x = rc.left - size.cx;
    if (pt.y >= rc.bottom)
        pt.y = rc.top - size.cy;
    if (pt.x < rc.left - size.cx)
        pt.x = rc.right;
    if (pt.y < rc.top - size.cy)
        pt.y = rc.bottom;
    pt.x += velocity.cx;
    pt.y += velocity.cy;
}

} // namespace

int RandomBetween(int a, int b) {
    int r = std::rand();
    if (b < a)
        return a;
    return a + r % (b - a + 1);
}

BEGIN_MESSAGE_TABLE(CSaverWnd, CSpriteWnd)
ON_CREATE()
ON_TIMER()
ON_DESTROY()
ON_QUERYNEWPALETTE()
ON_PALETTECHANGED()
END_MESSAGE_TABLE()

CSaverWnd::CSaverWnd(BOOL bAutoDelete, int nMoveMode, BOOL bReverseOnBounce)
    : CSpriteWnd(bAutoDelete), m_nMoveMode(nMoveMode), m_bReverseOnBounce(bReverseOnBounce) {
    std::srand(sys::RandomSeed());
}

CSaverWnd::~CSaverWnd() {
    // The buffers' contexts hold the palette; they go first so that it can be deleted.
    m_dcBackground.DeleteDC();
    m_dcBackBuffer.DeleteDC();
    delete m_pPalette;
    m_pPalette = nullptr;
}

int CSaverWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CSpriteWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    g_pCurrentSpriteWnd = this;
    m_bDrawSprites = FALSE;
    bool bPreview = GetParent() != nullptr;
    UINT nResource = bPreview ? IDB_FRAMES_PREVIEW : IDB_FRAMES_FULL;
    RECT rc;
    GetWindowRect(&rc);
    m_frameSheet.LoadFromResource(MAKEINTRESOURCEA(nResource), TRUE);
    m_frameSheet.m_sizeGrid = {kColumns, kRows};
    CreateCubeSprite(rc, bPreview);

    LogPalette256 logPalette;
    LOGPALETTE* pLogPalette = reinterpret_cast<LOGPALETTE*>(&logPalette);
    BuildLogPalette(pLogPalette);
    m_pPalette = new CPalette;
    m_pPalette->CreatePalette(pLogPalette);
    SelectPaletteIntoBuffers();
    m_dcBackground.PatBlt(0, 0, rc.right - rc.left, rc.bottom - rc.top, BLACKNESS);

    ClearDirtyList();
    m_bDrawSprites = TRUE;
    StartTimer();
    return 0;
}

// A random first frame, a start wholly inside the window (at 0 on an axis where
// the window is smaller than a frame) and a random velocity, drawn in that order.
void CSaverWnd::CreateCubeSprite(const RECT& rcWindow, bool bPreview) {
    CSprite* pSprite = new CSprite;
    pSprite->SetImage(&m_frameSheet, 0);
    pSprite->SetFrame(RandomBetween(0, kLastFirstFrame), FALSE);
    int y = RandomBetween(0, (rcWindow.bottom - rcWindow.top) - pSprite->m_size.cy);
    int x = RandomBetween(0, (rcWindow.right - rcWindow.left) - pSprite->m_size.cx);
    pSprite->SetPosition(POINT{x, y}, FALSE);
    int nLimit = bPreview ? kPreviewSpeedLimit : kFullScreenSpeedLimit;
    int dy = RandomBetween(-nLimit, nLimit);
    int dx = RandomBetween(-nLimit, nLimit);
    pSprite->SetVelocity(dx, dy);
    m_sprites.Add(pSprite);
}

// The art's colours in 10-245 where they are not black, the system's entries
// everywhere else. Both tables start zeroed: on a display without a palette the
// system's entries may not be readable, and a sheet that failed to load has none.
void CSaverWnd::BuildLogPalette(LOGPALETTE* pLogPalette) {
    PALETTEENTRY art[kPaletteSize] = {};
    PALETTEENTRY system[kPaletteSize] = {};
    if (m_frameSheet.m_pPalette != nullptr)
        m_frameSheet.m_pPalette->GetPaletteEntries(0, kPaletteSize, art);
    {
        CClientDC dc(this);
        dc.GetSystemPaletteEntries(0, kPaletteSize, system);
    }
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = kPaletteSize;
    PALETTEENTRY* pEntries = pLogPalette->palPalEntry;
    for (UINT i = 0; i < kPaletteSize; ++i) {
        bool bArt = i >= kStaticLow && i < kStaticHigh && !IsBlack(art[i]);
        pEntries[i] = bArt ? art[i] : system[i];
        if (bArt)
            pEntries[i].peFlags = PC_NOCOLLAPSE;
    }
}

// The palettes the buffers held are not kept: the buffers hold this one for the
// window's whole life, and the destructor deletes their contexts before it.
void CSaverWnd::SelectPaletteIntoBuffers() {
    m_dcBackground.SelectPalette(m_pPalette, FALSE);
    m_dcBackground.RealizePalette();
    m_dcBackBuffer.SelectPalette(m_pPalette, FALSE);
    m_dcBackBuffer.RealizePalette();
}

void CSaverWnd::StartTimer() {
    CWinApp* pApp = GetApp();
    int nSpeed = pApp != nullptr ? pApp->GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed)
                                 : kDefaultSpeed;
    SetTimer(kTimerId, static_cast<UINT>(SpeedInSliderRange(nSpeed)));
}

void CSaverWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTimerId) {
        for (int i = 0; i < m_sprites.GetSize(); ++i)
            MoveSprite(static_cast<CSprite*>(m_sprites[i]));
        UpdateSprites();
    }
    Default();
}

RECT CSaverWnd::ClientRectOfWindow() const {
    RECT rc;
    GetWindowRect(&rc);
    POINT topLeft = {rc.left, rc.top};
    POINT bottomRight = {rc.right, rc.bottom};
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CSaverWnd::MoveSprite(CSprite* pSprite) {
    POINT pt = pSprite->m_ptPos;
    SIZE size = pSprite->m_size;
    RECT rc = ClientRectOfWindow();
    SIZE velocity = pSprite->GetVelocity();
    if (m_nMoveMode == kMoveModeBounce) {
        bool bHorizontal = Bounce(pt, velocity, size, rc);
        pSprite->SetVelocity(velocity.cx, velocity.cy);
        if (bHorizontal && m_bReverseOnBounce)
            pSprite->SetForward(pSprite->IsForward() ? FALSE : TRUE);
    } else {
        Wrap(pt, velocity, size, rc);
    }
    pSprite->SetPosition(pt.x, pt.y, FALSE);
    pSprite->NextFrame(FALSE);
}

void CSaverWnd::OnDestroy() {
    Default();
    KillTimer(kTimerId);
}

// Answers with the default processing's result, not with whether colours changed:
// on purpose.
BOOL CSaverWnd::OnQueryNewPalette() {
    RealizeAndRepaint();
    return static_cast<BOOL>(Default());
}

// A change this window made itself needs nothing, not even the default processing.
void CSaverWnd::OnPaletteChanged(CWnd* pFocusWnd) {
    if (HandleOf(pFocusWnd) == m_hWnd)
        return;
    RealizeAndRepaint();
    Default();
}

// Repaints only when the realisation mapped entries anew.
void CSaverWnd::RealizeAndRepaint() {
    if (m_pPalette == nullptr)
        return;
    UINT nChanged = 0;
    {
        CClientDC dc(this);
        CSelectedPalette palette(dc, m_pPalette, FALSE);
        nChanged = palette.Realize();
    }
    if (nChanged != 0) {
        InvalidateRect(nullptr, TRUE);
        UpdateWindow();
    }
}
