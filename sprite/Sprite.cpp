#include "Sprite.h"
#include "SpriteWnd.h"

#include "Pen.h"
#include "Rgn.h"
#include "SelectedObject.h"
#include "WindowDC.h"
#include "System.h"
#include "WinApp.h"

#include <utility>

int g_nNextSpriteId = 0;

namespace {

// The off-white of the outer border ring, relative to the selected palette.
const COLORREF kBorderOffWhite = PALETTERGB(255, 251, 247);
const int kSpinPerPass = 10;
const int kLowestDestination = -100;

} // namespace

// It spins on purpose. The walk holds the thread: no tick, input or paint may run
// between its steps and change the sprites or the screen under it, so it must not
// handle messages; and a sleep would wait for the scheduler's next quantum, often
// longer than the 10 ms a step waits.
void SpinDelay(int nMilliseconds) {
    DWORD dwStart = sys::TickCount();
    while (static_cast<int>(sys::TickCount() - dwStart) < nMilliseconds) {
    }
}

CSprite::CSprite() : m_nId(g_nNextSpriteId++) {}

CSprite::~CSprite() {
    if (m_bOwnsImage && m_pImage != nullptr)
        delete m_pImage;
}

void CSprite::ReportRect() const {
    InvalidateSpriteRect(&m_rect);
}

POINT CSprite::CellOrigin() const {
    return {(m_nFrame % m_nColumns) * m_size.cx, (m_nFrame / m_nColumns) * m_size.cy};
}

bool CSprite::IsHit(POINT pt, BOOL bForce) const {
    if (!bForce && !(m_bVisible && m_bHitTestable))
        return false;
    return sys::PtInRect(&m_rect, pt) != FALSE;
}

BOOL CSprite::HitTest(POINT pt, BOOL bForce) const {
    return IsHit(pt, bForce);
}

void CSprite::SetPosition(POINT pt, BOOL bRedraw) {
    SetPosition(pt.x, pt.y, bRedraw);
}

void CSprite::SetPosition(int x, int y, BOOL bRedraw) {
    if (m_ptPos.x == x && m_ptPos.y == y)
        return;
    ReportRect();
    m_ptPos = {x, y};
    m_rect = {x, y, x + m_size.cx, y + m_size.cy};
    ReportRect();
    if (bRedraw)
        UpdateSprites();
}

BOOL CSprite::IsVisible() const {
    return m_bVisible;
}

// Reports the rectangle also when the flag does not change: callers rely on it to
// have the sprite drawn again.
void CSprite::SetVisible(BOOL bVisible, BOOL bRedraw) {
    m_bVisible = bVisible;
    ReportRect();
    if (bRedraw)
        UpdateSprites();
}

int CSprite::GetTag() const {
    return m_nTag;
}

void CSprite::SetTag(int n) {
    m_nTag = n;
}

int CSprite::GetUserData() const {
    return m_nUserData;
}

void CSprite::SetUserData(int n) {
    m_nUserData = n;
}

// A sprite holds at most one sheet: a second load is refused. A sheet whose grid
// the sprite cannot take is not kept.
BOOL CSprite::LoadFromFile(std::string strPath, int nColumns, int nRows, int nDrawMode) {
    if (m_pImage != nullptr)
        return FALSE;
    BOOL bAttached = FALSE;
    try {
        m_pImage = new CMyBitmap256;
        // The load's result is not looked at, on purpose: LoadBitmap has told the user,
        // and a file that cannot be read leaves an empty sheet attached and the call
        // still succeeds. Callers rely on that.
        m_pImage->LoadBitmap(std::move(strPath), TRUE);
        m_pImage->m_sizeGrid = {nColumns, nRows};
        m_bOwnsImage = TRUE;
        bAttached = SetImage(m_pImage, nDrawMode);
    } catch (...) {
        DropOwnedImage();
        throw;
    }
    if (!bAttached)
        DropOwnedImage();
    return bAttached;
}

void CSprite::DropOwnedImage() {
    delete m_pImage;
    m_pImage = nullptr;
    m_bOwnsImage = FALSE;
}

// A grid without columns or rows has no cells and is refused.
BOOL CSprite::SetImage(CMyBitmap256* pImage, int nDrawMode) {
    if (m_bHasImage || pImage == nullptr)
        return FALSE;
    if (pImage->m_sizeGrid.cx < 1 || pImage->m_sizeGrid.cy < 1)
        return FALSE;
    m_pImage = pImage;
    m_nDrawMode = nDrawMode;
    m_nColumns = pImage->m_sizeGrid.cx;
    m_nRows = pImage->m_sizeGrid.cy;
    m_nFrameCount = m_nColumns * m_nRows;
    m_nImageWidth = pImage->m_sizeBitmap.cx;
    m_nImageHeight = pImage->m_sizeBitmap.cy;
    SetBounds(m_ptPos.x, m_ptPos.y, m_nImageWidth / m_nColumns, m_nImageHeight / m_nRows, FALSE);
    m_nFrame = 0;
    m_bHasImage = TRUE;
    return TRUE;
}

void CSprite::Draw(CDC* pDC, CDC* pSrcDC, const RECT* pClip) {
    if (pSrcDC == nullptr)
        pSrcDC = pDC;
    if (!m_bHasImage || !m_bVisible)
        return;
    RECT clip;
    if (!sys::IntersectRect(&clip, &m_rect, pClip))
        return;
    POINT cell = CellOrigin();
    int xSrc = cell.x + clip.left - m_rect.left;
    int ySrc = cell.y + clip.top - m_rect.top;
    int nWidth = clip.right - clip.left;
    int nHeight = clip.bottom - clip.top;
    if (pSrcDC == pDC) {
        CRgn rgn;
        rgn.CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
        pDC->SelectClipRgn(&rgn);
        DrawBorder(pDC, m_rect);
        m_pImage->DrawBitmap(pDC, clip.left, clip.top, nWidth, nHeight, xSrc, ySrc, m_nDrawMode);
        // No clip region afterwards, rather than the one pDC had before: on purpose,
        // callers rely on finding none.
        pDC->SelectClipRgn(nullptr);
        return;
    }
    // Declared in this order so that the bitmap comes out of the context, then is
    // deleted, then the context.
    CDC dcBuffer;
    dcBuffer.CreateCompatibleDC(nullptr);
    CBitmap bmpBuffer;
    {
        CClientDC dcScreen(nullptr);
        bmpBuffer.CreateCompatibleBitmap(&dcScreen, nWidth, nHeight);
    }
    CSelectedObject buffer(dcBuffer, &bmpBuffer);
    dcBuffer.BitBlt(0, 0, nWidth, nHeight, pSrcDC, clip.left, clip.top, SRCCOPY);
    RECT rcBorder = m_rect;
    sys::OffsetRect(&rcBorder, -clip.left, -clip.top);
    DrawBorder(&dcBuffer, rcBorder);
    m_pImage->DrawBitmap(&dcBuffer, 0, 0, nWidth, nHeight, xSrc, ySrc, m_nDrawMode);
    pDC->BitBlt(clip.left, clip.top, nWidth, nHeight, &dcBuffer, 0, 0, SRCCOPY);
}

BOOL CSprite::HitTestPixel(POINT pt, BOOL bForce) const {
    if (!IsHit(pt, bForce) || !m_bHasImage)
        return FALSE;
    POINT cell = CellOrigin();
    return m_pImage->IsOpaquePixel(pt.x - m_ptPos.x + cell.x, pt.y - m_ptPos.y + cell.y);
}

int CSprite::GetFrame() const {
    return m_nFrame;
}

int CSprite::GetFrameCount() const {
    return m_nFrameCount;
}

void CSprite::SetFrame(int nFrame, BOOL bRedraw) {
    if (nFrame < 0 || nFrame >= m_nFrameCount)
        return;
    m_nFrame = nFrame;
    // Also for the frame already shown: callers rely on the report to redraw it.
    ReportRect();
    if (bRedraw)
        UpdateSprites();
}

void CSprite::NextFrame(BOOL bRedraw) {
    int n;
    if (m_bForward) {
        n = m_nFrame + 1;
        if (n >= m_nFrameCount)
            n = 0;
    } else {
        n = m_nFrame - 1;
        if (n < 0)
            n = m_nFrameCount - 1;
    }
    SetFrame(n, bRedraw);
}

SIZE CSprite::GetVelocity() const {
    return m_velocity;
}

void CSprite::SetVelocity(int dx, int dy) {
    m_velocity = {dx, dy};
}

CMyBitmap256* CSprite::GetImage() const {
    return m_pImage;
}

BOOL CSprite::IsForward() const {
    return m_bForward;
}

void CSprite::SetForward(BOOL b) {
    m_bForward = b;
}

void CSprite::SetSwapped(BOOL b) {
    m_bSwapped = b;
}

BOOL CSprite::IsSwapped() const {
    return m_bSwapped;
}

POINT CSprite::GetDestination() const {
    return m_ptDest;
}

void CSprite::SetDestination(int x, int y) {
    m_ptDest = {x, y};
    m_bDestSet = TRUE;
}

void CSprite::SetDestination(POINT pt) {
    SetDestination(pt.x, pt.y);
}

// A step below 1 would never advance; it is taken as 1.
int CSprite::MoveToDestination(int nStep) {
    // The message box's answer is the result here, on purpose: callers rely on it.
    if (!m_bDestSet || m_ptDest.x < kLowestDestination || m_ptDest.y < kLowestDestination)
        return AppMessageBox("Error - destination is out of range/undefined");
    long long dx = static_cast<long long>(m_ptDest.x) - m_ptPos.x;
    long long dy = static_cast<long long>(m_ptDest.y) - m_ptPos.y;
    long long n = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx) ? dy : dx;
    if (n == 0)
        return 0;
    long long nUnits = n < 0 ? -n : n;
    double ex = static_cast<double>(dx) / static_cast<double>(nUnits);
    double ey = static_cast<double>(dy) / static_cast<double>(nUnits);
    POINT ptStart = m_ptPos;
    long long nStride = nStep < 1 ? 1 : nStep;
    for (long long i = 0; i <= nUnits; i += nStride) {
        double fi = static_cast<double>(i);
        SetPosition(ptStart.x + static_cast<int>(fi * ex), ptStart.y + static_cast<int>(fi * ey),
                    TRUE);
        SpinDelay(kSpinPerPass);
    }
    SetPosition(m_ptDest.x, m_ptDest.y, TRUE);
    SetDestination(ptStart.x, ptStart.y);
    m_bSwapped = !m_bSwapped;
    return m_bSwapped ? 1 : 0;
}

void CSprite::SetSize(SIZE sz, BOOL bRedraw) {
    SetSize(sz.cx, sz.cy, bRedraw);
}

void CSprite::SetSize(int cx, int cy, BOOL bRedraw) {
    if (m_size.cx == cx && m_size.cy == cy)
        return;
    ReportRect();
    m_size = {cx, cy};
    m_rect = {m_ptPos.x, m_ptPos.y, m_ptPos.x + cx, m_ptPos.y + cy};
    ReportRect();
    if (bRedraw)
        UpdateSprites();
}

void CSprite::SetBounds(int x, int y, int cx, int cy, BOOL bRedraw) {
    SetRect(x, y, x + cx, y + cy, bRedraw);
}

void CSprite::SetRect(int left, int top, int right, int bottom, BOOL bRedraw) {
    SetRect(RECT{left, top, right, bottom}, bRedraw);
}

void CSprite::SetRect(RECT rc, BOOL bRedraw) {
    if (sys::EqualRect(&rc, &m_rect))
        return;
    ReportRect();
    m_rect = rc;
    m_ptPos = {rc.left, rc.top};
    m_size = {rc.right - rc.left, rc.bottom - rc.top};
    ReportRect();
    if (bRedraw)
        UpdateSprites();
}

// Three inside-frame rings from the outside in: off-white W + 4 wide, the middle
// colour W + 2, the inner colour W; each one pixel inside the last.
void CSprite::DrawBorder(CDC* pDC, RECT rc) {
    if (!m_bBorder)
        return;
    const int nWidth = m_nBorderWidth;
    const int nDiameter = 2 * m_nBorderRadius;
    CPen penOuter(PS_INSIDEFRAME, nWidth + 4, kBorderOffWhite);
    CPen penMiddle(PS_INSIDEFRAME, nWidth + 2, m_crBorderMiddle);
    CPen penInner(PS_INSIDEFRAME, nWidth, m_crBorderInner);
    CSelectedObject brush(*pDC, StockObject{NULL_BRUSH});
    CSelectedObject pen(*pDC, &penOuter);
    sys::InflateRect(&rc, -m_nBorderInset, -m_nBorderInset);
    pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, nDiameter, nDiameter);
    pDC->SelectObject(&penMiddle);
    sys::InflateRect(&rc, -1, -1);
    pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, nDiameter - 2, nDiameter - 2);
    pDC->SelectObject(&penInner);
    sys::InflateRect(&rc, -1, -1);
    pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, nDiameter - 4, nDiameter - 4);
    // The brush goes back first, then the pen; the pens are deleted after both.
    brush.Restore();
    pen.Restore();
}
