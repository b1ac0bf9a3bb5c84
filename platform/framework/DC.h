// A device context. Selections return the previous object's handle so that the
// caller can select it back.
#pragma once

#include "Object.h"

class CBitmap;
class CPalette;
class CPen;
class CRgn;

class CDC : public CObject {
public:
    HDC m_hDC = nullptr;

    ~CDC() override;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();

    // A memory context compatible with pDC, or with the screen when pDC is null.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selecting a null object or handle selects nothing and gives null.
    HGDIOBJ SelectObject(CBitmap* pBitmap);
    HGDIOBJ SelectObject(CPen* pPen);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    HGDIOBJ SelectStockObject(int nIndex);
    HPALETTE SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    HPALETTE SelectPalette(HPALETTE hPalette, BOOL bForceBackground);
    UINT RealizePalette();
    UINT GetSystemPaletteEntries(UINT nStart, UINT nCount, PALETTEENTRY* pEntries) const;
    int GetDeviceCaps(int nIndex) const;

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    COLORREF GetPixel(int x, int y) const;
    BOOL RoundRect(int x1, int y1, int x2, int y2, int nEllipseWidth, int nEllipseHeight);

    int GetClipBox(RECT* pRect) const;
    // A null region removes the clip region.
    int SelectClipRgn(CRgn* pRgn);
};
