#include "Bitmap.h"
#include "DC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitsPerPixel,
                           const void* pBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitsPerPixel, pBits));
}

int CBitmap::SetDIBits(CDC* pDC, UINT nStartScan, UINT nScanLines, const void* pBits,
                       const BITMAPINFO* pInfo, UINT nColorUse) {
    return ::SetDIBits(pDC->m_hDC, GetSafeHandle(), nStartScan, nScanLines, pBits, pInfo,
                       nColorUse);
}
