#include "TickTransfers.h"

#include "Rgn.h"
#include "SteadyClock.h"

#include <algorithm>
#include <cstring>

namespace {

CDC& MadeMemoryContext(CDC& dc) {
    dc.CreateCompatibleDC(nullptr);
    return dc;
}

CBitmap& MadeBuffer(CBitmap& bitmap, CDC& dcScreen, SIZE size) {
    bitmap.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy);
    return bitmap;
}

SIZE ScreenSize(const CDC& dcScreen) {
    return {dcScreen.GetDeviceCaps(HORZRES), dcScreen.GetDeviceCaps(VERTRES)};
}

int Width(const RECT& rc) {
    return rc.right - rc.left;
}

int Height(const RECT& rc) {
    return rc.bottom - rc.top;
}

std::size_t Pixels(const RECT& rc) {
    return static_cast<std::size_t>(Width(rc)) * static_cast<std::size_t>(Height(rc));
}

RECT Union(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Turns the speed back when the next step would leave [0, nExtent).
void Bounce(LONG nPos, LONG nSide, LONG nExtent, LONG* pSpeed) {
    LONG nNext = nPos + *pSpeed;
    if (nNext < 0 || nNext + nSide > nExtent)
        *pSpeed = -*pSpeed;
}

// A sink the copies' last bytes go into, so that the compiler keeps the copies.
volatile BYTE g_copied = 0;

} // namespace

CKeptContext::CKeptContext(CBitmap& bitmap) : m_selection(MadeMemoryContext(m_dc), &bitmap) {}

CTickTransfers::CTickTransfers(CDC& dcScreen, CBitmap& image, CBitmap& mask, const SheetGrid& grid)
    : m_dcScreen(dcScreen), m_sizeBuffers(ScreenSize(dcScreen)),
      m_nBytesPerPixel(static_cast<std::size_t>(dcScreen.GetDeviceCaps(BITSPIXEL)) / 8),
      m_grid(grid), m_background(MadeBuffer(m_bmpBackground, dcScreen, m_sizeBuffers)),
      m_backBuffer(MadeBuffer(m_bmpBackBuffer, dcScreen, m_sizeBuffers)), m_image(image),
      m_mask(mask) {
    Step();
    m_copySource.assign(DirtyBytes(), 0x5A);
    m_copyTarget.assign(BytesWritten(), 0);
}

void CTickTransfers::Step() {
    const SIZE cell = m_grid.sizeCell;
    Bounce(m_ptPos.x, cell.cx, m_sizeBuffers.cx, &m_velocity.cx);
    Bounce(m_ptPos.y, cell.cy, m_sizeBuffers.cy, &m_velocity.cy);
    RECT rcOld = {m_ptPos.x, m_ptPos.y, m_ptPos.x + cell.cx, m_ptPos.y + cell.cy};
    m_ptPos.x += m_velocity.cx;
    m_ptPos.y += m_velocity.cy;
    m_rcSprite = {m_ptPos.x, m_ptPos.y, m_ptPos.x + cell.cx, m_ptPos.y + cell.cy};
    m_rcDirty = Union(rcOld, m_rcSprite);
    m_nFrame = (m_nFrame + 1) % m_grid.nFrames;
    m_ptSource = {(m_nFrame % m_grid.nColumns) * cell.cx, (m_nFrame / m_grid.nColumns) * cell.cy};
}

// The clip region is made and selected between the timed transfers, as the sprite
// does it around its two.
BOOL CTickTransfers::Run(TransferSamples* pSamples) {
    Step();
    const RECT& rc = m_rcDirty;
    const RECT& rcSprite = m_rcSprite;
    CDC& dcBack = m_backBuffer.DC();
    BOOL bDone = TRUE;
    double t0 = SteadyMicroseconds();
    bDone &= dcBack.BitBlt(rc.left, rc.top, Width(rc), Height(rc), &m_background.DC(), rc.left,
                           rc.top, SRCCOPY);
    double t1 = SteadyMicroseconds();
    CRgn clip;
    clip.CreateRectRgn(rcSprite.left, rcSprite.top, rcSprite.right, rcSprite.bottom);
    dcBack.SelectClipRgn(&clip);
    double t2 = SteadyMicroseconds();
    bDone &= dcBack.BitBlt(rcSprite.left, rcSprite.top, Width(rcSprite), Height(rcSprite),
                           &m_mask.DC(), m_ptSource.x, m_ptSource.y, SRCERASE);
    double t3 = SteadyMicroseconds();
    bDone &= dcBack.BitBlt(rcSprite.left, rcSprite.top, Width(rcSprite), Height(rcSprite),
                           &m_image.DC(), m_ptSource.x, m_ptSource.y, SRCERASE);
    double t4 = SteadyMicroseconds();
    dcBack.SelectClipRgn(nullptr);
    double t5 = SteadyMicroseconds();
    bDone &= m_dcScreen.BitBlt(rc.left, rc.top, Width(rc), Height(rc), &dcBack, rc.left, rc.top,
                               SRCCOPY);
    double t6 = SteadyMicroseconds();
    pSamples->background.Add(t1 - t0);
    pSamples->mask.Add(t3 - t2);
    pSamples->frame.Add(t4 - t3);
    pSamples->screen.Add(t6 - t5);
    pSamples->all.Add((t1 - t0) + (t4 - t2) + (t6 - t5));
    return bDone;
}

// Each copy has a target of its own, so that none of them is a dead store.
void CTickTransfers::RunMemcpy(CSamples* pAll) {
    const std::size_t sizes[] = {DirtyBytes(), SpriteBytes(), SpriteBytes(), DirtyBytes()};
    const BYTE* pSource = m_copySource.data();
    BYTE* pTarget = m_copyTarget.data();
    double t0 = SteadyMicroseconds();
    for (std::size_t nBytes : sizes) {
        std::memcpy(pTarget, pSource, nBytes);
        pTarget += nBytes;
    }
    double t1 = SteadyMicroseconds();
    for (std::size_t nBytes : sizes) {
        pTarget -= nBytes;
        g_copied = static_cast<BYTE>(g_copied + pTarget[nBytes - 1]);
    }
    pAll->Add(t1 - t0);
}

std::size_t CTickTransfers::DirtyBytes() const {
    return Pixels(m_rcDirty) * m_nBytesPerPixel;
}

std::size_t CTickTransfers::SpriteBytes() const {
    return Pixels(m_rcSprite) * m_nBytesPerPixel;
}

std::size_t CTickTransfers::BytesWritten() const {
    return 2 * DirtyBytes() + 2 * SpriteBytes();
}
