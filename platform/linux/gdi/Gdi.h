// The graphics calls of this layer, with the system's documented signatures.
#pragma once

#include "Win32Gdi.h"

// Device contexts.
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
HGDIOBJ GetCurrentObject(HDC hDC, UINT nType);
int GetDeviceCaps(HDC hDC, int nIndex);
COLORREF SetTextColor(HDC hDC, COLORREF colour);
COLORREF GetTextColor(HDC hDC);
COLORREF SetBkColor(HDC hDC, COLORREF colour);
COLORREF GetBkColor(HDC hDC);

// Objects of any kind.
HGDIOBJ GetStockObject(int nIndex);
BOOL DeleteObject(HGDIOBJ hObject);
DWORD GetObjectType(HGDIOBJ hObject);
int GetObjectA(HANDLE hObject, int nSize, LPVOID pBuffer);

// Bitmaps and pixels.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* pBits);
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);
LONG GetBitmapBits(HBITMAP hBitmap, LONG nBytes, LPVOID pBits);
LONG SetBitmapBits(HBITMAP hBitmap, DWORD nBytes, const void* pBits);
int SetDIBits(HDC hDC, HBITMAP hBitmap, UINT nStart, UINT nLines, const void* pBits,
              const BITMAPINFO* pInfo, UINT nColorUse);
BOOL BitBlt(HDC hDst, int x, int y, int nWidth, int nHeight, HDC hSrc, int xSrc, int ySrc,
            DWORD dwRop);
BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop);
COLORREF GetPixel(HDC hDC, int x, int y);
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF colour);
COLORREF GetNearestColor(HDC hDC, COLORREF colour);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* pLogPalette);
UINT GetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nCount, PALETTEENTRY* pEntries);
UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF colour);
HPALETTE SelectPalette(HDC hDC, HPALETTE hPalette, BOOL bForceBackground);
UINT RealizePalette(HDC hDC);
UINT GetSystemPaletteEntries(HDC hDC, UINT nStart, UINT nCount, PALETTEENTRY* pEntries);

// Regions and clipping.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
int SelectClipRgn(HDC hDC, HRGN hRegion);
int GetClipRgn(HDC hDC, HRGN hRegion);
int GetClipBox(HDC hDC, LPRECT pRect);

// Pens and shapes.
HPEN CreatePen(int nStyle, int nWidth, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
BOOL RoundRect(HDC hDC, int x1, int y1, int x2, int y2, int nEllipseWidth, int nEllipseHeight);

// Rectangles.
BOOL SetRect(LPRECT pRect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT pRect);
BOOL IsRectEmpty(const RECT* pRect);
BOOL IntersectRect(LPRECT pDst, const RECT* pA, const RECT* pB);
BOOL UnionRect(LPRECT pDst, const RECT* pA, const RECT* pB);
BOOL PtInRect(const RECT* pRect, POINT pt);
BOOL EqualRect(const RECT* pA, const RECT* pB);
BOOL InflateRect(LPRECT pRect, int dx, int dy);
BOOL OffsetRect(LPRECT pRect, int dx, int dy);
