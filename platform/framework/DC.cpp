#include "DC.h"
#include "Bitmap.h"
#include "Palette.h"
#include "Pen.h"
#include "Rgn.h"

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    DeleteDC();
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

HGDIOBJ CDC::SelectObject(CBitmap* pBitmap) {
    return SelectObject(pBitmap != nullptr ? pBitmap->m_hObject : nullptr);
}

HGDIOBJ CDC::SelectObject(CPen* pPen) {
    return SelectObject(pPen != nullptr ? pPen->m_hObject : nullptr);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    if (hObject == nullptr)
        return nullptr;
    return ::SelectObject(m_hDC, hObject);
}

HGDIOBJ CDC::SelectStockObject(int nIndex) {
    return SelectObject(::GetStockObject(nIndex));
}

HPALETTE CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    return SelectPalette(pPalette != nullptr ? pPalette->GetSafeHandle() : nullptr,
                         bForceBackground);
}

HPALETTE CDC::SelectPalette(HPALETTE hPalette, BOOL bForceBackground) {
    if (hPalette == nullptr)
        return nullptr;
    return ::SelectPalette(m_hDC, hPalette, bForceBackground);
}

UINT CDC::RealizePalette() {
    UINT mapped = ::RealizePalette(m_hDC);
    return mapped == GDI_ERROR ? 0 : mapped;
}

UINT CDC::GetSystemPaletteEntries(UINT nStart, UINT nCount, PALETTEENTRY* pEntries) const {
    return ::GetSystemPaletteEntries(m_hDC, nStart, nCount, pEntries);
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hDC, nIndex);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc,
                    ySrc, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int nEllipseWidth, int nEllipseHeight) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, nEllipseWidth, nEllipseHeight);
}

int CDC::GetClipBox(RECT* pRect) const {
    return ::GetClipBox(m_hDC, pRect);
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? pRgn->GetSafeHandle() : nullptr);
}
