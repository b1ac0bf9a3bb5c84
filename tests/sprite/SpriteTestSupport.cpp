#include "SpriteTestSupport.h"

#include "StaticColours.h"

namespace spritetest {

RGBQUAD SheetColour(BYTE index) {
    if (testsupport::IsStaticPaletteIndex(index))
        return dib::StaticColour(index);
    return {static_cast<BYTE>((index * 53) & 0xFF), static_cast<BYTE>(255 - index), index, 0};
}

dib::DibBuilder SheetPicture(int nWidth, int nHeight,
                             const std::function<BYTE(int, int)>& indexAt) {
    dib::DibBuilder picture(nWidth, nHeight);
    for (int i = 0; i < 256; ++i) {
        RGBQUAD colour = SheetColour(static_cast<BYTE>(i));
        picture.SetColour(i, colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
    }
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            picture.SetIndex(x, y, indexAt(x, y));
    return picture;
}

BYTE PatternIndex(int x, int y) {
    if (x % 7 == 3 || y % 11 == 5)
        return kTransparent;
    return static_cast<BYTE>(10 + (x * 3 + y * 17) % 236);
}

void LoadPatternSheet(CMyBitmap256& sheet, BOOL bMask) {
    std::vector<BYTE> dib = SheetPicture(1440, 640, PatternIndex).Packed();
    ASSERT_TRUE(sheet.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), bMask));
    sheet.m_sizeGrid = {9, 4};
}

void LoadSolidSheet(CMyBitmap256& sheet, int nWidth, int nHeight, BYTE index) {
    std::vector<BYTE> dib =
        SheetPicture(nWidth, nHeight, [index](int, int) { return index; }).Packed();
    ASSERT_TRUE(sheet.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF cr) {
    HBRUSH hBrush = CreateSolidBrush(cr);
    FillRect(hdc, &rc, hBrush);
    DeleteObject(hBrush);
}

void FillChecker(HDC hdc, int nWidth, int nHeight, COLORREF crA, COLORREF crB) {
    RECT all = {0, 0, nWidth, nHeight};
    FillSolid(hdc, all, crA);
    HBRUSH hBrush = CreateSolidBrush(crB);
    for (int y = 0; y < nHeight; y += 2) {
        for (int x = ((y / 2) % 2) * 3; x < nWidth; x += 6) {
            RECT rc = {x, y, x + 3, y + 2};
            FillRect(hdc, &rc, hBrush);
        }
    }
    DeleteObject(hBrush);
}

std::vector<RECT> DirtyRects(const CSpriteWnd& wnd) {
    std::vector<RECT> rects;
    for (POSITION pos = wnd.m_dirtyList.GetHeadPosition(); pos != nullptr;)
        rects.push_back(*static_cast<const RECT*>(wnd.m_dirtyList.GetNext(pos)));
    return rects;
}

void SpriteWindowFixture::SetUp() {
    m_pWnd = new CSpriteWnd(FALSE);
    RECT rc = {0, 0, kWidth, kHeight};
    ASSERT_TRUE(m_pWnd->CreateSpriteWnd(0, WS_POPUP | WS_VISIBLE, rc, nullptr, 0, nullptr));
    DispatchWaiting();
    g_pCurrentSpriteWnd = m_pWnd;
    m_pWnd->ClearDirtyList();
}

void SpriteWindowFixture::TearDown() {
    if (m_pWnd != nullptr) {
        m_pWnd->DestroyWindow();
        delete m_pWnd;
    }
    g_pCurrentSpriteWnd = nullptr;
}

} // namespace spritetest
