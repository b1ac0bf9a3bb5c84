#include "SpriteTestSupport.h"

#include <cstdio>
#include <cstring>

namespace spritetest {

namespace {

const RGBQUAD kStaticLow[10] = {
    {0, 0, 0, 0},     {0, 0, 128, 0},   {0, 128, 0, 0},     {0, 128, 128, 0},   {128, 0, 0, 0},
    {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {240, 202, 166, 0},
};
const RGBQUAD kStaticHigh[10] = {
    {240, 251, 255, 0}, {164, 160, 160, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},
    {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 0, 0, 0},     {255, 0, 255, 0},
    {255, 255, 0, 0},   {255, 255, 255, 0},
};

template <typename T> void Put(std::vector<BYTE>& out, size_t offset, T value) {
    std::memcpy(out.data() + offset, &value, sizeof value);
}

} // namespace

RGBQUAD SheetColour(BYTE index) {
    if (index < 10)
        return kStaticLow[index];
    if (index >= 246)
        return kStaticHigh[index - 246];
    return {static_cast<BYTE>((index * 53) & 0xFF), static_cast<BYTE>(255 - index), index, 0};
}

std::vector<BYTE> MakeSheetDIB(int nWidth, int nHeight,
                               const std::function<BYTE(int, int)>& indexAt) {
    const size_t stride = (static_cast<size_t>(nWidth) + 3) & ~static_cast<size_t>(3);
    const size_t header = sizeof(BITMAPINFOHEADER);
    const size_t table = 256 * sizeof(RGBQUAD);
    std::vector<BYTE> dib(header + table + stride * static_cast<size_t>(nHeight), 0);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = nWidth;
    bih.biHeight = nHeight;
    bih.biPlanes = 1;
    bih.biBitCount = 8;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(nHeight));
    Put(dib, 0, bih);
    for (int i = 0; i < 256; ++i)
        Put(dib, header + static_cast<size_t>(i) * sizeof(RGBQUAD),
            SheetColour(static_cast<BYTE>(i)));
    for (int y = 0; y < nHeight; ++y) {
        BYTE* row = dib.data() + header + table + stride * static_cast<size_t>(nHeight - 1 - y);
        for (int x = 0; x < nWidth; ++x)
            row[x] = indexAt(x, y);
    }
    return dib;
}

std::string WriteSheetFile(const std::string& strName, const std::vector<BYTE>& dib) {
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + strName;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfSize = static_cast<DWORD>(sizeof bfh + dib.size());
    bfh.bfOffBits = static_cast<DWORD>(sizeof bfh + sizeof(BITMAPINFOHEADER) + 1024);
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << "cannot write " << path;
    if (f != nullptr) {
        std::fwrite(&bfh, sizeof bfh, 1, f);
        std::fwrite(dib.data(), 1, dib.size(), f);
        std::fclose(f);
    }
    return path;
}

BYTE PatternIndex(int x, int y) {
    if (x % 7 == 3 || y % 11 == 5)
        return kTransparent;
    return static_cast<BYTE>(10 + (x * 3 + y * 17) % 236);
}

void LoadPatternSheet(CMyBitmap256& sheet, BOOL bMask) {
    std::vector<BYTE> dib = MakeSheetDIB(1440, 640, PatternIndex);
    ASSERT_TRUE(sheet.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), bMask));
    sheet.m_sizeGrid = {9, 4};
}

void LoadSolidSheet(CMyBitmap256& sheet, int nWidth, int nHeight, BYTE index) {
    std::vector<BYTE> dib = MakeSheetDIB(nWidth, nHeight, [index](int, int) { return index; });
    ASSERT_TRUE(sheet.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
}

PixelGrab::PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight)
    : m_x(x), m_y(y), m_nWidth(nWidth), m_nHeight(nHeight),
      m_pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight)) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hDib = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hMem, hDib);
    BitBlt(hMem, 0, 0, nWidth, nHeight, hdc, x, y, SRCCOPY);
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    DeleteObject(hDib);
}

COLORREF PixelGrab::At(int x, int y) const {
    return m_pixels[static_cast<size_t>(y - m_y) * static_cast<size_t>(m_nWidth) +
                    static_cast<size_t>(x - m_x)];
}

ScreenBuffer::ScreenBuffer(int nWidth, int nHeight) {
    HDC hScreen = GetDC(nullptr);
    m_hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    ReleaseDC(nullptr, hScreen);
    m_dc.Attach(CreateCompatibleDC(nullptr));
    m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
}

ScreenBuffer::~ScreenBuffer() {
    SelectObject(m_dc.m_hDC, m_hOld);
    m_dc.DeleteDC();
    DeleteObject(m_hBitmap);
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

int ScreenDepth() {
    HDC hScreen = GetDC(nullptr);
    int bits = GetDeviceCaps(hScreen, BITSPIXEL);
    ReleaseDC(nullptr, hScreen);
    return bits;
}

std::vector<RECT> DirtyRects(const CSpriteWnd& wnd) {
    std::vector<RECT> rects;
    for (POSITION pos = wnd.m_dirtyList.GetHeadPosition(); pos != nullptr;)
        rects.push_back(*static_cast<const RECT*>(wnd.m_dirtyList.GetNext(pos)));
    return rects;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void SpriteWindowFixture::SetUp() {
    m_pWnd = new CSpriteWnd(FALSE);
    RECT rc = {0, 0, kWidth, kHeight};
    ASSERT_TRUE(m_pWnd->CreateSpriteWnd(0, WS_POPUP | WS_VISIBLE, rc, nullptr, 0, nullptr));
    PumpMessages();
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
