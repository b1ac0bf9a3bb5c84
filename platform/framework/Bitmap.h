// A device-dependent bitmap: compatible with a context, or monochrome.
#pragma once

#include "GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitsPerPixel, const void* pBits);
    // Converts device-independent pixels into this bitmap through pDC's realised palette.
    int SetDIBits(CDC* pDC, UINT nStartScan, UINT nScanLines, const void* pBits,
                  const BITMAPINFO* pInfo, UINT nColorUse);
    HBITMAP GetSafeHandle() const { return static_cast<HBITMAP>(m_hObject); }
};
