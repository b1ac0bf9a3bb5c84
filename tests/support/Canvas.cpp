#include "Canvas.h"
#include "BitmapPixels.h"
#include "ScreenContext.h"

namespace testsupport {

namespace {

BOOL CreateBitmapOf(CBitmap& bitmap, int nWidth, int nHeight, PixelFormat format) {
    if (format == PixelFormat::Mono)
        return bitmap.CreateBitmap(nWidth, nHeight, 1, 1, nullptr);
    ScreenContext screen;
    return bitmap.CreateCompatibleBitmap(&screen.Dc(), nWidth, nHeight);
}

} // namespace

Canvas::Canvas(int nWidth, int nHeight, PixelFormat format) : m_nWidth(nWidth), m_nHeight(nHeight) {
    if (!CreateBitmapOf(m_bitmap, nWidth, nHeight, format) || !m_dc.CreateCompatibleDC(nullptr))
        return;
    m_hOld = m_dc.SelectObject(&m_bitmap);
    m_dc.PatBlt(0, 0, nWidth, nHeight, BLACKNESS);
}

Canvas::~Canvas() {
    if (m_hOld != nullptr)
        m_dc.SelectObject(m_hOld);
}

std::vector<DWORD> Canvas::Pixels() const {
    return ReadPixels(m_bitmap.GetSafeHandle());
}

void Canvas::SetPixels(const std::vector<DWORD>& pixels) {
    WritePixels(m_bitmap.GetSafeHandle(), pixels);
}

} // namespace testsupport
