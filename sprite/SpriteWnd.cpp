#include "SpriteWnd.h"

#include "SelectedObject.h"
#include "WindowDC.h"
#include "System.h"
#include "resource.h"

#include <memory>

CSpriteWnd* g_pCurrentSpriteWnd = nullptr;
LPCSTR CSpriteWnd::s_pszWndClass = nullptr;

void InvalidateSpriteRect(const RECT* pRect) {
    if (g_pCurrentSpriteWnd != nullptr)
        g_pCurrentSpriteWnd->AddDirtyRect(pRect);
}

void UpdateSprites() {
    if (g_pCurrentSpriteWnd != nullptr)
        g_pCurrentSpriteWnd->UpdateDirtyRects();
}

namespace {

// The bitmap stays selected for the window's whole life, so the one it replaces
// is not kept: deleting the context releases it.
void MakeBuffer(CDC* pClientDC, CDC& dcBuffer, CBitmap& bmpBuffer, int nWidth, int nHeight) {
    dcBuffer.CreateCompatibleDC(pClientDC);
    bmpBuffer.CreateCompatibleBitmap(pClientDC, nWidth, nHeight);
    dcBuffer.SelectObject(&bmpBuffer);
}

// A new bitmap of the size in place of the one the context holds, which is deleted.
void RemakeBuffer(CDC* pClientDC, CDC& dcBuffer, CBitmap& bmpBuffer, int nWidth, int nHeight) {
    CBitmap bmpNew;
    bmpNew.CreateCompatibleBitmap(pClientDC, nWidth, nHeight);
    dcBuffer.SelectObject(&bmpNew);
    bmpBuffer.DeleteObject();
    bmpBuffer.Attach(bmpNew.Detach());
}

bool IsZeroRect(const RECT& rc) {
    return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
}

} // namespace

BEGIN_MESSAGE_TABLE(CSpriteWnd, CWnd)
ON_CREATE()
ON_PAINT()
ON_TIMER()
ON_SIZE()
END_MESSAGE_TABLE()

CSpriteWnd::CSpriteWnd(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

// A destroyed window is no longer current, so late reports find no window.
CSpriteWnd::~CSpriteWnd() {
    for (int i = 0; i < m_sprites.GetSize(); ++i)
        delete static_cast<CSprite*>(m_sprites[i]);
    m_sprites.RemoveAll();
    ClearDirtyList();
    m_dcBackground.DeleteDC();
    m_dcBackBuffer.DeleteDC();
    m_bmpBackground.DeleteObject();
    m_bmpBackBuffer.DeleteObject();
    if (g_pCurrentSpriteWnd == this)
        g_pCurrentSpriteWnd = nullptr;
}

// The first creation in the process decides the class: with a parent no cursor,
// without one the invisible cursor.
BOOL CSpriteWnd::CreateSpriteWnd(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                 UINT /*nID*/, void* /*pContext*/) {
    if (s_pszWndClass == nullptr) {
        HCURSOR hCursor = pParentWnd != nullptr ? nullptr : sys::LoadCursorResource(IDC_INVISIBLE);
        s_pszWndClass = RegisterWndClass(CS_HREDRAW | CS_VREDRAW, hCursor, nullptr, nullptr);
    }
    return CreateEx(dwExStyle, s_pszWndClass, "", dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, HandleOf(pParentWnd), nullptr);
}

int CSpriteWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    RECT rc;
    GetWindowRect(&rc);
    CClientDC dc(this);
    MakeBuffer(&dc, m_dcBackground, m_bmpBackground, rc.right - rc.left, rc.bottom - rc.top);
    MakeBuffer(&dc, m_dcBackBuffer, m_bmpBackBuffer, rc.right - rc.left, rc.bottom - rc.top);
    return 0;
}

// The copy to the screen goes through FlushRect's own client context, not the
// paint context; the palette is realised in both, as it always has been.
void CSpriteWnd::OnPaint() {
    CPaintDC dc(this);
    CSelectedPalette palette(dc, m_pPalette, FALSE);
    palette.Realize();
    ComposeRect(nullptr);
    FlushRect(nullptr);
}

void CSpriteWnd::OnTimer(UINT_PTR nIDEvent) {
    CWnd::OnTimer(nIDEvent);
}

void CSpriteWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_dcBackground.GetSafeHdc() == nullptr || cx <= 0 || cy <= 0)
        return;
    RECT extent;
    m_dcBackground.GetClipBox(&extent);
    if (extent.right - extent.left == cx && extent.bottom - extent.top == cy)
        return;
    CClientDC dc(this);
    RemakeBuffer(&dc, m_dcBackground, m_bmpBackground, cx, cy);
    RemakeBuffer(&dc, m_dcBackBuffer, m_bmpBackBuffer, cx, cy);
    if (m_pPalette != nullptr) {
        m_dcBackground.SelectPalette(m_pPalette, FALSE);
        m_dcBackground.RealizePalette();
        m_dcBackBuffer.SelectPalette(m_pPalette, FALSE);
        m_dcBackBuffer.RealizePalette();
    }
    m_dcBackground.PatBlt(0, 0, cx, cy, BLACKNESS);
    InvalidateRect(nullptr, FALSE);
}

void CSpriteWnd::PostNcDestroy() {
    if (m_bAutoDelete)
        delete this;
}

void CSpriteWnd::ComposeRect(const RECT* pRect) {
    RECT clip;
    m_dcBackground.GetClipBox(&clip);
    if (pRect != nullptr) {
        RECT extent = clip;
        sys::IntersectRect(&clip, pRect, &extent);
    }
    m_dcBackBuffer.BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top,
                          &m_dcBackground, clip.left, clip.top, SRCCOPY);
    if (!m_bDrawSprites)
        return;
    for (int i = 0; i < m_sprites.GetSize(); ++i) {
        if (CSprite* pSprite = static_cast<CSprite*>(m_sprites[i]))
            pSprite->Draw(&m_dcBackBuffer, &m_dcBackBuffer, &clip);
    }
}

// Without a window there is nothing to copy to.
void CSpriteWnd::FlushRect(const RECT* pRect) {
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    RECT clip;
    dc.GetClipBox(&clip);
    if (pRect != nullptr) {
        RECT visible = clip;
        sys::IntersectRect(&clip, pRect, &visible);
    }
    CSelectedPalette palette(dc, m_pPalette, FALSE);
    palette.Realize();
    dc.BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, &m_dcBackBuffer,
              clip.left, clip.top, SRCCOPY);
}

// Only the head, the newest entry, is merged into: an overlap with an older entry is
// composed and copied twice. On purpose; one moving sprite still gives one
// rectangle per tick, since its old and new rectangles and its frame step meet.
void CSpriteWnd::AddDirtyRect(const RECT* pRect) {
    if (IsZeroRect(*pRect))
        return;
    if (!m_dirtyList.IsEmpty()) {
        RECT* pHead = static_cast<RECT*>(m_dirtyList.GetHead());
        RECT overlap;
        if (sys::IntersectRect(&overlap, pHead, pRect)) {
            RECT merged;
            sys::UnionRect(&merged, pHead, pRect);
            *pHead = merged;
            return;
        }
    }
    std::unique_ptr<RECT> pEntry(new RECT(*pRect));
    m_dirtyList.AddHead(pEntry.get());
    pEntry.release();
}

void CSpriteWnd::UpdateDirtyRects() {
    for (POSITION pos = m_dirtyList.GetHeadPosition(); pos != nullptr;)
        ComposeRect(static_cast<RECT*>(m_dirtyList.GetNext(pos)));
    while (!m_dirtyList.IsEmpty()) {
        std::unique_ptr<RECT> pRect(static_cast<RECT*>(m_dirtyList.RemoveHead()));
        FlushRect(pRect.get());
    }
}

void CSpriteWnd::ClearDirtyList() {
    while (!m_dirtyList.IsEmpty())
        delete static_cast<RECT*>(m_dirtyList.RemoveHead());
}
