// Reading pixels through a 32-bit DIB section and the system's own calls.
#include "PixelGrab.h"

namespace testsupport {

namespace {

// A top-down 32-bit DIB section selected into a memory context of its own.
class DibSection {
public:
    DibSection(HDC hdcLike, int nWidth, int nHeight) : m_hdc(CreateCompatibleDC(hdcLike)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = CreateDIBSection(hdcLike, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        if (m_hBitmap != nullptr && m_hdc != nullptr)
            m_hOld = SelectObject(m_hdc, m_hBitmap);
    }
    ~DibSection() {
        if (m_hOld != nullptr)
            SelectObject(m_hdc, m_hOld);
        if (m_hdc != nullptr)
            DeleteDC(m_hdc);
        if (m_hBitmap != nullptr)
            DeleteObject(m_hBitmap);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool IsValid() const { return m_hOld != nullptr; }
    HDC Hdc() const { return m_hdc; }
    // Each pixel 0x00RRGGBB, once the drawing is done.
    const void* Bits() const {
        GdiFlush();
        return m_pBits;
    }

private:
    HDC m_hdc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    void* m_pBits = nullptr;
};

} // namespace

PixelGrab::PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight)
    : PixelGrab(x, y, nWidth, nHeight) {
    DibSection target(hdc, nWidth, nHeight);
    if (target.IsValid() && BitBlt(target.Hdc(), 0, 0, nWidth, nHeight, hdc, x, y, SRCCOPY))
        Read(target.Bits());
}

// The system shows a window's drawing on the screen when its thread next waits for
// messages; the wait here takes nothing from the queue.
PixelGrab PixelGrab::Screen(int x, int y, int nWidth, int nHeight) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    HDC hdc = GetDC(nullptr);
    PixelGrab grab(hdc, x, y, nWidth, nHeight);
    ReleaseDC(nullptr, hdc);
    return grab;
}

PixelGrab PixelGrab::OfDib(const BITMAPINFO* pInfo, const void* pBits) {
    int nWidth = pInfo->bmiHeader.biWidth;
    int nHeight =
        pInfo->bmiHeader.biHeight < 0 ? -pInfo->bmiHeader.biHeight : pInfo->bmiHeader.biHeight;
    PixelGrab grab(0, 0, nWidth, nHeight);
    DibSection target(nullptr, nWidth, nHeight);
    if (target.IsValid() &&
        SetDIBitsToDevice(target.Hdc(), 0, 0, static_cast<DWORD>(nWidth),
                          static_cast<DWORD>(nHeight), 0, 0, 0, static_cast<UINT>(nHeight), pBits,
                          pInfo, DIB_RGB_COLORS) != 0)
        grab.Read(target.Bits());
    return grab;
}

} // namespace testsupport
