#include "SaverTestSupport.h"

#include "DibIndices.h"
#include "ResourceBytes.h"

#include <cstring>

namespace savertest {

int PumpMessagesFor(DWORD nMilliseconds, HWND hTicksOf) {
    return testsupport::PumpFor(nMilliseconds, [hTicksOf](const MSG& msg) {
        return hTicksOf != nullptr && msg.message == WM_TIMER && msg.hwnd == hTicksOf &&
               msg.wParam == CSaverWnd::kTimerId;
    });
}

PreviewParent::PreviewParent(int nWidth, int nHeight) {
    m_hWnd = CreateWindowExA(0, "STATIC", "preview host", WS_POPUP | WS_VISIBLE, 40, 40, nWidth,
                             nHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

PreviewParent::~PreviewParent() {
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
    DispatchWaiting();
}

RECT PreviewParent::ClientRect() const {
    RECT rc = {0, 0, 0, 0};
    GetClientRect(m_hWnd, &rc);
    return rc;
}

void DestroySaver(HWND hWnd) {
    if (IsWindow(hWnd))
        DestroyWindow(hWnd);
    DispatchWaiting();
}

CSprite* SpriteOf(CSaverWnd* pWnd) {
    if (pWnd == nullptr || pWnd->m_sprites.GetSize() < 1)
        return nullptr;
    return static_cast<CSprite*>(pWnd->m_sprites[0]);
}

SheetIndices::SheetIndices(UINT nResource) {
    std::vector<BYTE> bytes = testsupport::ResourceBytes(nResource);
    BITMAPINFOHEADER header = {};
    if (bytes.size() < sizeof header + sizeof m_colours)
        return;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.biSize < sizeof header || bytes.size() < header.biSize + sizeof m_colours)
        return;
    m_index = testsupport::DecodeIndices(bytes.data(), bytes.size());
    if (m_index.empty())
        return;
    std::memcpy(m_colours, bytes.data() + header.biSize, sizeof m_colours);
    m_nWidth = header.biWidth;
    m_nHeight = header.biHeight;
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
        COLORREF colour = ColourAt(i);
        logPalette.entries[i] =
            PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), PC_NOCOLLAPSE};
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
COLORREF ForeignPaletteWindow::ColourAt(int nIndex) {
    return RGB(nIndex & 0xFF, 0xFF, 255 - (nIndex & 0xFF));
}

} // namespace savertest
