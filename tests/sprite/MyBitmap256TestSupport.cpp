#include "MyBitmap256TestSupport.h"

namespace bmp256test {

void FillPattern(Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            SetPixel(canvas.Hdc(), x, y,
                     RGB((x * 29 + y * 7) & 255, (y * 53 + x * 3) & 255, ((x ^ y) * 17) & 255));
}

dib::DibBuilder MakeTestPicture(int nWidth, int nHeight) {
    dib::DibBuilder picture(nWidth, nHeight);
    picture.UseStaticColours();
    for (int i = 10; i < 30; ++i)
        picture.SetColour(i, static_cast<BYTE>(20 + i * 7), static_cast<BYTE>(230 - i * 5),
                          static_cast<BYTE>(40 + (i * 37) % 180));
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            bool bFrame = x == 0 || y == 0 || x == nWidth - 1 || y == nHeight - 1;
            bool bBlock =
                x >= nWidth / 4 && x < nWidth / 4 + 3 && y >= nHeight / 2 && y < nHeight / 2 + 2;
            BYTE nIndex = static_cast<BYTE>(10 + (x + 3 * y) % 20);
            if (bFrame || bBlock || x == y)
                nIndex = 255;
            picture.SetIndex(x, y, nIndex);
        }
    }
    picture.SetIndex(2, 1, 0).SetIndex(3, 1, 7);
    return picture;
}

std::vector<DWORD> ExpectedPixels(const CMyBitmap256& bitmap, const BYTE* pColourTable,
                                  const std::vector<BYTE>& indices, int nPictureWidth, RECT rc) {
    int nWidth = rc.right - rc.left;
    int nHeight = rc.bottom - rc.top;
    Canvas canvas(nWidth, nHeight);
    HDC hDC = canvas.Hdc();
    bool bPaletteScreen = IsPaletteDisplay();
    HPALETTE hOld = SelectPalette(hDC, bitmap.m_pPalette->GetSafeHandle(), FALSE);
    RealizePalette(hDC);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            BYTE nIndex = indices[static_cast<size_t>(rc.top + y) * nPictureWidth + rc.left + x];
            const BYTE* pQuad = pColourTable + nIndex * sizeof(RGBQUAD);
            COLORREF colour =
                bPaletteScreen ? PALETTEINDEX(nIndex) : RGB(pQuad[2], pQuad[1], pQuad[0]);
            SetPixel(hDC, x, y, colour);
        }
    }
    SelectPalette(hDC, hOld, FALSE);
    return canvas.Pixels();
}

Handles HandlesOf(const CMyBitmap256& bitmap) {
    return {bitmap.m_pPalette != nullptr ? bitmap.m_pPalette->m_hObject : nullptr,
            bitmap.m_pBitmap != nullptr ? bitmap.m_pBitmap->m_hObject : nullptr,
            bitmap.m_pMask != nullptr ? bitmap.m_pMask->m_hObject : nullptr};
}

bool AllDeleted(const Handles& handles, const Handles& now) {
    for (HGDIOBJ hObject : {handles.hPalette, handles.hBitmap, handles.hMask}) {
        bool bReused = hObject == now.hPalette || hObject == now.hBitmap || hObject == now.hMask;
        if (hObject != nullptr && GetObjectType(hObject) != 0 && !bReused)
            return false;
    }
    return true;
}

} // namespace bmp256test
