#include "SaverTestSupport.h"

#include <cstring>

namespace savertest {

namespace {

const char kSpeedValue[] = "Speed";
const int kMaxDrained = 1000;

HKEY OpenSettings() {
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

} // namespace

SpeedSetting::SpeedSetting() {
    HKEY hKey = OpenSettings();
    if (hKey == nullptr)
        return;
    DWORD nSize = 0;
    if (RegQueryValueExA(hKey, kSpeedValue, nullptr, &m_nType, nullptr, &nSize) == ERROR_SUCCESS) {
        m_data.resize(nSize);
        m_bHadValue =
            RegQueryValueExA(hKey, kSpeedValue, nullptr, &m_nType,
                             m_data.empty() ? nullptr : m_data.data(), &nSize) == ERROR_SUCCESS;
    }
    RegCloseKey(hKey);
}

SpeedSetting::~SpeedSetting() {
    HKEY hKey = OpenSettings();
    if (hKey == nullptr)
        return;
    if (m_bHadValue)
        RegSetValueExA(hKey, kSpeedValue, 0, m_nType, m_data.empty() ? nullptr : m_data.data(),
                       static_cast<DWORD>(m_data.size()));
    else
        RegDeleteValueA(hKey, kSpeedValue);
    RegCloseKey(hKey);
}

void SpeedSetting::Store(DWORD nSpeed) {
    HKEY hKey = OpenSettings();
    ASSERT_NE(hKey, nullptr) << "cannot open HKCU\\" << kSettingsPath;
    EXPECT_EQ(RegSetValueExA(hKey, kSpeedValue, 0, REG_DWORD, reinterpret_cast<BYTE*>(&nSpeed),
                             sizeof nSpeed),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

void SpeedSetting::Remove() {
    HKEY hKey = OpenSettings();
    ASSERT_NE(hKey, nullptr) << "cannot open HKCU\\" << kSettingsPath;
    RegDeleteValueA(hKey, kSpeedValue);
    RegCloseKey(hKey);
}

int PumpMessagesFor(DWORD nMilliseconds, HWND hTicksOf) {
    int nTicks = 0;
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (hTicksOf != nullptr && msg.message == WM_TIMER && msg.hwnd == hTicksOf &&
                msg.wParam == CSaverWnd::kTimerId)
                ++nTicks;
            if (msg.message != WM_QUIT)
                DispatchMessageA(&msg);
        }
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= nMilliseconds)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, nMilliseconds - elapsed, QS_ALLINPUT);
    }
    CWnd::DeleteTempMap();
    return nTicks;
}

HostWindow::HostWindow(int cx, int cy) {
    m_hWnd = CreateWindowExA(0, "STATIC", "preview host", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow() {
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
}

void DrainMessages() {
    MSG msg;
    for (int i = 0; i < kMaxDrained && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
    CWnd::DeleteTempMap();
}

int TakeCloseMessages(HWND hWnd) {
    int nCount = 0;
    MSG msg;
    while (PeekMessageA(&msg, hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        ++nCount;
    return nCount;
}

bool TakeQuitMessage(WPARAM* pExitCode) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return false;
    *pExitCode = msg.wParam;
    return true;
}

bool IsPaletteDisplay() {
    HDC hdc = GetDC(nullptr);
    bool bPalette = (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, hdc);
    return bPalette;
}

SIZE ScreenSize() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void DestroySaver(HWND hWnd) {
    if (IsWindow(hWnd))
        DestroyWindow(hWnd);
    DrainMessages();
}

CSprite* SpriteOf(CSaverWnd* pWnd) {
    if (pWnd == nullptr || pWnd->m_sprites.GetSize() < 1)
        return nullptr;
    return static_cast<CSprite*>(pWnd->m_sprites[0]);
}

// The pixel data goes into a 32-bit DIB section through a copy of the colour table
// whose entry i is the colour (0, 0, i): each pixel's blue byte is its index.
SheetIndices::SheetIndices(UINT nResource) {
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hInfo = FindResourceA(hModule, MAKEINTRESOURCEA(nResource), MAKEINTRESOURCEA(2));
    if (hInfo == nullptr)
        return;
    const BYTE* pData = static_cast<const BYTE*>(LockResource(LoadResource(hModule, hInfo)));
    DWORD nSize = SizeofResource(hModule, hInfo);
    if (pData == nullptr || nSize < sizeof(BITMAPINFOHEADER) + 1024)
        return;
    BITMAPINFOHEADER header;
    std::memcpy(&header, pData, sizeof header);
    if (header.biBitCount != 8 || header.biWidth <= 0 || header.biHeight <= 0)
        return;
    std::memcpy(m_colours, pData + header.biSize, sizeof m_colours);

    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 1024);
    std::memcpy(info.data(), &header, sizeof header);
    RGBQUAD* pTable = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
    for (int i = 0; i < 256; ++i)
        pTable[i] = RGBQUAD{static_cast<BYTE>(i), 0, 0, 0};
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biClrUsed = 0;

    int nWidth = header.biWidth;
    int nHeight = header.biHeight;
    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = nWidth;
    target.bmiHeader.biHeight = -nHeight;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hDib = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hDib == nullptr)
        return;
    HDC hdc = GetDC(nullptr);
    int nRows = SetDIBits(hdc, hDib, 0, static_cast<UINT>(nHeight), pData + header.biSize + 1024,
                          pInfo, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    GdiFlush();
    if (nRows == nHeight) {
        const DWORD* pPixels = static_cast<const DWORD*>(pBits);
        m_index.resize(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
        for (size_t i = 0; i < m_index.size(); ++i)
            m_index[i] = static_cast<BYTE>(pPixels[i] & 0xFF);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }
    DeleteObject(hDib);
}

PixelGrab::PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight)
    : m_x(x), m_y(y), m_nWidth(nWidth), m_nHeight(nHeight),
      m_pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0xFF000000u) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hDib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hDib == nullptr)
        return;
    HDC hMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hMem, hDib);
    BOOL bCopied = BitBlt(hMem, 0, 0, nWidth, nHeight, hdc, x, y, SRCCOPY);
    GdiFlush();
    if (bCopied) {
        const DWORD* pPixels = static_cast<const DWORD*>(pBits);
        for (size_t i = 0; i < m_pixels.size(); ++i)
            m_pixels[i] = pPixels[i] & 0x00FFFFFF;
    }
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    DeleteObject(hDib);
}

DWORD PixelGrab::At(int x, int y) const {
    return m_pixels[static_cast<size_t>(y - m_y) * static_cast<size_t>(m_nWidth) +
                    static_cast<size_t>(x - m_x)];
}

// The system shows a window's drawing on the screen when its thread next waits for
// messages; the wait here takes nothing from the queue.
PixelGrab GrabScreen(int x, int y, int nWidth, int nHeight) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    HDC hdc = GetDC(nullptr);
    PixelGrab grab(hdc, x, y, nWidth, nHeight);
    ReleaseDC(nullptr, hdc);
    return grab;
}

std::vector<PALETTEENTRY> SystemPalette() {
    std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{0, 0, 0, 0});
    HDC hdc = GetDC(nullptr);
    GetSystemPaletteEntries(hdc, 0, 256, entries.data());
    ReleaseDC(nullptr, hdc);
    return entries;
}

ForeignPaletteWindow::ForeignPaletteWindow() {
    m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY entries[256];
    } logPalette = {0x300, 256, {}};
    for (int i = 0; i < 256; ++i) {
        DWORD rgb = ColourAt(i);
        logPalette.entries[i] =
            PALETTEENTRY{static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8),
                         static_cast<BYTE>(rgb), PC_NOCOLLAPSE};
    }
    m_hPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logPalette));
}

ForeignPaletteWindow::~ForeignPaletteWindow() {
    if (m_hWnd != nullptr)
        DestroyWindow(m_hWnd);
    if (m_hPalette != nullptr)
        DeleteObject(m_hPalette);
}

UINT ForeignPaletteWindow::Realize() {
    HDC hdc = GetDC(m_hWnd);
    HPALETTE hOld = SelectPalette(hdc, m_hPalette, FALSE);
    UINT nChanged = RealizePalette(hdc);
    SelectPalette(hdc, hOld, FALSE);
    ReleaseDC(m_hWnd, hdc);
    return nChanged == GDI_ERROR ? 0 : nChanged;
}

// Greens and purples that the art does not use.
DWORD ForeignPaletteWindow::ColourAt(int nIndex) {
    return (DWORD(nIndex & 0xFF) << 16) | 0x00FF00u | DWORD(255 - (nIndex & 0xFF));
}

} // namespace savertest
