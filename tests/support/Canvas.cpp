#include "Canvas.h"

namespace testsupport {

Canvas::Canvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {
    HDC hScreen = GetDC(nullptr);
    m_hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    ReleaseDC(nullptr, hScreen);
    if (m_hBitmap == nullptr || !m_dc.CreateCompatibleDC(nullptr))
        return;
    m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
    BITMAP info = {};
    GetObjectA(m_hBitmap, sizeof info, &info);
    m_nRowBytes = info.bmWidthBytes;
    PatBlt(m_dc.m_hDC, 0, 0, nWidth, nHeight, BLACKNESS);
}

Canvas::~Canvas() {
    if (m_hOld != nullptr)
        SelectObject(m_dc.m_hDC, m_hOld);
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
}

int Canvas::BytesPerPixel() const {
    BITMAP info = {};
    GetObjectA(m_hBitmap, sizeof info, &info);
    return info.bmBitsPixel / 8;
}

std::vector<DWORD> Canvas::Pixels() const {
    GdiFlush();
    std::vector<BYTE> bytes(static_cast<size_t>(m_nRowBytes) * static_cast<size_t>(m_nHeight));
    GetBitmapBits(m_hBitmap, static_cast<LONG>(bytes.size()), bytes.data());
    const size_t nBytesPerPixel = static_cast<size_t>(BytesPerPixel());
    std::vector<DWORD> pixels;
    for (size_t y = 0; y < static_cast<size_t>(m_nHeight); ++y) {
        for (size_t x = 0; x < static_cast<size_t>(m_nWidth); ++x) {
            DWORD value = 0;
            for (size_t b = 0; b < nBytesPerPixel; ++b)
                value |= DWORD(bytes[y * static_cast<size_t>(m_nRowBytes) + x * nBytesPerPixel + b])
                         << (8 * b);
            pixels.push_back(value);
        }
    }
    return pixels;
}

void Canvas::SetPixels(const std::vector<DWORD>& pixels) {
    std::vector<BYTE> bytes(static_cast<size_t>(m_nRowBytes) * static_cast<size_t>(m_nHeight));
    const size_t nBytesPerPixel = static_cast<size_t>(BytesPerPixel());
    for (size_t y = 0; y < static_cast<size_t>(m_nHeight); ++y)
        for (size_t x = 0; x < static_cast<size_t>(m_nWidth); ++x)
            for (size_t b = 0; b < nBytesPerPixel; ++b)
                bytes[y * static_cast<size_t>(m_nRowBytes) + x * nBytesPerPixel + b] =
                    static_cast<BYTE>(pixels[y * static_cast<size_t>(m_nWidth) + x] >> (8 * b));
    GdiFlush();
    SetBitmapBits(m_hBitmap, static_cast<DWORD>(bytes.size()), bytes.data());
}

} // namespace testsupport
