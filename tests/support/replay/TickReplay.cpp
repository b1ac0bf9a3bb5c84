#include "TickReplay.h"

#include "Stopwatch.h"

namespace {

int Width(const RECT& rc) {
    return rc.right - rc.left;
}

int Height(const RECT& rc) {
    return rc.bottom - rc.top;
}

} // namespace

// Time spent per group of calls, accumulated lap by lap; without a clock it keeps
// none, so that the same calls serve both the timed and the untimed runs.
class CLaps {
public:
    explicit CLaps(const CStopwatch* pClock)
        : m_pClock(pClock), m_dLast(pClock != nullptr ? pClock->Now() : 0) {}

    void Lap(double* pGroup) {
        if (m_pClock == nullptr)
            return;
        double dNow = m_pClock->Now();
        *pGroup += dNow - m_dLast;
        m_dLast = dNow;
    }

    double m_dBackground = 0, m_dMask = 0, m_dImage = 0, m_dWindow = 0;
    double m_dContexts = 0, m_dFreeing = 0, m_dWindowDC = 0, m_dPalettes = 0, m_dOther = 0;

    void AddTo(PartSamples* pParts) const {
        pParts->background.Add(m_dBackground);
        pParts->mask.Add(m_dMask);
        pParts->image.Add(m_dImage);
        pParts->window.Add(m_dWindow);
        pParts->contexts.Add(m_dContexts);
        pParts->freeing.Add(m_dFreeing);
        pParts->windowDC.Add(m_dWindowDC);
        pParts->palettes.Add(m_dPalettes);
        pParts->other.Add(m_dOther);
    }

private:
    const CStopwatch* m_pClock;
    double m_dLast;
};

CTickReplay::CTickReplay(const TickTargets& targets, POINT ptStart, SIZE velocity)
    : m_targets(targets), m_ptPos(ptStart), m_velocity(velocity) {
    MakeKeptContexts();
}

CTickReplay::~CTickReplay() {
    ::SelectObject(m_hdcMask, m_hOldMask);
    ::DeleteDC(m_hdcMask);
    ::DeleteObject(m_hMaskCopy);
    ::SelectObject(m_hdcImage, m_hOldImage);
    ::DeleteDC(m_hdcImage);
    ::DeleteObject(m_hImageCopy);
    ::ReleaseDC(m_targets.hWnd, m_hdcWindow);
}

void CTickReplay::MakeKeptContexts() {
    BITMAP sheet = {};
    ::GetObjectA(m_targets.hImage, sizeof sheet, &sheet);
    HDC hdcScreen = ::GetDC(nullptr);
    m_hImageCopy = ::CreateCompatibleBitmap(hdcScreen, sheet.bmWidth, sheet.bmHeight);
    ::ReleaseDC(nullptr, hdcScreen);
    m_hMaskCopy = ::CreateBitmap(sheet.bmWidth, sheet.bmHeight, 1, 1, nullptr);
    m_hdcMask = ::CreateCompatibleDC(nullptr);
    m_hOldMask = ::SelectObject(m_hdcMask, m_hMaskCopy);
    m_hdcImage = ::CreateCompatibleDC(nullptr);
    m_hOldImage = ::SelectObject(m_hdcImage, m_hImageCopy);
    HDC hdcSource = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdcSource, m_targets.hMask);
    ::BitBlt(m_hdcMask, 0, 0, sheet.bmWidth, sheet.bmHeight, hdcSource, 0, 0, SRCCOPY);
    ::SelectObject(hdcSource, m_targets.hImage);
    ::BitBlt(m_hdcImage, 0, 0, sheet.bmWidth, sheet.bmHeight, hdcSource, 0, 0, SRCCOPY);
    ::SelectObject(hdcSource, hOld);
    ::DeleteDC(hdcSource);
    m_hdcWindow = ::GetDC(m_targets.hWnd);
}

void CTickReplay::Step() {
    const SIZE cell = m_targets.sizeCell;
    const SIZE window = m_targets.sizeWindow;
    RECT rcOld = {m_ptPos.x, m_ptPos.y, m_ptPos.x + cell.cx, m_ptPos.y + cell.cy};
    if (m_ptPos.x + cell.cx >= window.cx)
        m_velocity.cx = -m_velocity.cx;
    if (m_ptPos.y + cell.cy >= window.cy)
        m_velocity.cy = -m_velocity.cy;
    if (m_ptPos.x < 0)
        m_velocity.cx = -m_velocity.cx;
    if (m_ptPos.y < 0)
        m_velocity.cy = -m_velocity.cy;
    m_ptPos.x += m_velocity.cx;
    m_ptPos.y += m_velocity.cy;
    m_rcSprite = {m_ptPos.x, m_ptPos.y, m_ptPos.x + cell.cx, m_ptPos.y + cell.cy};
    RECT rcUnion;
    ::UnionRect(&rcUnion, &rcOld, &m_rcSprite);
    RECT rcExtent = {0, 0, window.cx, window.cy};
    ::IntersectRect(&m_rcDirty, &rcUnion, &rcExtent);
    ::IntersectRect(&m_rcSprite, &m_rcSprite, &m_rcDirty);
    m_nFrame = (m_nFrame + 1) % m_targets.nFrames;
    m_ptSource.x = (m_nFrame % m_targets.nColumns) * cell.cx + m_rcSprite.left - m_ptPos.x;
    m_ptSource.y = (m_nFrame / m_targets.nColumns) * cell.cy + m_rcSprite.top - m_ptPos.y;
}

void CTickReplay::TransferFromSheet(HBITMAP hSource, BOOL bSheetPalette, CLaps& laps,
                                    double* pTransfer) {
    HDC hdcBack = m_targets.hdcBackBuffer;
    HPALETTE hOldPalette = nullptr;
    if (bSheetPalette) {
        hOldPalette = ::SelectPalette(hdcBack, m_targets.hSheetPalette, FALSE);
        ::RealizePalette(hdcBack);
        laps.Lap(&laps.m_dPalettes);
    }
    HDC hdcMem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hSource);
    laps.Lap(&laps.m_dContexts);
    ::BitBlt(hdcBack, m_rcSprite.left, m_rcSprite.top, Width(m_rcSprite), Height(m_rcSprite),
             hdcMem, m_ptSource.x, m_ptSource.y, SRCERASE);
    laps.Lap(pTransfer);
    if (bSheetPalette) {
        ::SelectPalette(hdcBack, hOldPalette, FALSE);
        laps.Lap(&laps.m_dPalettes);
    }
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    laps.Lap(&laps.m_dFreeing);
}

void CTickReplay::RunFloor() {
    CLaps untimed(nullptr);
    Floor(FALSE, untimed);
}

void CTickReplay::RunTransfers() {
    RunMemoryTransfers();
    const RECT& rc = m_rcDirty;
    ::BitBlt(m_hdcWindow, rc.left, rc.top, Width(rc), Height(rc), m_targets.hdcBackBuffer, rc.left,
             rc.top, SRCCOPY);
}

void CTickReplay::RunMemoryTransfers(BOOL bWholeWindow) {
    Step();
    m_rcCopied =
        bWholeWindow ? RECT{0, 0, m_targets.sizeWindow.cx, m_targets.sizeWindow.cy} : m_rcDirty;
    const RECT& rc = m_rcCopied;
    HDC hdcBack = m_targets.hdcBackBuffer;
    ::BitBlt(hdcBack, rc.left, rc.top, Width(rc), Height(rc), m_targets.hdcBackground, rc.left,
             rc.top, SRCCOPY);
    ::BitBlt(hdcBack, m_rcSprite.left, m_rcSprite.top, Width(m_rcSprite), Height(m_rcSprite),
             m_hdcMask, m_ptSource.x, m_ptSource.y, SRCERASE);
    ::BitBlt(hdcBack, m_rcSprite.left, m_rcSprite.top, Width(m_rcSprite), Height(m_rcSprite),
             m_hdcImage, m_ptSource.x, m_ptSource.y, SRCERASE);
}

void CTickReplay::RunAllCalls(BOOL bSheetPalette) {
    CLaps untimed(nullptr);
    AllCalls(bSheetPalette, untimed);
}

void CTickReplay::RunTimedCalls(const CStopwatch& clock, PartSamples* pParts) {
    CLaps laps(&clock);
    AllCalls(TRUE, laps);
    laps.AddTo(pParts);
}

void CTickReplay::AllCalls(BOOL bSheetPalette, CLaps& laps) {
    HDC hdcBack = m_targets.hdcBackBuffer;
    RECT rcWindow;
    ::GetWindowRect(m_targets.hWnd, &rcWindow);
    POINT ptTopLeft = {rcWindow.left, rcWindow.top};
    POINT ptBottomRight = {rcWindow.right, rcWindow.bottom};
    ::ScreenToClient(m_targets.hWnd, &ptTopLeft);
    ::ScreenToClient(m_targets.hWnd, &ptBottomRight);
    Step();
    RECT* pEntry = new RECT(m_rcDirty);
    RECT rcClip;
    ::GetClipBox(m_targets.hdcBackground, &rcClip);
    ::IntersectRect(&rcClip, pEntry, &rcClip);
    laps.Lap(&laps.m_dOther);
    ::BitBlt(hdcBack, rcClip.left, rcClip.top, Width(rcClip), Height(rcClip),
             m_targets.hdcBackground, rcClip.left, rcClip.top, SRCCOPY);
    laps.Lap(&laps.m_dBackground);
    HRGN hRgn =
        ::CreateRectRgn(m_rcSprite.left, m_rcSprite.top, m_rcSprite.right, m_rcSprite.bottom);
    ::SelectClipRgn(hdcBack, hRgn);
    laps.Lap(&laps.m_dOther);
    TransferFromSheet(m_targets.hMask, bSheetPalette, laps, &laps.m_dMask);
    TransferFromSheet(m_targets.hImage, bSheetPalette, laps, &laps.m_dImage);
    ::SelectClipRgn(hdcBack, nullptr);
    ::DeleteObject(hRgn);
    laps.Lap(&laps.m_dOther);

    HDC hdcWindow = ::GetDC(m_targets.hWnd);
    laps.Lap(&laps.m_dWindowDC);
    ::GetClipBox(hdcWindow, &rcClip);
    ::IntersectRect(&rcClip, pEntry, &rcClip);
    laps.Lap(&laps.m_dOther);
    HPALETTE hOldPalette = ::SelectPalette(hdcWindow, m_targets.hWindowPalette, FALSE);
    ::RealizePalette(hdcWindow);
    laps.Lap(&laps.m_dPalettes);
    ::BitBlt(hdcWindow, rcClip.left, rcClip.top, Width(rcClip), Height(rcClip), hdcBack,
             rcClip.left, rcClip.top, SRCCOPY);
    laps.Lap(&laps.m_dWindow);
    ::SelectPalette(hdcWindow, hOldPalette, FALSE);
    laps.Lap(&laps.m_dPalettes);
    ::ReleaseDC(m_targets.hWnd, hdcWindow);
    laps.Lap(&laps.m_dWindowDC);
    delete pEntry;
    laps.Lap(&laps.m_dOther);
}

void CTickReplay::RunFullFloor() {
    CLaps untimed(nullptr);
    Floor(TRUE, untimed);
}

void CTickReplay::RunTimedFullFloor(const CStopwatch& clock, PartSamples* pParts) {
    CLaps laps(&clock);
    Floor(TRUE, laps);
    laps.AddTo(pParts);
}

// Each transfer from the sheet is timed whole, with its memory context.
void CTickReplay::Floor(BOOL bWholeWindow, CLaps& laps) {
    CLaps untimed(nullptr);
    Step();
    const RECT rc =
        bWholeWindow ? RECT{0, 0, m_targets.sizeWindow.cx, m_targets.sizeWindow.cy} : m_rcDirty;
    laps.Lap(&laps.m_dOther);
    ::BitBlt(m_targets.hdcBackBuffer, rc.left, rc.top, Width(rc), Height(rc),
             m_targets.hdcBackground, rc.left, rc.top, SRCCOPY);
    laps.Lap(&laps.m_dBackground);
    TransferFromSheet(m_targets.hMask, FALSE, untimed, nullptr);
    laps.Lap(&laps.m_dMask);
    TransferFromSheet(m_targets.hImage, FALSE, untimed, nullptr);
    laps.Lap(&laps.m_dImage);
    HDC hdcWindow = ::GetDC(m_targets.hWnd);
    laps.Lap(&laps.m_dWindowDC);
    ::BitBlt(hdcWindow, rc.left, rc.top, Width(rc), Height(rc), m_targets.hdcBackBuffer, rc.left,
             rc.top, SRCCOPY);
    laps.Lap(&laps.m_dWindow);
    ::ReleaseDC(m_targets.hWnd, hdcWindow);
    laps.Lap(&laps.m_dWindowDC);
}
