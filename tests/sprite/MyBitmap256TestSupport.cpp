#include "MyBitmap256TestSupport.h"

#include <cstring>

namespace bmp256test {

namespace {

DWORD PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

GuardedBytes::GuardedBytes(const std::vector<BYTE>& bytes)
    : GuardedBytes(bytes.data(), bytes.size()) {}

GuardedBytes::GuardedBytes(const BYTE* pData, size_t nSize) : m_nSize(static_cast<DWORD>(nSize)) {
    DWORD nPage = PageSize();
    size_t nDataPages = (nSize + nPage - 1) / nPage;
    if (nDataPages == 0)
        nDataPages = 1;
    size_t nDataBytes = nDataPages * nPage;
    m_pBase = static_cast<BYTE*>(
        VirtualAlloc(nullptr, nDataBytes + nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_pBase == nullptr)
        return;
    m_pData = m_pBase + nDataBytes - nSize;
    if (nSize != 0)
        std::memcpy(m_pData, pData, nSize);
    DWORD nOld = 0;
    VirtualProtect(m_pBase, nDataBytes, PAGE_READONLY, &nOld);
    VirtualProtect(m_pBase + nDataBytes, nPage, PAGE_NOACCESS, &nOld);
}

GuardedBytes::~GuardedBytes() {
    if (m_pBase != nullptr)
        VirtualFree(m_pBase, 0, MEM_RELEASE);
}

bool GuardedBytes::EndIsGuarded() const {
    if (m_pBase == nullptr)
        return false;
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(m_pData + m_nSize, &info, sizeof info) != sizeof info)
        return false;
    return info.Protect == PAGE_NOACCESS && info.BaseAddress == m_pData + m_nSize;
}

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

bool AllDeleted(const Handles& handles) {
    for (HGDIOBJ hObject : {handles.hPalette, handles.hBitmap, handles.hMask})
        if (hObject != nullptr && GetObjectType(hObject) != 0)
            return false;
    return true;
}

} // namespace bmp256test
