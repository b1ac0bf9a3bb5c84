// A 256-colour picture in the forms drawing needs: a logical palette, a device
// bitmap in the screen's format and, when wanted, a one-bit transparency mask.
#pragma once

#include "Bitmap.h"
#include "DC.h"
#include "Palette.h"

#include <string>

class CMyBitmap256 : public CObject {
public:
    CMyBitmap256() = default;
    ~CMyBitmap256() override;

    // A name, or an integer identifier made into one (MAKEINTRESOURCE).
    BOOL LoadFromResource(LPCSTR lpszResourceName, BOOL bMask);
    BOOL LoadBitmap(std::string strFileName, BOOL bMask);
    BOOL CreateFromDIB(BYTE* pDIB);
    CPalette* CreateDIBPalette(const BYTE* pDIB, CDC* pDC);
    BOOL Unload();

    BOOL BltImage(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, DWORD dwRop);
    BOOL BltMask(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, DWORD dwRop);
    BOOL DrawBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc,
                    BOOL bSilhouette);
    BOOL IsOpaquePixel(int x, int y);

    CPalette* m_pPalette = nullptr;
    CBitmap* m_pBitmap = nullptr;
    CBitmap* m_pMask = nullptr;
    SIZE m_sizeBitmap = {0, 0};
    BOOL m_bLoaded = FALSE;
    BOOL m_bMask = FALSE;
    SIZE m_sizeGrid = {1, 1};
};
