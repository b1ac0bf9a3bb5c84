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
    // Loads nSize bytes of a packed DIB the way a resource's bytes are loaded.
    BOOL LoadFromMemory(const BYTE* pData, DWORD nSize, BOOL bMask);
    // Trusts the DIB to hold what its header describes: the loads check it first.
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

private:
    void BeginLoad(BOOL bMask);
    BOOL CreateFromCopy(const BYTE* pData, DWORD nSize);
    BOOL CreateFromBuffer(BYTE* pDIB, DWORD nSize);
    void ConvertPixels(CBitmap* pTarget, CDC* pDC, BYTE* pDIB);
    BOOL Blt(CBitmap* pSource, CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc,
             DWORD dwRop);
    void DeleteObjects();

    // True when CreateFromDIB can take the nSize bytes at pDIB without reading past
    // them: a whole header and, at 8 bits per pixel, the colour table and pixel data.
    static bool CheckDIB(const BYTE* pDIB, DWORD nSize);
    // How many bytes of a resource's nSize bytes the copy holds.
    static DWORD CopySize(const BYTE* pData, DWORD nSize);
};
