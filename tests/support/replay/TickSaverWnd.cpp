#include "TickSaverWnd.h"

namespace {

const int kMoveModeBounce = 1;

} // namespace

void CTickSaverWnd::RunTick() {
    SendMessage(WM_TIMER, kTimerId, 0);
}

void CTickSaverWnd::RunPaint() {
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

CSprite* CTickSaverWnd::GetCube() const {
    if (m_sprites.GetSize() == 0)
        return nullptr;
    return static_cast<CSprite*>(m_sprites[0]);
}

SIZE CTickSaverWnd::GetClientSize() const {
    RECT rcClient;
    GetClientRect(&rcClient);
    return SIZE{rcClient.right, rcClient.bottom};
}

// Bouncing keeps the cube wholly inside the window, so every tick draws the same area.
POINT CTickSaverWnd::PlaceCube() {
    CSprite* pCube = GetCube();
    SIZE sizeWindow = GetClientSize();
    m_nMoveMode = kMoveModeBounce;
    POINT ptStart = {(sizeWindow.cx - pCube->m_size.cx) / 2,
                     (sizeWindow.cy - pCube->m_size.cy) / 2};
    pCube->SetFrame(0, FALSE);
    pCube->SetForward(TRUE);
    pCube->SetPosition(ptStart, FALSE);
    pCube->SetVelocity(kCubeVelocity.cx, kCubeVelocity.cy);
    ClearDirtyList();
    return ptStart;
}

TickTargets CTickSaverWnd::ReplayTargets() const {
    const CMyBitmap256& sheet = m_frameSheet;
    TickTargets targets = {};
    targets.hWnd = m_hWnd;
    targets.hdcBackground = m_dcBackground.GetSafeHdc();
    targets.hdcBackBuffer = m_dcBackBuffer.GetSafeHdc();
    targets.hImage = sheet.m_pBitmap->GetSafeHandle();
    targets.hMask = sheet.m_pMask->GetSafeHandle();
    targets.hSheetPalette = sheet.m_pPalette->GetSafeHandle();
    targets.hWindowPalette = m_pPalette->GetSafeHandle();
    targets.sizeWindow = GetClientSize();
    targets.sizeCell = GetCube()->m_size;
    targets.nColumns = sheet.m_sizeGrid.cx;
    targets.nFrames = sheet.m_sizeGrid.cx * sheet.m_sizeGrid.cy;
    return targets;
}
